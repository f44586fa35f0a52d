/*
 * Builds the leave-round question as a popup: a dimmed backdrop, then a fitted dialog holding the
 * board, two icons and the yes and no buttons. The popup component sits on the root, keeps
 * pointers to both icons, and the buttons' clicks are bound to that same root by handler name.
 */
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/menus/leave_round_popup.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

Object& wayIcon(Object& fit, const std::string& name, const std::string& sprite) {
    // Both icons get this same spot, size and depth, so they cover each other unless only one is
    // active.
    Object& icon = ui::sprite(
        fit, {.name = name, .sprite = sprite, .position = {0, 90, 0}, .size = {300, 300}, .depth = 4});
    addPulse(icon, 0.05f);
    return icon;
}

}  // namespace

// Over the wash or the hand, which stay alive under the question: a cross leaves them as they are.
BasePanel& buildLeaveRoundPopup(World& w) {
    Object& root = screenRoot(w, "LeaveRoundPopup", 20);
    auto* popup = root.addComponent<LeaveRoundPopup>();
    popup->state = GameState::LeaveRoundPopup;
    popup->isPopup = true;

    dimBackdrop(root, 0.45f);
    Object& fit = fittedGroup(root, "Dialog", {1400, 900});
    // The board is 100 units smaller each way than the 1400 by 900 group fitted to the screen.
    ui::sprite(fit, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}});
    popup->homeIcon = &wayIcon(fit, "HomeIcon", "button_home");
    popup->retryIcon = &wayIcon(fit, "RetryIcon", "button_retry");
    // Button tops reach -210 + 90 = -120, leaving 60 units below the icon's edge at 90 - 150 =
    // -60.
    iconButton(fit, {.name = "YesButton",
                     .sprite = "button_yes",
                     .position = {-220, -210, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "OnYesButtonClicked")},
                     .clickSound = false});
    iconButton(fit, {.name = "NoButton",
                     .sprite = "button_no",
                     .position = {220, -210, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "OnNoButtonClicked")},
                     .clickSound = false});
    return *popup;
}

}  // namespace varnique
