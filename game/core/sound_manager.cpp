/*
 * Plays music and one-shots on the sound source of its own object and the tools' loops on a second
 * source, so a loop can start or stop without disturbing the music. The public play methods each
 * pass one clip to playOnce, selectMusic or playLoop, and are registered by name as handlers. A
 * missing source makes a request do nothing.
 */
#include "game/core/sound_manager.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace varnique {

void SoundManager::registerHandlers(eng::Handlers<SoundManager>& h) {
    h.on("PlayButtonClickSound", &SoundManager::playButtonClickSound);
    h.on("PlayPopUpSound", &SoundManager::playPopUpSound);
    h.on("PlayLevelCompleteSound", &SoundManager::playLevelCompleteSound);
    h.on("PlayLevelFailedSound", &SoundManager::playLevelFailedSound);
    h.on("PlayMenuBackgroundSound", &SoundManager::playMenuBackgroundSound);
    h.on("PlayBackgroundSound", &SoundManager::playBackgroundSound);
    h.on("PlayEndGameSound", &SoundManager::playEndGameSound);
    h.on("PlayCreamApplySound", &SoundManager::playCreamApplySound);
    h.on("PlaySoapSound", &SoundManager::playSoapSound);
    h.on("PlayShowerSound", &SoundManager::playShowerSound);
    h.on("PlayTowelSound", &SoundManager::playTowelSound);
    h.on("PlayPowderSound", &SoundManager::playPowderSound);
    h.on("StopInGameLoop", &SoundManager::stopInGameLoop);
    h.on("PlayMuteSound", &SoundManager::playMuteSound);
    h.on("PlayUnMuteSound", &SoundManager::playUnMuteSound);
}

eng::SoundSource* SoundManager::mainSource() const {
    return object().getComponent<eng::SoundSource>();
}

void SoundManager::onCreate() {
    world().services().provide(*this);
    world().scenes().keepAcrossLoads(object());
}

void SoundManager::onStart() {
    eng::SoundSource* main = mainSource();
    if (!main) return;
    // Muting comes before any music is started, so a game with sound off does not begin with an
    // audible moment.
    main->setMute(!isSound);
    if (isMultipleSounds) {
        playMenuBackgroundSound();
    } else {
        playBackgroundSound();
    }
    // selectMusic only sets the clip, so playback is started here, unless the source is already
    // running.
    if (!main->isPlaying()) main->play();
}

void SoundManager::playOnce(const eng::ClipPtr& clip) {
    if (eng::SoundSource* main = mainSource(); main && clip) main->playOneShot(clip);
}

// Changes the clip without calling play; a missing clip leaves the present music in place.
void SoundManager::selectMusic(const eng::ClipPtr& clip) {
    if (eng::SoundSource* main = mainSource(); main && clip) main->setClip(clip);
}

void SoundManager::playLoop(const eng::ClipPtr& clip) {
    eng::SoundSource* loop = inGameLoopAudioSource.get();
    if (!loop) return;
    // Stopped before the clip is tested, so a tool without a sound still ends the loop of the one
    // before: with the shower running and no towelSound, playTowelSound leaves silence.
    loop->stop();
    if (!clip) return;
    loop->setClip(clip);
    loop->play();
}

void SoundManager::playButtonClickSound() {
    playOnce(buttonClickSound);
}
void SoundManager::playPopUpSound() {
    playOnce(popUpSound);
}
void SoundManager::playLevelCompleteSound() {
    playOnce(levelSuccessSound);
}
void SoundManager::playLevelFailedSound() {
    playOnce(levelFailedSound);
}
void SoundManager::playMenuBackgroundSound() {
    selectMusic(menuBGSound);
}
void SoundManager::playBackgroundSound() {
    selectMusic(gameBGSound);
}
void SoundManager::playEndGameSound() {
    selectMusic(endGameBGSound);
}
void SoundManager::playCreamApplySound() {
    playLoop(creamApplySound);
}
void SoundManager::playSoapSound() {
    playLoop(soapSound);
}
void SoundManager::playShowerSound() {
    playLoop(showerSound);
}
void SoundManager::playTowelSound() {
    playLoop(towelSound);
}
void SoundManager::playPowderSound() {
    playLoop(powderSound);
}

void SoundManager::stopInGameLoop() {
    if (eng::SoundSource* loop = inGameLoopAudioSource.get()) loop->stop();
}

// The choice is kept in isSound as well as on the source, so a mute that comes before onStart is
// still applied there.
void SoundManager::playMuteSound() {
    isSound = false;
    if (eng::SoundSource* main = mainSource()) main->setMute(true);
}

void SoundManager::playUnMuteSound() {
    isSound = true;
    if (eng::SoundSource* main = mainSource()) main->setMute(false);
}

}  // namespace varnique
