#include "engine/core/resources.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/nailart/reset_finger_confirmation_popup.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

// Over the hand screen: the nail being painted stays alive under it.
BasePanel& buildResetFingerConfirmationPopup(World& w) {
    Object& root = screenRoot(w, "ResetFingerConfirmationPopup", 20);
    auto* popup = root.addComponent<ResetFingerConfirmationPopup>();
    popup->state = GameState::FingerResetPopup;
    popup->isPopup = true;

    dimBackdrop(root, 0.45f);
    resetQuestion(root, "Start this nail again?");
    return *popup;
}

}  // namespace varnique
