#include "game/screens/decoration/reset_hand_confirmation_popup.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/screens/decoration/kept_hand.hpp"

namespace varnique {

namespace {

void playClick(eng::World& world) {
    if (SoundManager* sound = world.services().get<SoundManager>()) sound->PlayButtonClickSound();
}

}  // namespace

void ResetHandConfirmationPopup::registerHandlers(eng::Handlers<ResetHandConfirmationPopup>& h) {
    h.on("OnYesButtonClicked", &ResetHandConfirmationPopup::OnYesButtonClicked);
    h.on("OnNoButtonClicked", &ResetHandConfirmationPopup::OnNoButtonClicked);
}

void ResetHandConfirmationPopup::OnYesButtonClicked() {
    playClick(world());
    GameNavigationController* nav = world().services().get<GameNavigationController>();
    if (!nav) return;
    // The hand under the question is alive: closing the question returns to it, and going to its
    // own state again builds it afresh, with nothing kept.
    kept_hand::drop(world());
    nav->PopMenu();
    nav->PopMenuToState(GameState::HandDecorationPanel);
}

bool ResetHandConfirmationPopup::TakeBackKey() {
    OnNoButtonClicked();
    return true;
}

void ResetHandConfirmationPopup::OnNoButtonClicked() {
    playClick(world());
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->PopMenu();
}

}  // namespace varnique
