#include "engine/core/resources.hpp"
#include "engine/ui/screen_fit.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/decoration/reset_hand_confirmation_popup.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

// Over the hand: the hand stays alive under the question, whatever the answer.
BasePanel& buildResetHandConfirmationPopup(World& w) {
    Object& root = screenRoot(w, "ResetHandConfirmationPopup", 20);
    auto* popup = root.addComponent<ResetHandConfirmationPopup>();
    popup->state = GameState::HandResetPopup;
    popup->isPopup = true;

    dimBackdrop(root, 0.45f);

    resetQuestion(root, "Start this hand again?");
    return *popup;
}

}  // namespace varnique
