#include "game/scene/screen_panels.hpp"

// A full screen: the main menu hides it, and coming back to it builds it afresh.
BasePanel& buildGDPRConsent(eng::World& w) {
    return plainPanel(w, "GDPRConsent", GameState::GDPRConsentPopup, false);
}
