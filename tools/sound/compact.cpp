#include "compact.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/audio/ima_adpcm.hpp"

namespace sound {

namespace {

using ImaState = eng::ima::State;

// The code whose decoded sample, and the best one after it, come nearest to `now` and `next`.
int bestCode(const ImaState& s, int now, int next) {
    int best = 0;
    long long bestError = -1;
    for (int code = 0; code < 16; ++code) {
        const ImaState a = s.after(code);
        const long long e = (long long)(now - a.predictor) * (now - a.predictor);
        if (bestError >= 0 && e >= bestError) continue;
        long long ahead = -1;
        for (int second = 0; second < 16; ++second) {
            const int d = next - a.after(second).predictor;
            if (ahead < 0 || (long long)d * d < ahead) ahead = (long long)d * d;
        }
        if (bestError < 0 || e + ahead < bestError) best = code, bestError = e + ahead;
    }
    return best;
}

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff));
    f.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<std::vector<float>> halfRate(const Clip& clip) {
    // A windowed sinc (Kaiser, about 70 dB down): flat to 9.5 kHz, closed by the new 11 kHz limit.
    constexpr int kHalf = 64;
    constexpr double kCutoff = 10250.0 / kRate, kBeta = 7.0;
    std::vector<double> taps(2 * kHalf + 1);
    for (int i = -kHalf; i <= kHalf; ++i) {
        const double x = 3.14159265358979323846 * 2 * kCutoff * i;
        const double sinc = i == 0 ? 1.0 : std::sin(x) / x;
        const double r = double(i) / kHalf;
        taps[i + kHalf] = 2 * kCutoff * sinc * besselI0(kBeta * std::sqrt(1 - r * r)) / besselI0(kBeta);
    }
    std::vector<std::vector<float>> out;
    const long n = static_cast<long>(clip.frames());
    for (const auto& c : clip.channels) {
        std::vector<float> half(static_cast<std::size_t>((n + 1) / 2));
        for (long m = 0; m < static_cast<long>(half.size()); ++m) {
            double sum = 0;
            for (int k = -kHalf; k <= kHalf; ++k) {
                long at = 2 * m - k;
                if (clip.loop) {
                    at %= n;
                    if (at < 0) at += n;
                } else if (at < 0 || at >= n) {
                    continue;
                }
                sum += taps[k + kHalf] * c[static_cast<std::size_t>(at)];
            }
            half[static_cast<std::size_t>(m)] = float(sum);
        }
        out.push_back(std::move(half));
    }
    return out;
}

std::vector<std::uint8_t> encodeIma(const std::vector<std::vector<std::int16_t>>& channels, int blockAlign) {
    std::vector<std::uint8_t> out;
    const std::size_t nch = channels.size();
    if (nch == 0 || channels[0].empty()) return out;
    const std::size_t frames = channels[0].size();
    const std::size_t perBlock = (static_cast<std::size_t>(blockAlign) - 4 * nch) * 2 / nch + 1;
    std::vector<ImaState> state(nch);
    for (std::size_t first = 0; first < frames; first += perBlock) {
        const std::size_t count = std::min(perBlock, frames - first);
        for (std::size_t c = 0; c < nch; ++c) {
            // the block's first sample is stored whole, the decoder starts from it
            state[c].predictor = channels[c][first];
            out.push_back(static_cast<std::uint8_t>(channels[c][first] & 0xff));
            out.push_back(static_cast<std::uint8_t>((channels[c][first] >> 8) & 0xff));
            out.push_back(static_cast<std::uint8_t>(state[c].index));
            out.push_back(0);
        }
        // then groups of eight samples, four bytes a channel, the earlier sample in the low nibble;
        // a short last group repeats the last sample, which the decoder drops by the fact chunk's length
        const auto sample = [&](std::size_t c, std::size_t i) {
            return int(channels[c][std::min(frames - 1, first + i)]);
        };
        for (std::size_t g = 1; g < count; g += 8) {
            for (std::size_t c = 0; c < nch; ++c) {
                for (std::size_t pair = 0; pair < 4; ++pair) {
                    int byte = 0;
                    for (std::size_t half = 0; half < 2; ++half) {
                        const std::size_t i = g + 2 * pair + half;
                        const int code = bestCode(state[c], sample(c, i), sample(c, i + 1));
                        state[c] = state[c].after(code);
                        byte |= code << (4 * half);
                    }
                    out.push_back(static_cast<std::uint8_t>(byte));
                }
            }
        }
    }
    return out;
}

bool writeCompactWav(const Clip& clip, const std::string& file) {
    const auto half = halfRate(clip);
    std::vector<std::vector<std::int16_t>> pcm;
    for (const auto& c : half) {
        std::vector<std::int16_t> s(c.size());
        for (std::size_t i = 0; i < c.size(); ++i)
            s[i] = static_cast<std::int16_t>(std::lround(std::clamp(c[i], -1.0f, 1.0f) * 32767.0f));
        pcm.push_back(std::move(s));
    }
    const auto channels = static_cast<std::uint16_t>(pcm.size());
    // the block sizes usual at this rate: 512 bytes a channel, 1017 samples
    const int blockAlign = 512 * channels;
    const auto perBlock = static_cast<std::uint32_t>((blockAlign - 4 * channels) * 2 / channels + 1);
    const auto data = encodeIma(pcm, blockAlign);
    const auto frames = static_cast<std::uint32_t>(pcm.empty() ? 0 : pcm[0].size());

    const std::string tmp = file + ".tmp";
    std::ofstream f(tmp, std::ios::binary);
    if (!f) return false;
    const auto size = static_cast<std::uint32_t>(data.size());
    f.write("RIFF", 4);
    put32(f, 4 + (8 + 20) + (8 + 4) + 8 + size + (size & 1));
    f.write("WAVEfmt ", 8);
    put32(f, 20);
    put16(f, 0x11);
    put16(f, channels);
    put32(f, kCompactRate);
    put32(f, static_cast<std::uint32_t>(std::uint64_t(kCompactRate) * blockAlign / perBlock));
    put16(f, static_cast<std::uint16_t>(blockAlign));
    put16(f, 4);
    put16(f, 2);
    put16(f, static_cast<std::uint16_t>(perBlock));
    f.write("fact", 4);
    put32(f, 4);
    put32(f, frames);
    f.write("data", 4);
    put32(f, size);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (size & 1) f.put(0);
    f.close();
    if (!f) return false;
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace sound
