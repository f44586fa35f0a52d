#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// An animated button bar: the menu button slides home, replay and sound out and back; every
// button bounces; the sound icon follows the game state's sound switch.
class BaseButtonsMenu : public eng::ComponentOf<BaseButtonsMenu> {
  public:
    bool isNextButtonVisible = false;
    bool isBackButtonVisible = false;
    eng::Ref<eng::Object> menuButton;
    eng::Ref<eng::Object> homeButton;
    eng::Ref<eng::Object> replayButton;
    eng::Ref<eng::Object> soundButton;
    eng::Ref<eng::Object> backButton;
    eng::Ref<eng::Object> nextButton;

    static constexpr const char* kSoundSprite = "button_sound";
    static constexpr const char* kMuteSprite = "button_mute";

    void onMenuButtonClicked();
    void onHomeButtonClicked();
    void onReplayButtonClicked();
    void onSoundButtonClicked();
    void toogleEnable();
    void showNextButton();
    void runScaleTween(eng::Object* parent);

    void onCreate() override;
    void onDisable() override;
    static void registerHandlers(eng::Handlers<BaseButtonsMenu>& h);

    // The home, replay and sound buttons are out.
    bool isMenuExpanded() const { return isMenuExpanded_; }
    // The menu button reacts; set again when its animation ends.
    bool isEnable() const { return isEnable_; }

  private:
    bool isMenuExpanded_ = false;
    bool isEnable_ = true;

    void hideUnwantedButtons();
    void putSoundSprite(const char* name);
};

}  // namespace varnique
