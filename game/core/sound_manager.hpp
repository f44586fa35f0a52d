#pragma once

#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/sound/sound_source.hpp"

namespace varnique {

// The one place that plays the game's sounds: music and one-shots on the source of its own
// object, the washing tools' loops on a second source.
class SoundManager : public eng::ComponentOf<SoundManager> {
  public:
    eng::Ref<eng::SoundSource> inGameLoopAudioSource;
    bool isMultipleSounds = false;
    bool isSound = true;
    eng::ClipPtr buttonClickSound, levelFailedSound, levelSuccessSound, popUpSound;
    eng::ClipPtr creamApplySound, showerSound, towelSound, soapSound, powderSound;
    eng::ClipPtr menuBGSound, gameBGSound, endGameBGSound;

    static void registerHandlers(eng::Handlers<SoundManager>& h);

    void onCreate() override;
    void onStart() override;

    void playButtonClickSound();
    void playPopUpSound();
    void playLevelCompleteSound();
    void playLevelFailedSound();
    void playMenuBackgroundSound();
    void playBackgroundSound();
    void playEndGameSound();
    void playCreamApplySound();
    void playSoapSound();
    void playShowerSound();
    void playTowelSound();
    void playPowderSound();
    void stopInGameLoop();
    void playMuteSound();
    void playUnMuteSound();

  private:
    eng::SoundSource* mainSource() const;
    void playOnce(const eng::ClipPtr& clip);
    void selectMusic(const eng::ClipPtr& clip);
    void playLoop(const eng::ClipPtr& clip);
};

}  // namespace varnique
