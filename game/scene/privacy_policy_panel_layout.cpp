#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/menus/privacy_policy_panel.hpp"

using namespace eng;
using namespace menu_layout;

// Read over the main menu: closing it returns to the same menu, not a rebuilt one.
BasePanel& buildPrivacyPolicyPanel(World& w) {
    Object& root = screenRoot(w, "PrivacyPolicyPanel", 20);
    auto* screen = root.addComponent<PrivacyPolicyPanel>();
    screen->state = GameState::PrivacyPolicy;
    screen->isPopup = true;

    dimBackdrop(root);
    Object& fit = fittedGroup(root, "Policy", {1440, 1060});
    ui::sprite(fit, {.name = "Board", .sprite = "policy_panel", .position = {0, 40, 0}, .size = {1400, 900}});
    dialogText(fit, "Title", "Privacy", {0, 410, 0}, 1200, 60, true);
    Object& text =
        dialogText(fit, "Text",
                   "\u2022 Varnique is made for young children and learns nothing about them.\n"
                   "\u2022 It keeps two numbers on this device: that you agreed, and whether you have "
                   "rated the game.\n"
                   "\u2022 It saves a picture to your gallery only when the camera button is pressed.\n"
                   "\u2022 It collects and sends nothing: no adverts, no account, no tracking.\n"
                   "\u2022 You can take your agreement back in the settings of any game screen.",
                   {0, 95, 0}, 1180, 42);
    text.getComponent<ui::Label>()->align = TextAlign::Left;

    iconButton(fit, {.name = "OkButton",
                     .sprite = "button_ok",
                     .position = {0, -280, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "OnOkButtonClicked")},
                     .clickSound = false});
    return *screen;
}
