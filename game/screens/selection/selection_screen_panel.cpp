/*
 * Fills the character carousel from the catalogue and starts its slide when the screen is created,
 * then turns a tap on a button into a chosen character and a move to the next panel. The button's
 * object name carries the choice, so it is checked before anything is stored. Services and scene
 * references are looked up at each use and may be absent.
 */
#include "game/screens/selection/selection_screen_panel.hpp"

#include <cstddef>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/screens/selection/character_number.hpp"

namespace varnique {

namespace {

constexpr std::size_t kFourthCharacter = 3;

}  // namespace

void SelectionScreenPanel::initializeItems() {
    GameManager* manager = world().services().get<GameManager>();
    std::size_t characters = manager ? manager->catalogue().characters.size() : 0;
    // The catalogue sets the count: with 5 characters and 4 buttons, indices 0 to 3 are switched
    // on and index 4 warns about character 5. Buttons beyond the catalogue keep the state they
    // had.
    for (std::size_t i = 0; i < characters; ++i) {
        eng::Object* button = i < charactersInGrid.size() ? charactersInGrid[i].get() : nullptr;
        if (!button) {
            eng::logWarning("SelectionScreenPanel has no button for character " + std::to_string(i + 1));
            continue;
        }
        button->setActive(true);
    }

    eng::ui::TweenPosition* tween = charGridTween.get();
    if (!tween) {
        eng::logWarning("SelectionScreenPanel has no carousel tween");
        return;
    }
    eng::Object& carousel = tween->object();
    if (kFourthCharacter < charactersInGrid.size())
        if (eng::Object* fourth = charactersInGrid[kFourthCharacter].get()) {
            // Same space as its siblings: the grid places it by local position.
            fourth->setParent(&carousel, false);
        }
    // Runs after the fourth button has joined the carousel, so that the layout counts it too.
    if (auto* grid = carousel.getComponent<eng::ui::Grid>()) grid->reposition();

    // The layout gives where the carousel comes from and where it stops.
    carousel.setLocalPosition(tween->from);
    // Rewinding first makes a repeated call play the whole slide again.
    tween->setFactor(0);
    tween->playForward();
}

void SelectionScreenPanel::characterClicked(eng::Object* character) {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playButtonClickSound();
    if (!character) return;
    if (!characterNumber(character->name())) {
        eng::logWarning("SelectionScreenPanel: the character button \"" + character->name() +
                        "\" is not named by a number; the tap is ignored");
        return;
    }
    // The choice is stored before the panel is pushed, so it is already in place when the hand
    // panel opens.
    if (GameManager* manager = world().services().get<GameManager>())
        manager->chooseCharacter(character->name());
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::HandTap);
}

void SelectionScreenPanel::setCenterOnChild(eng::Object* cen) {
    auto* center = cen ? cen->getComponent<eng::ui::CenterOnChild>() : nullptr;
    if (!center) {
        eng::logWarning(
            "SelectionScreenPanel: SetCenterOnChild needs an object with a centre-on-child behaviour");
        return;
    }
    center->setEnabled(true);
}

// InitializeItems is reachable by name as well as from onCreate, so it must stand being run more
// than once.
void SelectionScreenPanel::registerHandlers(eng::Handlers<SelectionScreenPanel>& h) {
    h.on("InitializeItems", &SelectionScreenPanel::initializeItems);
    h.on("CharacterClicked", &SelectionScreenPanel::characterClicked);
    h.on("SetCenterOnChild", &SelectionScreenPanel::setCenterOnChild);
}

}  // namespace varnique
