/*
 * Passes the player's choice of colour or brush size to the painting engine. Both colour setters
 * look up a catalogue entry and hand the pointer, possibly null, to one helper that converts it to
 * bytes; without an engine each setter logs a warning and changes nothing.
 */
#include <string>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/paint/pigmara.hpp"

namespace varnique {

namespace {

// Clamp to 0..1, times 255, truncated; NaN counts as 0.
paint::Byte toByte(float v) {
    // Clamping comes before the cast because converting an out-of-range float to a byte is
    // undefined; 0.5 becomes 127 and only 1 or more gives 255.
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return paint::Byte(c * 255.0f);
}

// The engine's paint colour := `colour`, converted; a missing engine is logged, a colour the
// catalogue does not have is a broken contract.
void setPaintColor(GameManager& manager, const eng::Color* colour, const std::string& setter,
                   const std::string& missing) {
    // The engine is tested first, so a missing colour is not reported while there is no engine.
    Pigmara* engine = manager.pigmara.get();
    if (!engine) {
        eng::logWarning(setter + ": the painting engine has not started");
        return;
    }
    if (!ENG_VERIFY(colour != nullptr, setter + ": " + missing)) return;
    engine->paintColor = {toByte(colour->r), toByte(colour->g), toByte(colour->b), toByte(colour->a)};
}

}  // namespace

void GameManager::SetNailPolishColor(int index) {
    setPaintColor(*this, catalogue.paletteColour(index), "SetNailPolishColor",
                  "no colour " + std::to_string(index) + " in a palette of " +
                      std::to_string(catalogue.palette.size()));
}

void GameManager::SetShadeColor(std::string family, int index) {
    // This lookup serves only the message, telling an unknown family from a bad index.
    const ColourFamily* f = catalogue.colourFamilies.find(family);
    setPaintColor(*this, catalogue.shadeColour(family, index), "SetShadeColor",
                  f ? "no shade " + std::to_string(index) + " in the " + family + " family of " +
                          std::to_string(f->shades.size())
                    : "no colour family \"" + family + "\"");
}

void GameManager::SetBrushSize(int brushsize) {
    if (Pigmara* engine = pigmara.get()) {
        engine->brushSize = brushsize;
    } else {
        eng::logWarning("SetBrushSize: the painting engine has not started");
    }
}

}  // namespace varnique
