#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "compact.hpp"
#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void chunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

struct Wav {
    int format = 1, channels = 1, rate = 44100, bits = 16;
    std::vector<std::int16_t> samples{1000, -1000, 2000, -2000};
    bool extensible = false;
    Bytes extraBefore;  // chunks placed before "fmt "
    // IMA ADPCM (format 0x11, 4 bits): the blocks as they are, their size, the fact chunk's length
    Bytes blocks;
    int blockAlign = 0, factFrames = -1;

    Bytes bytes() const {
        Bytes fmt;
        put16(fmt, extensible ? 0xFFFE : format);
        put16(fmt, channels);
        put32(fmt, rate);
        put32(fmt, rate * channels * bits / 8);
        put16(fmt, blockAlign ? blockAlign : channels * bits / 8);
        put16(fmt, bits);
        if (extensible) {
            put16(fmt, 22);
            put16(fmt, bits);
            put32(fmt, 0);
            put16(fmt, format);
            for (int i = 0; i < 14; ++i) fmt.push_back(0);
        }
        Bytes data = blocks;
        if (format == 1)
            for (auto s : samples) put16(data, std::uint16_t(s));
        Bytes body{'W', 'A', 'V', 'E'};
        body.insert(body.end(), extraBefore.begin(), extraBefore.end());
        chunk(body, "fmt ", fmt);
        if (factFrames >= 0) {
            Bytes fact;
            put32(fact, std::uint32_t(factFrames));
            chunk(body, "fact", fact);
        }
        chunk(body, "data", data);
        Bytes out{'R', 'I', 'F', 'F'};
        put32(out, std::uint32_t(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

TEST(Wav, ReadsMonoAndStereoSixteenBit) {
    eng::Log::Capture log;
    Wav mono;
    auto m = eng::decodeSound(mono.bytes(), "mono");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->frames(), 4u);
    // Mono is spread over both ears.
    EXPECT_FLOAT_EQ(m->samples[0], 1000 / 32768.0f);
    EXPECT_FLOAT_EQ(m->samples[1], 1000 / 32768.0f);
    EXPECT_FLOAT_EQ(m->samples[3], -1000 / 32768.0f);

    Wav stereo;
    stereo.channels = 2;
    stereo.extensible = true;
    Bytes odd;  // an odd-sized chunk is padded to an even length
    chunk(odd, "LIST", Bytes{1, 2, 3});
    stereo.extraBefore = odd;
    auto s = eng::decodeSound(stereo.bytes(), "stereo");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->frames(), 2u);
    EXPECT_FLOAT_EQ(s->samples[1], -1000 / 32768.0f);
    EXPECT_FLOAT_EQ(s->samples[2], 2000 / 32768.0f);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

// An IMA ADPCM file of one mono block: the header's sample 1000 at step index 0, then eight codes.
Wav imaBlock() {
    Wav w;
    w.format = 0x11;
    w.bits = 4;
    w.rate = 22050;
    w.blockAlign = 8;
    // codes 7, 0 | 9, 1 | 0, 0 | 0, 0: the earlier sample of each byte in its low nibble
    w.blocks = {0xe8, 0x03, 0, 0, 0x07, 0x19, 0x00, 0x00};
    return w;
}

TEST(Wav, ReadsImaAdpcmBlocks) {
    eng::Log::Capture log;
    // the nine samples by hand: code 7 at step 7 adds 7/8 + 7 + 7/2 + 7/4 = 11 (in whole numbers) and
    // moves eight steps up, to 16; code 0 adds 16/8 and moves one down, to 14; code 9 (minus, 1)
    // takes 14/8 + 14/4 = 4; code 1 at 13 adds 4; each 0 then adds 1.
    Wav w = imaBlock();
    w.rate = 44100;
    auto c = eng::decodeSound(w.bytes(), "ima");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->frames(), 9u);
    const float expected[9] = {1000, 1011, 1013, 1009, 1013, 1014, 1015, 1016, 1017};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(c->samples[2 * i] * 32768.0f, expected[i]) << i;
    EXPECT_FLOAT_EQ(c->samples[5], c->samples[4]);  // mono in both ears

    // the fact chunk cuts the padding of the last group
    w.factFrames = 5;
    ASSERT_TRUE((c = eng::decodeSound(w.bytes(), "ima")));
    EXPECT_EQ(c->frames(), 5u);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

TEST(Wav, DoublesHalfRateAndResamplesOtherRatesWithAWarning) {
    eng::Log::Capture log;
    // 100 whole periods of 1 kHz at 22.05 kHz come back as the same tone at 44.1 kHz, seam included
    Wav w;
    w.rate = 22050;
    w.samples.resize(2205);
    for (std::size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = std::int16_t(std::lround(16000 * std::sin(2 * M_PI * 1000 * double(i) / 22050)));
    auto c = eng::decodeSound(w.bytes(), "half");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->frames(), 4410u);
    double worst = 0;
    for (std::size_t f = 0; f < c->frames(); ++f)
        worst = std::max(worst, std::fabs(c->samples[2 * f] -
                                          16000 / 32768.0 * std::sin(2 * M_PI * 1000 * double(f) / 44100)));
    EXPECT_LT(worst, 0.005);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());

    Wav other;
    other.rate = 32000;
    other.samples.assign(3200, 8192);
    ASSERT_TRUE((c = eng::decodeSound(other.bytes(), "other")));
    EXPECT_NEAR(double(c->frames()), 4410, 2);
    EXPECT_FLOAT_EQ(c->samples[100], 0.25f);
    EXPECT_TRUE(log.contains("32000 Hz resampled"));
}

// What the sound tool writes for the browser, read back by the game: the same length and close to the
// desktop's sound, a loop still seamless.
namespace {

sound::Clip testClip(bool loop, int channels, std::size_t frames) {
    sound::Clip clip;
    clip.loop = loop;
    clip.channels.assign(std::size_t(channels), std::vector<float>(frames));
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = double(f) / 44100;
        // a loop of whole periods; a one-shot that rises and dies away
        const double env = loop ? 0.4 : 0.45 * std::sin(M_PI * double(f) / double(frames));
        for (int ch = 0; ch < channels; ++ch)
            clip.channels[std::size_t(ch)][f] = float(env * (0.7 * std::sin(2 * M_PI * (440 + 220 * ch) * t) +
                                                             0.3 * std::sin(2 * M_PI * 2200 * t)));
    }
    return clip;
}

void writeBytes(const std::string& file, const Bytes& b) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace

// Both compact formats, read back by the game: the same length to the frame (a loop keeps its
// length), no delay, close to the source, no jump at a loop's seam; and a clip loaded for later
// decodes the same samples when it plays.
TEST(Wav, CompactCopiesComeBackCloseToTheirSource) {
    auto dir = std::filesystem::temp_directory_path() / ("varnique_compact_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        bool loop;
        int channels;
        std::size_t frames;
    } cases[] = {{"loop", true, 2, 44100}, {"chime", false, 1, 30000}, {"short", false, 1, 1001}};
    for (const bool vorbis : {false, true}) {
        for (const auto& k : cases) {
            const std::string what = std::string(k.name) + (vorbis ? " (Vorbis)" : " (ADPCM)");
            const auto clip = testClip(k.loop, k.channels, k.frames);
            const auto file = (dir / (std::string(k.name) + (vorbis ? ".ogg" : ".wav"))).string();
            if (vorbis) {
                const auto bytes = sound::encodeVorbis(clip);
                ASSERT_FALSE(bytes.empty()) << what;
                writeBytes(file, bytes);
                EXPECT_EQ(sound::encodeVorbis(clip), bytes) << what << ": the same clip, the same bytes";
            } else {
                ASSERT_TRUE(sound::writeCompactWav(clip, file)) << what;
                EXPECT_LT(std::filesystem::file_size(file), k.frames * k.channels / 3 + 200)
                    << what;  // 16-bit / 8
            }
            eng::Log::Capture log;
            auto c = eng::loadSound(file);
            ASSERT_TRUE(c) << what;
            EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty()) << what;
            ASSERT_EQ(c->frames(), k.frames + (k.frames & 1)) << what;
            double signal = 0, noise = 0;
            for (std::size_t f = 0; f < k.frames; ++f)
                for (int ch = 0; ch < 2; ++ch) {
                    const double want = clip.channels[std::size_t(std::min(ch, k.channels - 1))][f];
                    signal += want * want;
                    noise += (c->samples[2 * f + ch] - want) * (c->samples[2 * f + ch] - want);
                }
            EXPECT_GT(10 * std::log10(signal / noise), vorbis ? 15.0 : 25.0) << what;
            if (k.loop) {  // the step over the seam is like any step of the tone
                double steepest = 0;
                for (std::size_t f = 1; f < c->frames(); ++f)
                    steepest =
                        std::max(steepest, double(std::fabs(c->samples[2 * f] - c->samples[2 * f - 2])));
                EXPECT_LT(std::fabs(c->samples[0] - c->samples[2 * (c->frames() - 1)]), 1.2 * steepest)
                    << what;
            }
            auto later = eng::loadSoundWhenPlayed(file);
            ASSERT_TRUE(later && later->samples.empty()) << what;
            later->prepare();
            EXPECT_EQ(later->samples, c->samples) << what;
        }
    }
    std::filesystem::remove_all(dir);
}

// A damaged Ogg Vorbis file: a warning and no clip, or (cut short, bytes spoilt) at worst a clip
// with what could be read; never a crash.
TEST(Wav, DamagedVorbisNeverCrashes) {
    const auto good = sound::encodeVorbis(testClip(false, 2, 44100));
    ASSERT_GT(good.size(), 1000u);
    {
        eng::Log::Capture log;
        const Bytes header{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
        EXPECT_FALSE(eng::decodeSound(header, "junk"));
        EXPECT_TRUE(log.contains("damaged Ogg Vorbis header"));
    }
    std::uint32_t seed = 7;
    for (int round = 0; round < 40; ++round) {
        Bytes b = good;
        if (round < 10) {
            b.resize(b.size() * std::size_t(round + 1) / 11);
        } else {
            for (int k = 0; k < 1 + round / 4; ++k) {
                seed = seed * 1664525u + 1013904223u;
                b[seed % b.size()] ^= std::uint8_t(1 + (seed >> 24) % 255);
            }
        }
        eng::Log::Capture log;
        const auto c = eng::decodeSound(b, "spoilt");
        if (!c)
            EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u) << round;
        else
            EXPECT_LE(c->frames(), 44100u) << round;
    }
}

TEST(Wav, RefusesBadDataWithAWarning) {
    auto damaged = [](auto change) {
        Bytes b = Wav{}.bytes();
        change(b);
        return b;
    };
    auto variant = [](auto change) {
        Wav w;
        change(w);
        return w.bytes();
    };
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    } cases[] = {
        {"empty", {}, "neither a WAV nor"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "neither a WAV nor"},
        {"truncated", damaged([](Bytes& b) { b.resize(b.size() - 3); }), "past the end"},
        {"huge chunk", damaged([](Bytes& b) { b[16] = b[17] = b[18] = b[19] = 0xff; }), "past the end"},
        {"no data", damaged([](Bytes& b) { std::memcpy(b.data() + 36, "junk", 4); }), "no sample data"},
        {"no format", damaged([](Bytes& b) { std::memcpy(b.data() + 12, "junk", 4); }), "no format"},
        {"8 bit", variant([](Wav& w) { w.bits = 8; }), "16-bit"},
        {"odd ADPCM blocks", variant([](Wav& w) {
             w = imaBlock();
             w.blockAlign = 6;
         }),
         "block size"},
        {"ADPCM step out of range", variant([](Wav& w) {
             w = imaBlock();
             w.blocks[2] = 89;
         }),
         "damaged ADPCM"},
        {"ADPCM block cut in its header", variant([](Wav& w) {
             w = imaBlock();
             w.blocks.push_back(1);
         }),
         "damaged ADPCM"},
        {"empty ADPCM", variant([](Wav& w) {
             w = imaBlock();
             w.blocks.clear();
         }),
         "no samples"},
        {"24 bit", variant([](Wav& w) { w.bits = 24; }), "16-bit"},
        {"float", variant([](Wav& w) {
             w.format = 3;
             w.bits = 32;
         }),
         "16-bit"},
        {"three channels", variant([](Wav& w) {
             w.channels = 3;
             w.samples.resize(6);
         }),
         "mono and stereo"},
        {"no channels", variant([](Wav& w) { w.channels = 0; }), "mono and stereo"},
        {"zero rate", variant([](Wav& w) { w.rate = 0; }), "sample rate"},
        {"no samples", variant([](Wav& w) { w.samples.clear(); }), "no samples"},
    };
    for (const auto& c : cases) {
        eng::Log::Capture log;
        EXPECT_FALSE(eng::decodeSound(c.bytes, c.name)) << c.name;
        ASSERT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(c.why)) << c.name << ": " << log.texts(eng::LogLevel::Warning)[0];
    }
}

