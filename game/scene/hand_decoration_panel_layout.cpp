#include "game/scene/screen_panels.hpp"

BasePanel& buildHandDecorationPanel(eng::World& w) {
    return plainPanel(w, "HandDecorationPanel", GameState::HandDecorationPanel, false);
}
