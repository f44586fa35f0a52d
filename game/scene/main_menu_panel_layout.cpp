/*
 * Puts the main menu together as a tree of objects: a panel root that carries the screen
 * component, a background, a pulsing logo and play button, and four groups pinned to the screen's
 * corners. The buttons call the screen by method name through bindings on the root, wherever in
 * the tree they stand. Positions for a wide screen are set first; the places for an upright one
 * are collected afterwards and installed on the root.
 */
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/scene/upright_layout_kit.hpp"
#include "game/screens/menus/main_menu_panel.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

BasePanel& buildMainMenuPanel(World& w) {
    Object& root = screenRoot(w, "MainMenuPanel", 0);
    auto* screen = root.addComponent<MainMenuPanel>();
    screen->state = GameState::MainMenu;
    screen->isPopup = false;

    coverPicture(root, "menu_background");
    Object& logo = ui::sprite(
        root, {.name = "Logo", .sprite = "logo", .position = {0, 250, 0}, .size = {900, 320}, .depth = 2});
    // A gentler pulse than the play button's: at 0.03 the logo's width goes from 900 to 927, while
    // the default 0.07 takes the button from 300 to 321.
    addPulse(logo, 0.03f);

    Object& play = iconButton(root, {.name = "PlayButton",
                                     .sprite = "button_play",
                                     .position = {0, -150, 0},
                                     .size = 300,
                                     .onClick = {ui::bind(root, "PlayButton")}});
    // The pulse scales the button object and the click spring scales its "Icon" child, so the two
    // tweens never write the same scale.
    addPulse(play);

    // With the default icon size of 170, half of it being 85, a button here ends 55 units from the
    // side and 65 from the top.
    Object& topLeft = pinnedGroup(root, "TopLeft", {-1, 1}, {140, 150});
    Object& on = iconButton(topLeft, {.name = "SoundOnButton",
                                      .sprite = "button_sound",
                                      .onClick = {ui::bind(root, "SoundOnBtnClicked")}});
    Object& off = iconButton(topLeft, {.name = "SoundOffButton",
                                       .sprite = "button_mute",
                                       .onClick = {ui::bind(root, "SoundOffBtnClicked")}});
    // Both sound buttons keep the default position and so lie on the same spot; only one of them
    // may be active at a time.
    off.setActive(false);

    Object& topRight = pinnedGroup(root, "TopRight", {1, 1}, {140, 150});
    iconButton(topRight, {.name = "PrivacyButton",
                          .sprite = "button_privacy",
                          .onClick = {ui::bind(root, "OnPrivacyPolicyClicked")}});

    Object& bottomLeft = pinnedGroup(root, "BottomLeft", {-1, -1}, {140, 170});
    iconButton(bottomLeft, {.name = "FeedbackButton",
                            .sprite = "button_feedback",
                            .onClick = {ui::bind(root, "OnFeedbackButtonClicked")}});

    Object& bottomRight = pinnedGroup(root, "BottomRight", {1, -1}, {140, 170});
    iconButton(bottomRight, {.name = "MoreGamesButton",
                             .sprite = "button_moregames",
                             .onClick = {ui::bind(root, "OnMoreGamesButtonClicked")}});

    screen->musicOn = &on;
    screen->musicOff = &off;

    // Held upright the logo and the play button stand in the middle, the corners' buttons above
    // and below them.
    UprightChanges upright;
    // The centres of the logo and the play button move from 400 units apart to 530.
    upright.place(logo, {0, 330, 0});
    upright.place(play, {0, -200, 0});
    upright.install(root);
    return *screen;
}

}  // namespace varnique
