/*
 * Drives a button bar from two flags: whether the side buttons are out, and whether the menu
 * button reacts. A menu click flips the first, slides home, replay and sound to match, and blocks
 * further menu clicks until toogleEnable is called. The sound button flips the pause held by
 * GameManager and picks its icon from the result. Absent buttons or tweens are passed over, so a
 * bar may lack some of them.
 */
#include "game/screens/menus/base_buttons_menu.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"

namespace varnique {

namespace {

void slide(eng::Object* button, bool out) {
    if (!button) return;
    if (auto* tween = button->getComponent<eng::ui::TweenPosition>()) tween->play(out);
}

}  // namespace

// Sound may already be paused when the bar is created, so the mute icon is put on here; otherwise
// the icon stays as it was built.
void BaseButtonsMenu::onCreate() {
    isMenuExpanded_ = false;
    isEnable_ = true;
    hideUnwantedButtons();
    GameManager* manager = world().services().get<GameManager>();
    if (manager && manager->soundPaused()) putSoundSprite(kMuteSprite);
}

void BaseButtonsMenu::onDisable() {
    if (isMenuExpanded_) onMenuButtonClicked();
    hideUnwantedButtons();
}

// Hides but never shows: a button whose flag is true keeps whatever active state it had.
void BaseButtonsMenu::hideUnwantedButtons() {
    if (!isBackButtonVisible)
        if (eng::Object* back = backButton.get()) back->setActive(false);
    if (!isNextButtonVisible)
        if (eng::Object* next = nextButton.get()) next->setActive(false);
}

void BaseButtonsMenu::putSoundSprite(const char* name) {
    eng::Object* sound = soundButton.get();
    if (!sound) {
        eng::logError("BaseButtonsMenu: the sound button is missing");
        return;
    }
    if (auto* sprite = sound->getComponent<eng::ui::Sprite>()) sprite->setSpriteName(name);
    // The button is given the same name for its own sprites, so that it and the sprite widget
    // agree on the icon.
    if (auto* button = sound->getComponent<eng::ui::Button>()) button->setAllSprites(name);
}

void BaseButtonsMenu::onMenuButtonClicked() {
    if (!isEnable_) return;
    // Cleared before the slides start, so a second tap cannot reverse them midway.
    isEnable_ = false;
    runScaleTween(menuButton.get());
    isMenuExpanded_ = !isMenuExpanded_;
    slide(homeButton.get(), isMenuExpanded_);
    slide(replayButton.get(), isMenuExpanded_);
    slide(soundButton.get(), isMenuExpanded_);
    eng::logInfo("Menu Button Clicked");
}

void BaseButtonsMenu::onHomeButtonClicked() {
    runScaleTween(homeButton.get());
    eng::logInfo("Home Button Clicked");
}

void BaseButtonsMenu::onReplayButtonClicked() {
    runScaleTween(replayButton.get());
    eng::logInfo("Replay Button Clicked");
}

void BaseButtonsMenu::onSoundButtonClicked() {
    if (GameManager* manager = world().services().get<GameManager>()) {
        manager->setSoundPaused(!manager->soundPaused());
        // The state is read back after the switch, so the icon follows what the manager now
        // reports.
        putSoundSprite(manager->soundPaused() ? kMuteSprite : kSoundSprite);
    }
    runScaleTween(soundButton.get());
}

// Flips rather than sets, so exactly one call has to follow an accepted menu click; a second one
// would block the button again.
void BaseButtonsMenu::toogleEnable() {
    isEnable_ = !isEnable_;
}

// Lasts until the bar is disabled, when the button is hidden again unless isNextButtonVisible is
// set.
void BaseButtonsMenu::showNextButton() {
    if (eng::Object* next = nextButton.get()) next->setActive(true);
}

void BaseButtonsMenu::runScaleTween(eng::Object* parent) {
    if (!parent) return;
    auto* bounce = parent->getComponent<eng::ui::TweenScale>();
    if (!bounce) return;
    bounce->playForward();
    bounce->resetToBeginning();
}

void BaseButtonsMenu::registerHandlers(eng::Handlers<BaseButtonsMenu>& h) {
    h.on("OnMenuButtonClicked", &BaseButtonsMenu::onMenuButtonClicked);
    h.on("OnHomeButtonClicked", &BaseButtonsMenu::onHomeButtonClicked);
    h.on("OnReplayButtonClicked", &BaseButtonsMenu::onReplayButtonClicked);
    h.on("OnSoundButtonClicked", &BaseButtonsMenu::onSoundButtonClicked);
    h.on("toogleEnable", &BaseButtonsMenu::toogleEnable);
    h.on("showNextButton", &BaseButtonsMenu::showNextButton);
    h.on("runScaleTween", &BaseButtonsMenu::runScaleTween);
}

}  // namespace varnique
