#include "game/screens/decoration/reset_hand_confirmation_popup.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/screens/decoration/kept_hand.hpp"

namespace varnique {

namespace {

void playClick(eng::World& world) {
    if (SoundManager* sound = world.services().get<SoundManager>()) sound->playButtonClickSound();
}

}  // namespace

void ResetHandConfirmationPopup::registerHandlers(eng::Handlers<ResetHandConfirmationPopup>& h) {
    h.on("OnYesButtonClicked", &ResetHandConfirmationPopup::onYesButtonClicked);
    h.on("OnNoButtonClicked", &ResetHandConfirmationPopup::onNoButtonClicked);
}

void ResetHandConfirmationPopup::onYesButtonClicked() {
    playClick(world());
    GameNavigationController* nav = world().services().get<GameNavigationController>();
    if (!nav) return;
    // The hand under the question is alive: closing the question returns to it, and going to its
    // own state again builds it afresh, with nothing kept.
    kept_hand::drop(world());
    nav->popMenu();
    nav->popMenuToState(GameState::HandDecorationPanel);
}

bool ResetHandConfirmationPopup::takeBackKey() {
    onNoButtonClicked();
    return true;
}

void ResetHandConfirmationPopup::onNoButtonClicked() {
    playClick(world());
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->popMenu();
}

}  // namespace varnique
