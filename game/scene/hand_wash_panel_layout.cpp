#include "game/scene/screen_panels.hpp"

BasePanel& buildHandWashPanel(eng::World& w) {
    return plainPanel(w, "HandWashPanel", GameState::HandWashPanel, false);
}
