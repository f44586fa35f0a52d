#include "game/screens/menus/main_menu_panel.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/global_volume.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

namespace {

void push(eng::World& w, GameState g) {
    if (GameNavigationController* nav = w.services().get<GameNavigationController>()) nav->PushPanel(g);
}

}  // namespace

void MainMenuPanel::onCreate() {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->PlayBackgroundSound();
    showSoundSwitch(globalVolume(world()) != 0);
}

void MainMenuPanel::showSoundSwitch(bool soundOn) {
    if (eng::Object* on = musicOn.get()) on->setActive(soundOn);
    if (eng::Object* off = musicOff.get()) off->setActive(!soundOn);
}

void MainMenuPanel::PlayButton() {
    push(world(), GameState::SelectionScene);
}

void MainMenuPanel::OnPrivacyPolicyClicked() {
    push(world(), GameState::PrivacyPolicy);
}

void MainMenuPanel::OnFeedbackButtonClicked() {
    push(world(), GameState::Rateus);
}

void MainMenuPanel::OnMoreGamesButtonClicked() {
    if (GameManager* manager = world().services().get<GameManager>()) manager->ShowMoreApps();
}

void MainMenuPanel::SoundOnBtnClicked() {
    setGlobalVolume(world(), 0);
    showSoundSwitch(false);
}

void MainMenuPanel::SoundOffBtnClicked() {
    setGlobalVolume(world(), 1);
    showSoundSwitch(true);
}

void MainMenuPanel::registerHandlers(eng::Handlers<MainMenuPanel>& h) {
    h.on("PlayButton", &MainMenuPanel::PlayButton);
    h.on("OnPrivacyPolicyClicked", &MainMenuPanel::OnPrivacyPolicyClicked);
    h.on("OnFeedbackButtonClicked", &MainMenuPanel::OnFeedbackButtonClicked);
    h.on("OnMoreGamesButtonClicked", &MainMenuPanel::OnMoreGamesButtonClicked);
    h.on("SoundOnBtnClicked", &MainMenuPanel::SoundOnBtnClicked);
    h.on("SoundOffBtnClicked", &MainMenuPanel::SoundOffBtnClicked);
}

}  // namespace varnique
