#include <string>
#include <vector>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/paint/pigmara.hpp"

namespace varnique {

namespace {

// Clamp to 0..1, times 255, truncated; NaN counts as 0.
paint::Byte toByte(float v) {
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return paint::Byte(c * 255.0f);
}

// The engine's paint colour := palette[index], converted; a missing engine is logged, a shade the
// palette does not have is a broken contract.
void setPaintColor(GameManager& manager, const std::vector<eng::Color>& palette, int index,
                   const char* setter) {
    Pigmara* engine = manager.pigmara.get();
    if (!engine) {
        eng::logWarning(std::string(setter) + ": the painting engine has not started");
        return;
    }
    if (!ENG_VERIFY(index >= 0 && std::size_t(index) < palette.size(),
                    std::string(setter) + ": no colour " + std::to_string(index) + " in a palette of " +
                        std::to_string(palette.size())))
        return;
    const eng::Color c = palette[std::size_t(index)];
    engine->paintColor = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace

void GameManager::SetNailPolishColor(int index) {
    setPaintColor(*this, nailPolishColor, index, "SetNailPolishColor");
}
void GameManager::SetRedShadeColor(int index) {
    setPaintColor(*this, redPolishColor, index, "SetRedShadeColor");
}
void GameManager::SetPinkShadeColor(int index) {
    setPaintColor(*this, pinkPolishColor, index, "SetPinkShadeColor");
}
void GameManager::SetOrangeColor(int index) {
    setPaintColor(*this, orangePolishColor, index, "SetOrangeColor");
}
void GameManager::SetYellowShadeColor(int index) {
    setPaintColor(*this, yellowPolishColor, index, "SetYellowShadeColor");
}
void GameManager::SetGreenShadeColor(int index) {
    setPaintColor(*this, greenPolishColor, index, "SetGreenShadeColor");
}
void GameManager::SetBrownShadeColor(int index) {
    setPaintColor(*this, brownPolishColor, index, "SetBrownShadeColor");
}
void GameManager::SetBlueShadeColor(int index) {
    setPaintColor(*this, bluePolishColor, index, "SetBlueShadeColor");
}

void GameManager::SetBrushSize(int brushsize) {
    if (Pigmara* engine = pigmara.get()) {
        engine->brushSize = brushsize;
    } else {
        eng::logWarning("SetBrushSize: the painting engine has not started");
    }
}

}  // namespace varnique
