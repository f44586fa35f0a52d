#include "game/scene/screen_panels.hpp"

BasePanel& buildSelectionScreenPanel(eng::World& w) {
    return plainPanel(w, "SelectionScreenPanel", GameState::SelectionScene, false);
}
