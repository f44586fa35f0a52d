/*
 * Runs the title screen: its buttons push other panels over it, open the list of further apps, or
 * switch the sound. The switch is a pair of objects of which one is active at a time, and it acts
 * on the global volume rather than on the manager's sound pause. Without a navigation controller
 * the panel buttons do nothing.
 */
#include "game/screens/menus/main_menu_panel.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/global_volume.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

namespace {

void push(eng::World& w, GameState g) {
    if (GameNavigationController* nav = w.services().get<GameNavigationController>()) nav->pushPanel(g);
}

}  // namespace

void MainMenuPanel::onCreate() {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playBackgroundSound();
    // The volume may have been switched off before this panel was created, so the picture is taken
    // from it. Any value but 0 counts as on, 0.5 as well as 1.
    showSoundSwitch(globalVolume(world()) != 0);
}

void MainMenuPanel::showSoundSwitch(bool soundOn) {
    if (eng::Object* on = musicOn.get()) on->setActive(soundOn);
    if (eng::Object* off = musicOff.get()) off->setActive(!soundOn);
}

void MainMenuPanel::playButton() {
    push(world(), GameState::SelectionScene);
}

void MainMenuPanel::onPrivacyPolicyClicked() {
    push(world(), GameState::PrivacyPolicy);
}

void MainMenuPanel::onFeedbackButtonClicked() {
    push(world(), GameState::Rateus);
}

void MainMenuPanel::onMoreGamesButtonClicked() {
    if (GameManager* manager = world().services().get<GameManager>()) manager->showMoreApps();
}

// The handler is named after the picture pressed, not the result: it silences the game, then swaps
// musicOn for musicOff.
void MainMenuPanel::soundOnBtnClicked() {
    setGlobalVolume(world(), 0);
    showSoundSwitch(false);
}

void MainMenuPanel::soundOffBtnClicked() {
    setGlobalVolume(world(), 1);
    showSoundSwitch(true);
}

void MainMenuPanel::registerHandlers(eng::Handlers<MainMenuPanel>& h) {
    h.on("PlayButton", &MainMenuPanel::playButton);
    h.on("OnPrivacyPolicyClicked", &MainMenuPanel::onPrivacyPolicyClicked);
    h.on("OnFeedbackButtonClicked", &MainMenuPanel::onFeedbackButtonClicked);
    h.on("OnMoreGamesButtonClicked", &MainMenuPanel::onMoreGamesButtonClicked);
    h.on("SoundOnBtnClicked", &MainMenuPanel::soundOnBtnClicked);
    h.on("SoundOffBtnClicked", &MainMenuPanel::soundOffBtnClicked);
}

}  // namespace varnique
