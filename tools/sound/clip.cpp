#include "clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sound {

Clip makeClip(std::string path, std::size_t frames, int channels, bool loop) {
    Clip clip;
    clip.path = std::move(path);
    clip.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(frames, 0.0f));
    clip.loop = loop;
    return clip;
}

void mixInto(Clip& clip, const std::vector<float>& signal, long start, float gain, float pan) {
    const long n = static_cast<long>(clip.frames());
    if (n == 0) return;
    // equal-power pan; a mono clip takes the plain gain
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    const bool stereo = clip.channels.size() == 2;
    const float gl = stereo ? gain * std::cos(angle) * 1.41421356f : gain;
    const float gr = stereo ? gain * std::sin(angle) * 1.41421356f : gain;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (clip.loop) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        clip.channels[0][static_cast<std::size_t>(at)] += signal[i] * gl;
        if (stereo) clip.channels[1][static_cast<std::size_t>(at)] += signal[i] * gr;
    }
}

void normalize(Clip& clip, float peak) {
    float top = 0.0f;
    for (const auto& ch : clip.channels)
        for (float s : ch) top = std::max(top, std::fabs(s));
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (auto& ch : clip.channels)
        for (float& s : ch) s *= k;
}

std::string problems(const Clip& clip, double minSeconds, double maxSeconds) {
    std::ostringstream out;
    const double seconds = static_cast<double>(clip.frames()) / kRate;
    if (seconds < minSeconds || seconds > maxSeconds)
        out << "length " << seconds << " s outside " << minSeconds << ".." << maxSeconds << " s; ";
    for (std::size_t c = 0; c < clip.channels.size(); ++c) {
        const auto& s = clip.channels[c];
        if (s.size() < 2) return "empty";
        float peak = 0.0f;
        std::vector<float> steps;
        steps.reserve(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i > 0) steps.push_back(std::fabs(s[i] - s[i - 1]));
        }
        if (peak > 0.71f) out << "channel " << c << " peak " << peak << " above -3 dBFS; ";
        if (peak < 0.05f) out << "channel " << c << " nearly silent; ";
        if (clip.loop) {
            // the seam must look like any other step of the sound, not like a jump
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                             steps.end());
            const float typical = steps[steps.size() * 999 / 1000];
            const float seam = std::fabs(s.front() - s.back());
            if (seam > 1.5f * typical + 1e-4f)
                out << "channel " << c << " loop seam jumps " << seam << " (typical step " << typical
                    << "); ";
        } else {
            if (std::fabs(s.front()) > 0.01f) out << "channel " << c << " starts with a click; ";
            if (std::fabs(s.back()) > 0.005f) out << "channel " << c << " ends abruptly; ";
        }
    }
    return out.str();
}

namespace {
void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

bool writeWav(const Clip& clip, const std::string& file) {
    const std::string tmp = file + ".tmp";
    std::ofstream f(tmp, std::ios::binary);
    if (!f) return false;
    const auto channels = static_cast<std::uint16_t>(clip.channels.size());
    const auto frames = static_cast<std::uint32_t>(clip.frames());
    const std::uint32_t data = frames * channels * 2u;
    f.write("RIFF", 4);
    put32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, channels);
    put32(f, kRate);
    put32(f, kRate * channels * 2u);
    put16(f, static_cast<std::uint16_t>(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, data);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint16_t c = 0; c < channels; ++c) {
            const float s = std::clamp(clip.channels[c][i], -1.0f, 1.0f);
            put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
        }
    f.close();
    if (!f) return false;
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace sound
