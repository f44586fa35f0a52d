/*
 * Hands the player's choice of colour or brush size from the manager to the painter. Both colour
 * setters look the colour up in the catalogue and pass the resulting pointer to one helper, which
 * does the checks and the logging.
 */
#include <string>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/painter.hpp"

namespace varnique {

namespace {

// The engine's paint colour := `colour`, converted; a missing engine is logged, a colour the
// catalogue does not have is a broken contract.
void setPaintColor(GameManager& manager, const eng::Color* colour, const std::string& setter,
                   const std::string& missing) {
    Painter* engine = manager.painter();
    // Tested before the colour, so a call made too early gives only a warning, even if its index
    // is also wrong.
    if (!engine) {
        eng::logWarning(setter + ": the painting engine has not started");
        return;
    }
    if (!ENG_VERIFY(colour != nullptr, setter + ": " + missing)) return;
    engine->takePaintColor(*colour);
}

}  // namespace

void GameManager::setNailPolishColor(int index) {
    setPaintColor(*this, catalogue_.paletteColour(index), "SetNailPolishColor",
                  "no colour " + std::to_string(index) + " in a palette of " +
                      std::to_string(catalogue_.palette.size()));
}

void GameManager::setShadeColor(const std::string& family, int index) {
    // The family is looked up only for the message, to tell an unknown family from a shade index
    // that the family lacks.
    const ColourFamily* f = catalogue_.colourFamilies.find(family);
    setPaintColor(*this, catalogue_.shadeColour(family, index), "SetShadeColor",
                  f ? "no shade " + std::to_string(index) + " in the " + family + " family of " +
                          std::to_string(f->shades.size())
                    : "no colour family \"" + family + "\"");
}

void GameManager::setBrushSize(int brushsize) {
    if (Painter* engine = painter_.get()) {
        engine->takeBrushSize(brushsize);
    } else {
        // The size is not kept for later, so it has to be set again once the engine is there.
        eng::logWarning("SetBrushSize: the painting engine has not started");
    }
}

}  // namespace varnique
