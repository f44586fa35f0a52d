/*
 * Builds a bar with a menu button at the top left, home, replay and sound tucked under it, and
 * back and next in the lower corners. Every button gets a scale tween and the tucked three a slide
 * as well, all switched off, so that the motion is left to the BaseButtonsMenu component. That
 * component is handed the button objects at the end, and clicks reach the bar through handlers
 * bound by name.
 */
#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/screens/menus/base_buttons_menu.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

// A button that bounces through its own scale tween, played by the bar.
Object& bouncyButton(Object& parent, const std::string& name, const std::string& sprite, Vec3 position,
                     std::vector<ui::Binding> onClick) {
    Object& o = ui::button(parent, {.name = name,
                                    .sprite = sprite,
                                    .position = position,
                                    .size = {170, 170},
                                    .depth = 5,
                                    .onClick = std::move(onClick)});
    auto* bounce = o.addComponent<ui::TweenScale>();
    // Grows from four fifths to full size, with a curve that overshoots before it settles.
    bounce->from = {0.8f, 0.8f, 1};
    bounce->to = {1, 1, 1};
    bounce->duration = 0.35f;
    bounce->curve = ui::Ease::Overshoot;
    bounce->setEnabled(false);
    addClickSound(o);
    return o;
}

// Tucked under the menu button until the bar slides it down to its place.
void slidesDown(Object& o, int place, std::vector<ui::Binding> onFinished = {}) {
    auto* slide = o.addComponent<ui::TweenPosition>();
    slide->from = {0, 0, 0};
    // Each place is 195 units further down. Buttons are 170 high, which leaves a gap of 25, and
    // place 3 ends at -585.
    slide->to = {0, -195.0f * float(place), 0};
    slide->duration = 0.3f;
    slide->curve = ui::Ease::Out;
    slide->onFinished = std::move(onFinished);
    slide->setEnabled(false);
}

}  // namespace

// showBack and showNext just set flags on the component; both buttons are built either way, so its
// references to them are always filled.
Object& addBaseButtonsMenu(Object& screen, bool showBack, bool showNext) {
    World& w = screen.world();
    Object& bar = w.create("ButtonsMenu", &screen);
    bar.addComponent<ui::Panel>()->depth = 10;
    auto* menu = bar.addComponent<BaseButtonsMenu>();
    menu->isBackButtonVisible = showBack;
    menu->isNextButtonVisible = showNext;

    Object& corner = pinnedGroup(bar, "TopLeft", {-1, 1}, {140, 140});
    Object& home =
        bouncyButton(corner, "HomeButton", "button_home", {}, {ui::bind(bar, "OnHomeButtonClicked")});
    // Only this slide reports its end. All three last 0.3 seconds, so one report serves for the
    // group when they start together, and binding the others too would call the handler three
    // times.
    slidesDown(home, 1, {ui::bind(bar, "toogleEnable")});
    Object& replay =
        bouncyButton(corner, "ReplayButton", "button_retry", {}, {ui::bind(bar, "OnReplayButtonClicked")});
    slidesDown(replay, 2);
    Object& sound = bouncyButton(corner, "SoundButton", BaseButtonsMenu::kSoundSprite, {},
                                 {ui::bind(bar, "OnSoundButtonClicked")});
    slidesDown(sound, 3);
    // Last, so that it is drawn and touched above the buttons tucked under it.
    Object& menuButton =
        bouncyButton(corner, "MenuButton", "button_menu", {}, {ui::bind(bar, "OnMenuButtonClicked")});
    // Raised from the 5 that bouncyButton gives, since the tucked buttons rest at the same spot.
    menuButton.getComponent<ui::Sprite>()->depth = 8;

    Object& left = pinnedGroup(bar, "BottomLeft", {-1, -1}, {140, 170});
    Object& back = bouncyButton(left, "BackButton", "button_back", {}, {});
    Object& right = pinnedGroup(bar, "BottomRight", {1, -1}, {140, 170});
    Object& next = bouncyButton(right, "NextButton", "button_next", {}, {});

    menu->menuButton = &menuButton;
    menu->homeButton = &home;
    menu->replayButton = &replay;
    menu->soundButton = &sound;
    menu->backButton = &back;
    menu->nextButton = &next;
    return bar;
}

}  // namespace varnique
