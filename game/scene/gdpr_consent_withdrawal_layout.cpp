/*
 * Builds the popup that takes back the agreement: a dimmed backdrop and a board with a confirm and
 * a close button, bound to OnAgree and OnCross on the root object. Unlike the consent page it has
 * no pop-in, so its parts hang straight from the fitted group and only the tick is handed to the
 * component.
 */
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/menus/gdpr_consent_withdrawal.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

// Opens over a game screen, which stays as it was when the popup is closed.
BasePanel& buildGDPRConsentWithdrawal(World& w) {
    // The full screens pass 0 here; 40 keeps the popup in front of the one it opens over.
    Object& root = screenRoot(w, "GDPRConsentWithdrawal", 40);
    auto* popup = root.addComponent<GDPRConsentWithdrawal>();
    popup->state = GameState::GDPRConsentWithdrawalPopup;
    popup->isPopup = true;

    dimBackdrop(root);
    Object& fit = fittedGroup(root, "Dialog", {1400, 900});
    ui::sprite(fit, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}});
    dialogText(fit, "Title", "Take back your agreement?", {0, 250, 0}, 1050, 54, true);
    dialogText(fit, "Text",
               "Varnique forgets that you agreed and goes back to the first screen. Pictures you saved stay "
               "in your gallery.",
               {0, 100, 0}, 1050);
    dialogText(fit, "Hint", "Tap the green tick to take it back.", {0, -60, 0}, 1050, kDialogText, true);

    iconButton(fit, {.name = "WithdrawButton",
                     .sprite = "button_yes",
                     .position = {0, -215, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "OnAgree")}});
    // Centred at 570, 320 and 150 wide, it reaches 645, 395, just inside the board's corner at
    // 650, 400. It fills the right corner, so the tick goes on the left one.
    iconButton(fit, {.name = "CloseButton",
                     .sprite = "button_close",
                     .position = {570, 320, 0},
                     .size = 150,
                     .onClick = {ui::bind(root, "OnCross")}});
    // A stamp on the board's corner that pops in when the choice is made.
    Object& tick = confirmationTick(fit, {-560, 300, 0});

    popup->tick = &tick;
    return *popup;
}

}  // namespace varnique
