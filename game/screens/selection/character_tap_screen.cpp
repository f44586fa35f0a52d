/*
 * As the screen is created, it plays the click sound and switches on the one figure that matches
 * the manager's chosen character. From then on it only waits for the click message, which pushes
 * the hand wash panel.
 */
#include "game/screens/selection/character_tap_screen.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/screens/selection/character_number.hpp"

namespace varnique {

void CharacterTapScreen::onCreate() {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playButtonClickSound();
    GameManager* manager = world().services().get<GameManager>();
    const std::string chosen = manager ? manager->character() : std::string();
    std::optional<int> n = characterNumber(chosen);
    // The text counts from 1 and the list from 0, so "3" picks girls[2]. Text that is no number, a
    // number outside the list and an empty slot all end as null.
    eng::Object* figure =
        n && *n >= 1 && *n <= static_cast<int>(girls.size()) ? girls[std::size_t(*n - 1)].get() : nullptr;
    if (!figure) {
        eng::logWarning("CharacterTapScreen has no figure for the character \"" + chosen + "\"");
        return;
    }
    // The other figures are not switched off here, so this one shows alone only if they start
    // inactive.
    figure->setActive(true);
}

void CharacterTapScreen::characterClicked() {
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::HandWashPanel);
}

void CharacterTapScreen::registerHandlers(eng::Handlers<CharacterTapScreen>& h) {
    h.on("CharacterClicked", &CharacterTapScreen::characterClicked);
}

}  // namespace varnique
