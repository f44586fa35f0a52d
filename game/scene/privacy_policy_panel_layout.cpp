#include "game/scene/screen_panels.hpp"

// Read over the main menu: closing it returns to the same menu, not a rebuilt one.
BasePanel& buildPrivacyPolicyPanel(eng::World& w) {
    return plainPanel(w, "PrivacyPolicyPanel", GameState::PrivacyPolicy, true);
}
