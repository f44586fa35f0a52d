/*
 * Builds a screen that invites a tap on a character: a background, four hidden figures on one
 * fitted stage, a bobbing finger and the settings menu. The figures go into the screen component's
 * list, and that component shows the chosen one and receives the tap. Changes for an upright
 * display are gathered in one object and installed on the root once complete.
 */
#include <string>

#include "engine/core/resources.hpp"
#include "engine/ui/screen_fit.hpp"
#include "game/core/hint.hpp"
#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/scene/upright_layout_kit.hpp"
#include "game/screens/selection/character_tap_screen.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

// Each number from 1 to this needs its own Figure texture.
constexpr int kCharacters = 4;
constexpr Vec2 kFigure{630, 900};

// A figure that is one big button: the screen shows only the chosen one.
Object& figureButton(Object& stage, Object& screen, int number) {
    World& w = stage.world();
    Object& figure = w.create("Figure" + std::to_string(number), &stage);
    // The touch area lies on the figure and the spring on its child picture, so the spring and the
    // button's press scale belong to different objects.
    figure.addComponent<phys::TouchArea>()->size = kFigure;
    Object& picture = ui::texture(
        figure, {.name = "Icon",
                 .texture = w.resources().loadTexture("Characters/Figure" + std::to_string(number)),
                 .size = kFigure,
                 .depth = 2});
    addClickSpring(picture);
    auto* button = figure.addComponent<ui::Button>();
    button->pressScale = 0.95f;
    // The spring is reset before it plays, so that a quick second tap starts it afresh.
    button->onClick = {ui::bind(picture, "ResetToBeginning"), ui::bind(picture, "PlayForward"),
                       ui::bind(screen, "CharacterClicked")};
    addClickSound(figure);
    figure.setActive(false);
    return figure;
}

}  // namespace

BasePanel& buildCharacterTapScreen(World& w) {
    Object& root = screenRoot(w, "CharacterTapScreen", 0);
    auto* screen = root.addComponent<CharacterTapScreen>();
    screen->state = GameState::HandTap;
    screen->isPopup = false;

    coverTexture(root, w.resources().loadTexture("Backgrounds/Background1"));

    Object& stage = fittedGroup(root, "Stage", {1200, 1080});
    stage.getComponent<ui::ScreenFit>()->offset = {0, -20};
    // Numbers start at 1 but the list at 0, so girls[0] holds Figure1.
    for (int i = 1; i <= kCharacters; ++i) screen->girls.emplace_back(&figureButton(stage, root, i));

    // The fingertip (the top of the picture) points at her, bobbing to invite the tap.
    Object& hint = ui::sprite(stage, {.name = "HintFinger",
                                      .sprite = "hint_finger",
                                      .position = {330, -300, 0},
                                      .size = {220, 260},
                                      .rotation = 25,
                                      .depth = 6});
    hint.addComponent<Hint>();
    auto* bob = hint.addComponent<ui::TweenPosition>();
    // Starts exactly where the sprite was placed, so the finger does not jump when the bob begins;
    // it travels 40 left and 50 up.
    bob->from = {330, -300, 0};
    bob->to = {290, -250, 0};
    bob->duration = 0.6f;
    bob->curve = ui::Ease::InOut;
    bob->style = ui::TweenStyle::PingPong;
    restBetweenRounds(*bob);

    // Held upright she stands as tall as the screen allows, the finger beside her skirt.
    UprightChanges upright;
    upright.refit(stage, [](ui::ScreenFit& f) {
        // The figure with a margin around it, 670 by 980, is what must stay in view, instead of
        // the wide stage.
        f.contain = {kFigure.x + 40, kFigure.y + 80};
        f.largest = 1.5f;
    });
    upright.place(hint, {170, -340, 0});
    // The bob needs its own upright ends: with place alone, the tween would carry the finger back
    // to its wide-screen position.
    upright.bob(hint, {170, -340, 0}, {135, -295, 0});
    upright.install(root);

    addSettingMenu(root);
    return *screen;
}

}  // namespace varnique
