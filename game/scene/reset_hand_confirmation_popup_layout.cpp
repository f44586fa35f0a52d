#include "game/scene/screen_panels.hpp"

// A full screen: the hand below is destroyed, so confirming the reset comes back to a fresh hand.
BasePanel& buildResetHandConfirmationPopup(eng::World& w) {
    return plainPanel(w, "ResetHandConfirmationPopup", GameState::HandResetPopup, false);
}