TEST(Wav, LoadsFilesByPathAndSurvivesMissingOnes) {
    auto dir = std::filesystem::temp_directory_path() / ("varnique_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "ButtonClick.wav").string();
    Bytes b = Wav{}.bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));

    auto c = eng::loadSound(path);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "ButtonClick");
    EXPECT_EQ(eng::loadSound(path, "click")->name, "click");

    eng::Log::Capture log;
    EXPECT_FALSE(eng::loadSound((dir / "missing.wav").string()));
    EXPECT_FALSE(eng::loadSound(dir.string()));  // a folder is not a sound
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);
    std::filesystem::remove_all(dir);
}

// A clip loaded to be decoded when played: the checks and warnings of loadSound at load, its samples
// when prepared (a source prepares a clip as it plays it), nothing decoded before.
TEST(Wav, ClipsLoadedForLaterDecodeTheSameSamplesWhenPlayed) {
    auto dir = std::filesystem::temp_directory_path() / ("varnique_wav_later_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const Bytes& b) {
        auto path = (dir / (name + ".wav")).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    };
    auto variant = [](auto change) {
        Wav w;
        change(w);
        return w.bytes();
    };
    std::vector<std::int16_t> tone(2205);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::int16_t(i * 13 % 30000 - 15000);
    const std::pair<const char*, Bytes> files[] = {
        {"mono", Wav{}.bytes()},
        {"stereo", variant([](Wav& w) { w.channels = 2; })},
        {"ima", variant([](Wav& w) { w = imaBlock(); })},
        {"ima_fact", variant([](Wav& w) {
             w = imaBlock();
             w.rate = 44100;
             w.factFrames = 5;
         })},
        {"ima_fact_zero", variant([](Wav& w) {
             w = imaBlock();
             w.factFrames = 0;
         })},
        {"half", variant([&](Wav& w) {
             w.rate = 22050;
             w.samples = tone;
         })},
        {"other_rate", variant([&](Wav& w) {
             w.rate = 32000;
             w.samples = tone;
         })},
        {"truncated",
         [] {
             Bytes b = Wav{}.bytes();
             b.resize(b.size() - 3);
             return b;
         }()},
        {"huge_chunk",
         [] {
             Bytes b = Wav{}.bytes();
             b[16] = b[17] = b[18] = b[19] = 0xff;
             return b;
         }()},
        {"no_data",
         [] {
             Bytes b = Wav{}.bytes();
             std::memcpy(b.data() + 36, "junk", 4);
             return b;
         }()},
        {"no_format",
         [] {
             Bytes b = Wav{}.bytes();
             std::memcpy(b.data() + 12, "junk", 4);
             return b;
         }()},
        {"empty", Bytes{}},
        {"short", Bytes{'R', 'I', 'F', 'F'}},
        {"extensible", variant([](Wav& w) { w.extensible = true; })},
        {"8_bit", variant([](Wav& w) { w.bits = 8; })},
        {"ima_step", variant([](Wav& w) {
             w = imaBlock();
             w.blocks[2] = 89;
         })},
        {"ima_cut", variant([](Wav& w) {
             w = imaBlock();
             w.blocks.push_back(1);
         })},
        {"ima_empty", variant([](Wav& w) {
             w = imaBlock();
             w.blocks.clear();
         })},
        {"ima_block_size", variant([](Wav& w) {
             w = imaBlock();
             w.blockAlign = 6;
         })},
        {"no_samples", variant([](Wav& w) { w.samples.clear(); })},
    };
    for (const auto& [name, bytes] : files) {
        const auto path = write(name, bytes);
        eng::Log::Capture now;
        const auto eager = eng::loadSound(path);
        const auto nowLines = now.texts(eng::LogLevel::Warning);
        eng::Log::Capture later;
        const auto lazy = eng::loadSoundWhenPlayed(path);
        EXPECT_EQ(later.texts(eng::LogLevel::Warning), nowLines) << name;
        ASSERT_EQ(bool(lazy), bool(eager)) << name;
        if (!lazy) continue;
        EXPECT_EQ(lazy->name, eager->name);
        EXPECT_EQ(lazy->frames(), 0u) << name << ": decoded at load";
        lazy->prepare();
        lazy->prepare();
        EXPECT_EQ(lazy->samples, eager->samples) << name;
        EXPECT_EQ(later.texts(eng::LogLevel::Warning), nowLines) << name << ": warned again when played";

        const auto soon = eng::loadSoundWhenPlayed(path);  // decoded on a thread of its own
        soon->prepareSoon();
        soon->prepareSoon();
        soon->prepare();
        EXPECT_EQ(soon->samples, eager->samples) << name;
        EXPECT_EQ(later.texts(eng::LogLevel::Warning).size(), 2 * nowLines.size()) << name;
    }

    // A source decodes its clip as it plays it, a one-shot too; a file spoilt after the load warns then
    // as it would have at load, and the clip plays as silence.
    eng::Mixer mixer;
    eng::AudioSource source(mixer, "music");
    const auto music = eng::loadSoundWhenPlayed((dir / "mono.wav").string());
    const auto click = eng::loadSoundWhenPlayed((dir / "stereo.wav").string());
    const auto spoilt = eng::loadSoundWhenPlayed(write("spoilt", Wav{}.bytes()));
    ASSERT_TRUE(music && click && spoilt);
    source.setClip(music);
    source.setLoop(true);
    EXPECT_EQ(music->frames(), 0u);
    source.play();
    EXPECT_EQ(music->frames(), 4u);
    source.playOneShot(click);
    EXPECT_EQ(click->frames(), 2u);
    float out[8];
    mixer.mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 2000 / 32768.0f);  // the first sample of both, the one-shot's left ear

    const auto spoiltSoon = eng::loadSoundWhenPlayed((dir / "spoilt.wav").string());
    write("spoilt", variant([](Wav& w) { w.bits = 8; }));
    eng::Log::Capture log;
    spoiltSoon->prepareSoon();  // its thread warns of nothing: the warning comes from prepare()
    spoiltSoon->prepare();
    ASSERT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(spoiltSoon->frames(), 0u);
    source.setClip(spoilt);  // while playing: switched to at once
    ASSERT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(log.contains("spoilt.wav': only 16-bit PCM"));
    EXPECT_EQ(spoilt->frames(), 0u);
    mixer.mix(out, 4);
    EXPECT_FALSE(source.isPlaying());
    std::filesystem::remove_all(dir);
}

}  // namespace

