/*
 * Checks the mixer by value: short synthetic clips are played through sources, and the mixed
 * frames are compared with sums worked out by hand. Mixing is what moves time on, so the number of
 * frames mixed before an expectation decides which clip frame it sees. The output is interleaved
 * stereo: out[2 * f] is the left ear of frame f and out[2 * f + 1] the right. The last test goes
 * through a null device instead and checks its record of events and what it reports as audible.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/device.hpp"

namespace {

using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

// A clip whose frame i holds value(i) in both ears, so the mix shows what plays where.
eng::ClipPtr makeClip(const std::string& name, std::size_t frames, float level = 0.25f, bool ramp = false) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    for (std::size_t i = 0; i < frames; ++i) {
        // A ramp ignores the level and starts at 0.001, so no frame of it is zero: a zero in the
        // mix means silence, and any other value tells which frame was played.
        float v = ramp ? float(i + 1) / 1000.0f : level;
        c->samples.push_back(v);
        c->samples.push_back(v);
    }
    return c;
}

std::vector<float> mixFrames(eng::Mixer& m, std::size_t frames) {
    // The fill is a value no mix here produces, so a sample that mix() failed to write cannot pass
    // for silence.
    std::vector<float> out(frames * 2, -9.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(Mixer, OneShotsOverlapAndEnd) {
    eng::Mixer mixer;
    eng::AudioSource main(mixer, "main");
    auto click = makeClip("click", 100);
    main.playOneShot(click);
    // This uses up 40 of the click's 100 frames. In the next mix the first click therefore fills
    // frames 0 to 59 and the second one all 100, which is why the sum drops from 0.5 to 0.25 at
    // frame 60.
    auto a = mixFrames(mixer, 40);
    main.playOneShot(click);  // a second press while the first still sounds
    EXPECT_EQ(main.oneShotsPlaying(), 2);
    auto b = mixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(a[0], 0.25f);
    EXPECT_FLOAT_EQ(b[0], 0.5f);           // both heard at once
    EXPECT_FLOAT_EQ(b[2 * 59 + 1], 0.5f);  // until the first one ends
    EXPECT_FLOAT_EQ(b[2 * 60], 0.25f);
    EXPECT_EQ(main.oneShotsPlaying(), 0);
    EXPECT_FALSE(main.isPlaying());  // one-shots never start the source's own clip
    EXPECT_FLOAT_EQ(mixFrames(mixer, 4)[0], 0.0f);
}

TEST(Mixer, LoopingWrapsAndPlayRestarts) {
    eng::Mixer mixer;
    eng::AudioSource music(mixer);
    music.setClip(makeClip("tune", 100, 0, true));
    music.setLoop(true);
    music.play();
    // Two and a half rounds of a 100-frame loop: frame 100 is the clip's first again, and frame
    // 249 is its frame 49.
    auto out = mixFrames(mixer, 250);
    EXPECT_FLOAT_EQ(out[2 * 100], out[0]);
    EXPECT_FLOAT_EQ(out[2 * 249], out[2 * 49]);
    EXPECT_TRUE(music.isPlaying());

    // The loop stands at clip frame 50 here, so hearing the first value again proves the restart.
    music.play();  // from the beginning again
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], out[0]);

    music.setLoop(false);
    // One frame has been played since the restart, so output frame 98 is the clip's last, 100 /
    // 1000 = 0.1, and frame 99 lies past its end.
    out = mixFrames(mixer, 120);
    EXPECT_FLOAT_EQ(out[2 * 98], 0.1f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.0f);  // ran out, silent from then on
    EXPECT_FALSE(music.isPlaying());
}

TEST(Mixer, ChangingTheClipWhilePlayingSwitchesAtOnce) {
    eng::Mixer mixer;
    eng::AudioSource music(mixer);
    auto menu = makeClip("menu", 1000, 0.25f), game = makeClip("game", 1000, 0.5f);
    music.setClip(menu);
    music.setLoop(true);
    music.play();
    mixFrames(mixer, 10);
    // No second play() follows: the new clip must sound from the next mixed frame.
    music.setClip(game);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.5f);
    EXPECT_TRUE(mixer.isAudible("game"));
    EXPECT_FALSE(mixer.isAudible("menu"));
}

TEST(Mixer, MuteSilencesTheSourceAndItsOneShotsOnly) {
    eng::Mixer mixer;
    eng::AudioSource main(mixer), loops(mixer);
    main.setClip(makeClip("music", 1000, 0, true));
    main.play();
    loops.setClip(makeClip("soap", 1000, 0.125f));
    loops.play();
    main.setMute(true);
    main.playOneShot(makeClip("click", 100));
    auto out = mixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.125f);  // only the other source is heard
    EXPECT_FALSE(main.isAudible());
    EXPECT_FALSE(mixer.isAudible("click"));
    EXPECT_TRUE(mixer.isAudible("soap"));

    main.setMute(false);
    // Ten frames went by under the mute, so the music is at its eleventh value, 0.011. The click,
    // started while muted, has kept time too and adds its 0.25 to the soap's 0.125.
    out = mixFrames(mixer, 1);
    // The muted music kept time: it resumes where it would be, not from its start.
    EXPECT_FLOAT_EQ(out[0], 0.011f + 0.25f + 0.125f);
    EXPECT_TRUE(mixer.isAudible("click"));
}

TEST(Mixer, GlobalVolumeZeroSilencesEverything) {
    eng::Mixer mixer;
    eng::AudioSource main(mixer), loops(mixer);
    main.setClip(makeClip("music", 1000));
    main.setLoop(true);
    main.play();
    loops.setClip(makeClip("towel", 1000));
    loops.play();
    main.playOneShot(makeClip("click", 1000));
    mixer.setGlobalVolume(0);
    // Compared exactly, since a volume of zero must leave no remainder at all.
    for (float v : mixFrames(mixer, 64)) ASSERT_EQ(v, 0.0f);
    for (const char* clip : {"music", "towel", "click"}) EXPECT_FALSE(mixer.isAudible(clip)) << clip;
    EXPECT_FALSE(main.isAudible());

    mixer.setGlobalVolume(1);
    // All three clips are still within their 1000 frames, so they add up to 3 * 0.25.
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.75f);
    mixer.setGlobalVolume(0.5f);
    main.setVolume(0.5f);
    // The source volume applies to the clip and to the one-shot already sounding: both are scaled
    // by 0.5 * 0.5, the other source by the global 0.5 alone.
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.25f * 0.25f * 2 + 0.25f * 0.5f);
}

TEST(Mixer, StopEndsTheClipAndItsOneShots) {
    eng::Mixer mixer;
    eng::AudioSource shine(mixer), other(mixer);
    shine.setClip(makeClip("sparkle", 1000));
    shine.play();
    shine.playOneShot(makeClip("ding", 1000));
    other.playOneShot(makeClip("click", 1000));
    shine.stop();
    EXPECT_FALSE(shine.isPlaying());
    EXPECT_EQ(shine.oneShotsPlaying(), 0);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.25f);  // the other source goes on
    shine.play();                                    // the clip is kept: it plays again
    EXPECT_TRUE(mixer.isAudible("sparkle"));
}

TEST(Mixer, ClampsAndConvertsToSixteenBit) {
    eng::Mixer mixer;
    eng::AudioSource s(mixer);
    auto loud = makeClip("loud", 10, 0.75f);
    s.playOneShot(loud);
    s.playOneShot(loud);
    std::vector<std::int16_t> out(8);
    mixer.mix(out.data(), 4);
    // Two clips at 0.75 sum to 1.5, which must stop at the largest 16-bit value instead of
    // wrapping round to a negative one.
    EXPECT_EQ(out[0], 32767);
    mixer.mix(out.data(), 4);
    s.setVolume(0.5f);
    // This is the ninth of the clips' ten frames, so both still sound: 2 * 0.75 * 0.5 = 0.75, and
    // 0.75 * 32767 is cut to 24575.
    mixer.mix(out.data(), 1);
    EXPECT_EQ(out[0], 24575);  // 0.75 of full scale
}

TEST(Mixer, ACopiedSourceTakesTheSettingsButNotThePlaying) {
    eng::Mixer mixer;
    eng::AudioSource original(mixer);
    original.setClip(makeClip("soap", 100));
    original.setLoop(true);
    original.setMute(true);
    original.setVolume(0.25f);
    original.play();
    eng::AudioSource copy(mixer);
    // Clip, loop, mute and volume are taken over, but the copy stays silent until it is played
    // itself.
    copy.copySettingsFrom(original);
    EXPECT_EQ(copy.clip(), original.clip());
    EXPECT_TRUE(copy.loop());
    EXPECT_TRUE(copy.mute());
    EXPECT_EQ(copy.volume(), 0.25f);
    EXPECT_FALSE(copy.isPlaying());
}

TEST(Mixer, SourcesSurviveTheirMixer) {
    auto mixer = std::make_unique<eng::Mixer>();
    eng::AudioSource s(*mixer);
    s.setClip(makeClip("tune", 10));
    // From here on the source has no mixer: play() and setMute() must work on its own state
    // without reaching for the destroyed object.
    mixer.reset();
    s.play();
    s.setMute(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST(NullAudioDevice, RecordsWhatIsPlayedAndWhatIsHeard) {
    eng::NullAudioDevice device;
    eng::Mixer& mixer = device.mixer();
    eng::AudioSource main(mixer, "main"), loops(mixer, "loops");
    auto music = makeClip("menuBG", 44100 * 10), click = makeClip("click", 4410);
    auto soap = makeClip("soap", 44100), towel = makeClip("towel", 44100);

    main.setLoop(true);
    main.setClip(music);
    main.play();
    main.playOneShot(click);
    main.playOneShot(click);
    loops.setLoop(true);
    loops.setClip(soap);
    loops.play();
    loops.stop();
    loops.setClip(towel);
    loops.play();
    main.setMute(true);
    mixer.setGlobalVolume(0);
    loops.stop();
    loops.stop();  // already stopped: nothing to record

    // The record is read before any later volume or mute change, so it ends with the first of the
    // two stops. Calls appear in the order made, settings included.
    std::vector<std::string> got;
    for (const auto& e : device.events()) got.push_back(eng::describe(e));
    std::vector<std::string> want{"loop on main",
                                  "clip on main: menuBG",
                                  "play on main: menuBG (loop)",
                                  "one-shot on main: click at 1",
                                  "one-shot on main: click at 1",
                                  "loop on loops",
                                  "clip on loops: soap",
                                  "play on loops: soap (loop)",
                                  "stop on loops: soap",
                                  "clip on loops: towel",
                                  "play on loops: towel (loop)",
                                  "mute on main",
                                  "global volume at 0",
                                  "stop on loops: towel"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(device.count(Kind::OneShot, "click"), 2);
    // Menu music, soap and towel; one-shots are counted under their own kind.
    EXPECT_EQ(device.count(Kind::Play), 3);

    EXPECT_FALSE(device.isAudible("menuBG"));
    mixer.setGlobalVolume(1);
    EXPECT_FALSE(device.isAudible("menuBG"));  // still muted
    main.setMute(false);
    EXPECT_TRUE(device.isAudible("menuBG"));
    // No time has passed on the device yet, so the clicks are still at their start.
    EXPECT_TRUE(device.isAudible("click"));
    device.advance(0.2);  // the clicks (0.1 s) have run out, the music loops on
    EXPECT_FALSE(device.isAudible("click"));
    EXPECT_EQ(main.oneShotsPlaying(), 0);
    EXPECT_TRUE(device.isAudible("menuBG"));
}

}  // namespace
