/*
 * Closes the policy with a click sound by popping the top of the navigation stack, which relies on
 * this panel being on top; the sound and the navigation are each skipped when absent.
 */
#include "game/screens/menus/privacy_policy_panel.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

void PrivacyPolicyPanel::onOkButtonClicked() {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playButtonClickSound();
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->popMenu();
}

void PrivacyPolicyPanel::registerHandlers(eng::Handlers<PrivacyPolicyPanel>& h) {
    h.on("OnOkButtonClicked", &PrivacyPolicyPanel::onOkButtonClicked);
}

}  // namespace varnique
