#include "game/scene/screen_panels.hpp"

// The nail being painted stays alive under it.
BasePanel& buildResetFingerConfirmationPopup(eng::World& w) {
    return plainPanel(w, "ResetFingerConfirmationPopup", GameState::FingerResetPopup, true);
}
