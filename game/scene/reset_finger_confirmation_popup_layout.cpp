#include "engine/core/resources.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/nailart/reset_finger_confirmation_popup.hpp"

using namespace eng;
using namespace menu_layout;

// Over the hand screen: the nail being painted stays alive under it.
BasePanel& buildResetFingerConfirmationPopup(World& w) {
    Object& root = screenRoot(w, "ResetFingerConfirmationPopup", 20);
    auto* popup = root.addComponent<ResetFingerConfirmationPopup>();
    popup->state = GameState::FingerResetPopup;
    popup->isPopup = true;

    dimBackdrop(root, 0.45f);
    Object& fit = fittedGroup(root, "Dialog", {1400, 900});
    ui::sprite(fit, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}});
    Object& icon = ui::sprite(fit, {.name = "ResetIcon", .sprite = "button_reset", .position = {0, 150, 0},
                                    .size = {220, 220}, .depth = 4});
    addPulse(icon, 0.05f);
    dialogText(fit, "Question", "Start this nail again?", {0, -20, 0}, 1100, 56, true);
    iconButton(fit, {.name = "YesButton", .sprite = "button_yes", .position = {-220, -210, 0}, .size = 180,
                     .onClick = {ui::bind(root, "OnYesButtonClicked")}, .clickSound = false});
    iconButton(fit, {.name = "NoButton", .sprite = "button_no", .position = {220, -210, 0}, .size = 180,
                     .onClick = {ui::bind(root, "OnNoButtonClicked")}, .clickSound = false});
    return *popup;
}