// A clip of the page's index whose file comes after the start: played before, the music is silent
// but still playing, and starts when its file is here; a one-shot then is simply not heard. Nothing
// is warned of: the file was not missing, only late.
TEST(Wav, IndexedMusicWaitsForItsFileAndThenPlays) {
    auto dir = std::filesystem::temp_directory_path() / ("varnique_wav_late_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "music.wav").string();
    eng::Log::Capture log;
    auto clip = eng::loadSoundChecked(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "music");
    eng::Mixer mixer;
    eng::AudioSource music(mixer, "music"), effects(mixer, "effects");
    music.setLoop(true);
    music.setClip(clip);
    music.play();
    effects.playOneShot(clip);
    std::vector<float> out(8, -9.0f);
    mixer.mix(out.data(), 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(clip->waitingForFile());
    EXPECT_EQ(mixer.takeArrived(), 1);

    Bytes b = Wav{}.bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    EXPECT_EQ(mixer.takeArrived(), 0);
    EXPECT_FALSE(clip->waitingForFile());
    mixer.mix(out.data(), 4);
    EXPECT_NEAR(out[0], 1000.0f / 32768.0f, 1e-4);
    EXPECT_NEAR(out[2], -1000.0f / 32768.0f, 1e-4);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
    std::filesystem::remove_all(dir);
}
