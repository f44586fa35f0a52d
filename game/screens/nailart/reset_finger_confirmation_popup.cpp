#include "game/screens/nailart/reset_finger_confirmation_popup.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

namespace {

// The finger screen under the popup paints again, whatever the answer.
void closeAndPaintAgain(eng::World& world) {
    world.messages().broadcast("EnablePigmaraScript");
    if (SoundManager* sound = world.services().get<SoundManager>()) sound->playButtonClickSound();
    if (GameNavigationController* nav = world.services().get<GameNavigationController>()) nav->popMenu();
}

}  // namespace

void ResetFingerConfirmationPopup::registerHandlers(eng::Handlers<ResetFingerConfirmationPopup>& h) {
    h.on("OnYesButtonClicked", &ResetFingerConfirmationPopup::onYesButtonClicked);
    h.on("OnNoButtonClicked", &ResetFingerConfirmationPopup::onNoButtonClicked);
}

void ResetFingerConfirmationPopup::onYesButtonClicked() {
    eng::World& w = world();
    closeAndPaintAgain(w);
    // The popup's copy may be gone by now: the world is held, not this component.
    w.messages().broadcast("ResetFinger");
}

void ResetFingerConfirmationPopup::onNoButtonClicked() {
    closeAndPaintAgain(world());
}

bool ResetFingerConfirmationPopup::takeBackKey() {
    onNoButtonClicked();
    return true;
}

}  // namespace varnique
