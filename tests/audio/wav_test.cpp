#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/clip.hpp"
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

    Bytes bytes() const {
        Bytes fmt;
        put16(fmt, extensible ? 0xFFFE : format);
        put16(fmt, channels);
        put32(fmt, rate);
        put32(fmt, rate * channels * bits / 8);
        put16(fmt, channels * bits / 8);
        put16(fmt, bits);
        if (extensible) {
            put16(fmt, 22);
            put16(fmt, bits);
            put32(fmt, 0);
            put16(fmt, format);
            for (int i = 0; i < 14; ++i) fmt.push_back(0);
        }
        Bytes data;
        for (auto s : samples) put16(data, std::uint16_t(s));
        Bytes body{'W', 'A', 'V', 'E'};
        body.insert(body.end(), extraBefore.begin(), extraBefore.end());
        chunk(body, "fmt ", fmt);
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
    auto m = eng::decodeWav(mono.bytes(), "mono");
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
    auto s = eng::decodeWav(stereo.bytes(), "stereo");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->frames(), 2u);
    EXPECT_FLOAT_EQ(s->samples[1], -1000 / 32768.0f);
    EXPECT_FLOAT_EQ(s->samples[2], 2000 / 32768.0f);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

TEST(Wav, ResamplesOtherRatesWithAWarning) {
    eng::Log::Capture log;
    Wav w;
    w.rate = 22050;
    w.samples.assign(2205, 8192);
    auto c = eng::decodeWav(w.bytes(), "slow");
    ASSERT_TRUE(c);
    EXPECT_NEAR(double(c->frames()), 4410, 2);
    EXPECT_FLOAT_EQ(c->samples[100], 0.25f);
    EXPECT_TRUE(log.contains("22050 Hz resampled"));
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
        {"empty", {}, "not a WAV"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a WAV"},
        {"truncated", damaged([](Bytes& b) { b.resize(b.size() - 3); }), "past the end"},
        {"huge chunk", damaged([](Bytes& b) { b[16] = b[17] = b[18] = b[19] = 0xff; }), "past the end"},
        {"no data", damaged([](Bytes& b) { std::memcpy(b.data() + 36, "junk", 4); }), "no sample data"},
        {"no format", damaged([](Bytes& b) { std::memcpy(b.data() + 12, "junk", 4); }), "no format"},
        {"8 bit", variant([](Wav& w) { w.bits = 8; }), "16-bit"},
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
        EXPECT_FALSE(eng::decodeWav(c.bytes, c.name)) << c.name;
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

    auto c = eng::loadWav(path);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "ButtonClick");
    EXPECT_EQ(eng::loadWav(path, "click")->name, "click");

    eng::Log::Capture log;
    EXPECT_FALSE(eng::loadWav((dir / "missing.wav").string()));
    EXPECT_FALSE(eng::loadWav(dir.string()));  // a folder is not a sound
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);
    std::filesystem::remove_all(dir);
}

}  // namespace
