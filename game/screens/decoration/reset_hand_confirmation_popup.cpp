#include "game/screens/decoration/reset_hand_confirmation_popup.hpp"

#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace {

void playClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

}  // namespace

void ResetHandConfirmationPopup::registerHandlers(eng::Handlers<ResetHandConfirmationPopup>& h) {
    h.on("OnYesButtonClicked", &ResetHandConfirmationPopup::OnYesButtonClicked);
    h.on("OnNoButtonClicked", &ResetHandConfirmationPopup::OnNoButtonClicked);
}

void ResetHandConfirmationPopup::OnYesButtonClicked() {
    playClick();
    if (GameNavigationController* nav = GameNavigationController::Instance())
        nav->PopMenuToState(GameState::HandDecorationPanel);
}

void ResetHandConfirmationPopup::OnNoButtonClicked() {
    playClick();
    if (GameNavigationController* nav = GameNavigationController::Instance()) nav->PopMenu();
}
