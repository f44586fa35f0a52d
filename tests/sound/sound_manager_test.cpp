/*
 * Checks the sound manager against a device that records events and can say which clips are
 * audible. The fixture gives the manager a music source and a child source for tool loops, fills
 * in named clips and steps one frame so that it starts. Tests then call its play methods and ask
 * the device about clips by name.
 */
#include "game/core/sound_manager.hpp"

#include <gtest/gtest.h>

#include "engine/audio/device.hpp"
#include "engine/core/world.hpp"

using namespace eng;

namespace {

// The name is what the device's queries go by. The sample count is the length times the rate,
// doubled, and the level is constant and not zero.
ClipPtr tone(const std::string& name, double seconds = 2) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate) * 2, 0.25f);
    return c;
}

struct SoundFixture : ::testing::Test {
    // Declared before the world, which keeps a pointer to it, so the device is destroyed last.
    NullAudioDevice device;
    World world;
    varnique::SoundManager* sm = nullptr;
    SoundSource* main = nullptr;
    SoundSource* loop = nullptr;

    void build(bool isSound = true) {
        world.setService<AudioDevice>(&device);
        Object& o = world.create("SoundManager");
        main = o.addComponent<SoundSource>();
        main->setLoop(true);
        Object& l = world.create("LoopSource", &o);
        loop = l.addComponent<SoundSource>();
        loop->setLoop(true);
        sm = o.addComponent<varnique::SoundManager>();
        sm->inGameLoopAudioSource = loop;
        // Must be set before the frame below, in which the manager starts and applies it.
        sm->isSound = isSound;
        sm->buttonClickSound = tone("click", 0.2);
        sm->gameBGSound = tone("game_music");
        sm->menuBGSound = tone("menu_music");
        sm->soapSound = tone("soap");
        sm->towelSound = tone("towel");
        world.frame(1 / 60.0f);
    }
};

}  // namespace

TEST_F(SoundFixture, MusicStartsOnceAndOneShotsLayerOverIt) {
    build();
    EXPECT_EQ(world.services().get<varnique::SoundManager>(), sm);
    EXPECT_TRUE(device.isAudible("game_music"));
    sm->playButtonClickSound();
    sm->playButtonClickSound();
    EXPECT_EQ(device.count(AudioEvent::Kind::OneShot, "click"), 2);
    EXPECT_TRUE(device.isAudible("click"));
    // Selecting other music changes the clip but never restarts the source by itself.
    int plays = device.count(AudioEvent::Kind::Play);
    // The clip is swapped on the same source, so the count of Play events must not grow.
    sm->playMenuBackgroundSound();
    EXPECT_EQ(main->clip()->name, "menu_music");
    EXPECT_EQ(device.count(AudioEvent::Kind::Play), plays);
}

TEST_F(SoundFixture, ToolLoopsReplaceEachOtherAndLeaveTheMusic) {
    build();
    sm->playSoapSound();
    EXPECT_TRUE(device.isAudible("soap"));
    sm->playTowelSound();
    EXPECT_FALSE(device.isAudible("soap"));
    EXPECT_TRUE(device.isAudible("towel"));
    sm->playPowderSound();  // no powder clip: the loop falls silent, nothing else plays
    EXPECT_FALSE(loop->isPlaying());
    sm->playSoapSound();
    sm->stopInGameLoop();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(device.isAudible("game_music"));
}

TEST_F(SoundFixture, MutedAtStartUntilUnmutedAndGlobalVolumeSilencesAll) {
    build(false);
    // Muting does not stop the music source: it runs unheard, and unmuting makes it audible.
    EXPECT_TRUE(main->isPlaying());
    EXPECT_FALSE(device.isAudible("game_music"));
    sm->playButtonClickSound();
    EXPECT_FALSE(device.isAudible("click"));
    sm->playUnMuteSound();
    EXPECT_TRUE(sm->isSound);
    EXPECT_TRUE(device.isAudible("game_music"));
    // Sound is switched on by now, so the silence below comes from the global volume alone.
    device.mixer().setGlobalVolume(0);
    sm->playButtonClickSound();
    sm->playSoapSound();
    for (const char* clip : {"game_music", "click", "soap"}) EXPECT_FALSE(device.isAudible(clip)) << clip;
}
