#include "game/screens/menus/privacy_policy_panel.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

void PrivacyPolicyPanel::OnOkButtonClicked() {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->PlayButtonClickSound();
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->PopMenu();
}

void PrivacyPolicyPanel::registerHandlers(eng::Handlers<PrivacyPolicyPanel>& h) {
    h.on("OnOkButtonClicked", &PrivacyPolicyPanel::OnOkButtonClicked);
}

}  // namespace varnique
