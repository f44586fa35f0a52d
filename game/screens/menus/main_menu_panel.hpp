#pragma once

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The title screen: play, privacy policy, feedback, more games and the sound switch.
class MainMenuPanel : public eng::ComponentOf<MainMenuPanel, BasePanel> {
  public:
    // Shown while sound is on (pressing it turns sound off), and the other way round.
    eng::Ref<eng::Object> musicOn;
    eng::Ref<eng::Object> musicOff;

    void playButton();
    void onPrivacyPolicyClicked();
    void onFeedbackButtonClicked();
    void onMoreGamesButtonClicked();
    void soundOnBtnClicked();
    void soundOffBtnClicked();

    void onCreate() override;
    static void registerHandlers(eng::Handlers<MainMenuPanel>& h);

  private:
    void showSoundSwitch(bool soundOn);
};

}  // namespace varnique
