/*
 * Builds the privacy screen: a dimmed backdrop, a board with a title, a scrolling column of
 * passages and one OK button. The root carries the PrivacyPolicyPanel component, and the button
 * reaches it through a handler bound by name on that root. The passages are handed over as plain
 * heading and text pairs, and the column does their layout.
 */
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/reading_layout.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/menus/privacy_policy_panel.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

// Read over the main menu: closing it returns to the same menu, not a rebuilt one.
BasePanel& buildPrivacyPolicyPanel(World& w) {
    Object& root = screenRoot(w, "PrivacyPolicyPanel", 20);
    auto* screen = root.addComponent<PrivacyPolicyPanel>();
    // The same state under which panelLayouts lists this builder; the two must be changed
    // together.
    screen->state = GameState::PrivacyPolicy;
    screen->isPopup = true;

    dimBackdrop(root);
    Object& fit = fittedGroup(root, "Policy", {1440, 1060});
    ui::sprite(fit, {.name = "Board", .sprite = "policy_panel", .position = {0, 40, 0}, .size = {1400, 900}});
    dialogText(fit, "Title", "Privacy", {0, 410, 0}, 1200, 60, true);
    // Parents read this: a heading to each point, a few short lines under it.
    reading::column(
        fit, "Text", {0, 75, 0}, {1200, 500},
        {{"Made for young children",
          "Varnique learns nothing about the child who plays it. There are no adverts, no account and "
          "no tracking."},
         {"What stays on this device",
          "That you agreed here, whether you have rated the game, and the hand your child is "
          "decorating, so that it comes back after a break."},
         {"Pictures",
          "A picture goes to your gallery only when the camera button is pressed, and leaves the "
          "device only when you share it yourself."},
         {"Nothing is sent", "Varnique collects nothing and sends nothing anywhere."},
         {"Your choice",
          "You can take your agreement back at any time in the settings of any game screen."}});

    // The text view spans y from -175 to 325 (centre 75, height 500), and the button's top edge is
    // at -280 + 90 = -190, so 15 units part them. A taller view would run under the button. The
    // handler is named by a string, so renaming the method means changing it here too.
    iconButton(fit, {.name = "OkButton",
                     .sprite = "button_ok",
                     .position = {0, -280, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "OnOkButtonClicked")},
                     .clickSound = false});
    return *screen;
}

}  // namespace varnique
