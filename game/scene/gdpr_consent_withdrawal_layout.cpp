#include "game/scene/screen_panels.hpp"

// Opens over a game screen, which stays as it was when the popup is closed.
BasePanel& buildGDPRConsentWithdrawal(eng::World& w) {
    return plainPanel(w, "GDPRConsentWithdrawal", GameState::GDPRConsentWithdrawalPopup, true);
}
