#include "engine/sound/sound_source.hpp"
#include "game/core/sound_manager.hpp"
#include "game/scene/main_scene.hpp"

namespace varnique {

// Named "SoundManager": the screens' buttons find it by that path to click on press.
void buildSoundManager(eng::World& w) {
    eng::Object& o = w.create("SoundManager");
    auto* music = o.addComponent<eng::SoundSource>();
    music->setLoop(true);
    eng::Object& loopObject = w.create("InGameLoop", &o);
    auto* loop = loopObject.addComponent<eng::SoundSource>();
    loop->setLoop(true);

    auto* sound = o.addComponent<SoundManager>();
    sound->inGameLoopAudioSource = loop;
    sound->isMultipleSounds = true;
    sound->buttonClickSound = eng::loadClip(w, "Sounds/button_click");
    sound->popUpSound = eng::loadClip(w, "Sounds/popup");
    sound->levelSuccessSound = eng::loadClip(w, "Sounds/level_success");
    sound->levelFailedSound = eng::loadClip(w, "Sounds/level_failed");
    sound->soapSound = eng::loadClip(w, "Sounds/soap_loop");
    sound->showerSound = eng::loadClip(w, "Sounds/shower_loop");
    sound->towelSound = eng::loadClip(w, "Sounds/towel_loop");
    sound->creamApplySound = eng::loadClip(w, "Sounds/cream_loop");
    sound->powderSound = eng::loadClip(w, "Sounds/powder_loop");
    sound->menuBGSound = eng::loadClip(w, "Sounds/music_menu");
    // It starts with the first screen: decoded while the screens are built.
    if (sound->menuBGSound) sound->menuBGSound->prepareSoon();
    sound->gameBGSound = eng::loadClip(w, "Sounds/music_game");
    // The main menu switches to it as it is made, with the first screen too.
    if (sound->gameBGSound) sound->gameBGSound->prepareSoon();
    sound->endGameBGSound = eng::loadClip(w, "Sounds/music_end");
}

}  // namespace varnique
