#include "game/core/sound_manager.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace varnique {

void SoundManager::registerHandlers(eng::Handlers<SoundManager>& h) {
    h.on("PlayButtonClickSound", &SoundManager::PlayButtonClickSound);
    h.on("PlayPopUpSound", &SoundManager::PlayPopUpSound);
    h.on("PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound);
    h.on("PlayLevelFailedSound", &SoundManager::PlayLevelFailedSound);
    h.on("PlayMenuBackgroundSound", &SoundManager::PlayMenuBackgroundSound);
    h.on("PlayBackgroundSound", &SoundManager::PlayBackgroundSound);
    h.on("PlayEndGameSound", &SoundManager::PlayEndGameSound);
    h.on("PlayCreamApplySound", &SoundManager::PlayCreamApplySound);
    h.on("PlaySoapSound", &SoundManager::PlaySoapSound);
    h.on("PlayShowerSound", &SoundManager::PlayShowerSound);
    h.on("PlayTowelSound", &SoundManager::PlayTowelSound);
    h.on("PlayPowderSound", &SoundManager::PlayPowderSound);
    h.on("StopInGameLoop", &SoundManager::StopInGameLoop);
    h.on("PlayMuteSound", &SoundManager::PlayMuteSound);
    h.on("PlayUnMuteSound", &SoundManager::PlayUnMuteSound);
}

eng::SoundSource* SoundManager::mainSource() const {
    return object().getComponent<eng::SoundSource>();
}

void SoundManager::onCreate() {
    world().services().provide(*this);
    world().keepAcrossLoads(object());
}

void SoundManager::onStart() {
    eng::SoundSource* main = mainSource();
    if (!main) return;
    main->setMute(!isSound);
    if (isMultipleSounds) {
        PlayMenuBackgroundSound();
    } else {
        PlayBackgroundSound();
    }
    if (!main->isPlaying()) main->play();
}

void SoundManager::playOnce(const eng::ClipPtr& clip) {
    if (eng::SoundSource* main = mainSource(); main && clip) main->playOneShot(clip);
}

void SoundManager::selectMusic(const eng::ClipPtr& clip) {
    if (eng::SoundSource* main = mainSource(); main && clip) main->setClip(clip);
}

void SoundManager::playLoop(const eng::ClipPtr& clip) {
    eng::SoundSource* loop = inGameLoopAudioSource.get();
    if (!loop) return;
    loop->stop();
    if (!clip) return;
    loop->setClip(clip);
    loop->play();
}

void SoundManager::PlayButtonClickSound() {
    playOnce(buttonClickSound);
}
void SoundManager::PlayPopUpSound() {
    playOnce(popUpSound);
}
void SoundManager::PlayLevelCompleteSound() {
    playOnce(levelSuccessSound);
}
void SoundManager::PlayLevelFailedSound() {
    playOnce(levelFailedSound);
}
void SoundManager::PlayMenuBackgroundSound() {
    selectMusic(menuBGSound);
}
void SoundManager::PlayBackgroundSound() {
    selectMusic(gameBGSound);
}
void SoundManager::PlayEndGameSound() {
    selectMusic(endGameBGSound);
}
void SoundManager::PlayCreamApplySound() {
    playLoop(creamApplySound);
}
void SoundManager::PlaySoapSound() {
    playLoop(soapSound);
}
void SoundManager::PlayShowerSound() {
    playLoop(showerSound);
}
void SoundManager::PlayTowelSound() {
    playLoop(towelSound);
}
void SoundManager::PlayPowderSound() {
    playLoop(powderSound);
}

void SoundManager::StopInGameLoop() {
    if (eng::SoundSource* loop = inGameLoopAudioSource.get()) loop->stop();
}

void SoundManager::PlayMuteSound() {
    isSound = false;
    if (eng::SoundSource* main = mainSource()) main->setMute(true);
}

void SoundManager::PlayUnMuteSound() {
    isSound = true;
    if (eng::SoundSource* main = mainSource()) main->setMute(false);
}

}  // namespace varnique
