#include "game/scene/screen_panels.hpp"

// Opens over the finished hand, which must survive it.
BasePanel& buildRateScript(eng::World& w) {
    return plainPanel(w, "RateScript", GameState::Rateus, true);
}
