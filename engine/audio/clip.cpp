#include "engine/audio/clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"

namespace eng {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

ClipPtr reject(const std::string& name, const std::string& why) {
    logWarning("sound '" + name + "': " + why + ", not loaded");
    return nullptr;
}

}  // namespace

namespace {

// `name` is what warnings mention, `clipName` what the clip is called.
ClipPtr decode(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& clipName) {
    const std::size_t n = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return reject(name, "not a WAV file");

    int format = -1, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= n;) {
        std::uint32_t size = u32(b + at + 4);
        if (size > n - at - 8) return reject(name, "a chunk runs past the end of the file");
        const std::uint8_t* body = b + at + 8;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16) return reject(name, "format chunk too short");
            format = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            bits = u16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE names its real format in the first two bytes of its sub-format.
            if (format == 0xFFFE && size >= 40) format = u16(body + 24);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            data = body;
            dataSize = size;
        }
        at += 8 + size + (size & 1);
    }
    if (format < 0) return reject(name, "no format chunk");
    if (!data) return reject(name, "no sample data");
    if (format != 1 || bits != 16)
        return reject(name, "only 16-bit PCM is supported (format " + std::to_string(format) + ", " +
                                std::to_string(bits) + " bits)");
    if (channels != 1 && channels != 2)
        return reject(name, "only mono and stereo are supported (" + std::to_string(channels) + " channels)");
    if (rate < 1000 || rate > 384000) return reject(name, "implausible sample rate " + std::to_string(rate));
    const std::size_t inFrames = dataSize / (2 * channels);
    if (inFrames == 0) return reject(name, "no samples");

    auto sample = [&](std::size_t frame, int ch) {
        const std::uint8_t* p = data + (frame * channels + (channels == 2 ? ch : 0)) * 2;
        return float(std::int16_t(u16(p))) / 32768.0f;
    };
    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    if (rate == AudioClip::kSampleRate) {
        clip->samples.resize(inFrames * 2);
        for (std::size_t f = 0; f < inFrames; ++f) {
            clip->samples[2 * f] = sample(f, 0);
            clip->samples[2 * f + 1] = sample(f, 1);
        }
        return clip;
    }
    logWarning("sound '" + name + "': " + std::to_string(rate) + " Hz resampled to 44100 Hz");
    const double step = double(rate) / AudioClip::kSampleRate;
    const auto outFrames = std::max<std::size_t>(1, std::size_t(std::floor(double(inFrames) / step)));
    clip->samples.resize(outFrames * 2);
    for (std::size_t f = 0; f < outFrames; ++f) {
        double at = double(f) * step;
        auto i = std::min(std::size_t(at), inFrames - 1);
        std::size_t j = std::min(i + 1, inFrames - 1);
        float t = float(at - double(i));
        for (int ch = 0; ch < 2; ++ch)
            clip->samples[2 * f + ch] = sample(i, ch) * (1 - t) + sample(j, ch) * t;
    }
    return clip;
}

}  // namespace

ClipPtr decodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    return decode(bytes, name, name);
}

ClipPtr loadWav(const std::string& path, const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return reject(path, "no such file");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path, ec));
    if (ec || !in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return reject(path, "cannot read the file");
    return decode(bytes, path, name.empty() ? std::filesystem::path(path).stem().string() : name);
}

}  // namespace eng
