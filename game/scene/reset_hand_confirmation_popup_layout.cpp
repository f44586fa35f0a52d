#include "engine/core/resources.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/decoration/reset_hand_confirmation_popup.hpp"
#include "game/screens/menus/screen_fit.hpp"

using namespace eng;
using namespace menu_layout;

// A full screen: the hand below is destroyed, so coming back from it always brings a fresh hand.
BasePanel& buildResetHandConfirmationPopup(World& w) {
    Object& root = screenRoot(w, "ResetHandConfirmationPopup", 20);
    auto* popup = root.addComponent<ResetHandConfirmationPopup>();
    popup->state = GameState::HandResetPopup;
    popup->isPopup = false;

    // The hand screen is gone while this shows, so it brings a backdrop of its own.
    coverTexture(root, w.resources().loadTexture("Backgrounds/Background0"), -20);
    dimBackdrop(root, 0.45f);

    resetQuestion(root, "Start this hand again?");
    return *popup;
}
