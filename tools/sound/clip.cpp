/*
 * Holds the operations that every clip goes through: allocation, mixing, level changes, loudness
 * measurement, low-pass filtering, a final check and the 16-bit WAV output. Samples stay as
 * unclamped floats in Clip until writeWav, so layers may add up past full scale and be scaled down
 * later. A clip starts as silence of fixed length, and mixInto adds to it without resizing it. The
 * loop flag decides how its ends are treated: mixing wraps, filtering warms up over one extra
 * turn, and the check looks at the seam rather than at both ends.
 */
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

// The signal is added to what the clip already holds, and its length never changes the clip's.
// Samples outside a one-shot are dropped one by one, so a negative start simply skips the signal's
// beginning.
void mixInto(Clip& clip, const std::vector<float>& signal, long start, float gain, float pan) {
    const long n = static_cast<long>(clip.frames());
    if (n == 0) return;
    // equal-power pan; a mono clip takes the plain gain
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    const bool stereo = clip.channels.size() == 2;
    // The factor of root two keeps the centre at plain gain: pan 0 gives an angle of pi/4, and
    // 0.7071 * 1.4142 = 1 on both sides. Pan -1 gives 1.414 on the left and 0 on the right.
    const float gl = stereo ? gain * std::cos(angle) * 1.41421356f : gain;
    const float gr = stereo ? gain * std::sin(angle) * 1.41421356f : gain;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (clip.loop) {
            // In C++ the remainder keeps the sign of the dividend, hence the correction after it:
            // with n = 100, position -105 becomes -5 and then 95.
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
    // A silent clip stays as it is, since scaling it would divide by zero.
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (auto& ch : clip.channels)
        for (float& s : ch) s *= k;
}

void gainDb(Clip& clip, float db) {
    // Decibels of amplitude: -6 gives a factor of about 0.5, +20 gives 10.
    const float k = std::pow(10.0f, db / 20.0f);
    for (auto& ch : clip.channels)
        for (float& s : ch) s *= k;
}

namespace {

// A biquad in direct form I, run in double precision.
struct Biquad {
    // The five coefficients must come first and in this order, because the filters are built by
    // aggregate initialization; the history below then starts at zero.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Older values move before newer ones overwrite them; swapping the assignments would lose
        // a sample of history.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The broadcast meters' weighting at 44.1 kHz: a high shelf of +4 dB near 1.7 kHz, then a
// high-pass near 38 Hz.
std::vector<double> weighted(const std::vector<float>& in) {
    const double pi = 3.14159265358979323846;
    double k = std::tan(pi * 1681.974450955533 / kRate), q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / kRate), q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    // The numerator sums to zero (1 - 2 + 1), so a constant offset in the samples adds nothing to
    // the loudness once the filter has settled.
    Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = high.step(shelf.step(in[i]));
    return out;
}

}  // namespace

float loudness(const Clip& clip) {
    const std::size_t window = kRate / 10, hop = window / 2, n = clip.frames();
    std::vector<std::vector<double>> ch;
    for (const auto& c : clip.channels) ch.push_back(weighted(c));
    std::vector<double> ms;
    // The first window is measured even when the clip is shorter than it, so ms is never empty and
    // max_element has something to point at. Windows are 4410 samples long and start every 2205.
    for (std::size_t s = 0; s == 0 || s + window <= n; s += hop) {
        double sum = 0;
        // Channel energies are added, not averaged, so the same signal in two channels measures 3
        // dB above one. A short clip is still divided by the full window and counts as quieter.
        for (const auto& c : ch)
            for (std::size_t i = s; i < std::min(n, s + window); ++i) sum += c[i] * c[i];
        ms.push_back(sum / double(window));
        if (n < window) break;
    }
    double level = 0;
    if (!clip.loop) {
        level = *std::max_element(ms.begin(), ms.end());
    } else {
        double mean = 0;
        for (double m : ms) mean += m;
        mean /= double(ms.size());
        double sum = 0;
        int count = 0;
        // Windows more than 20 dB under the mean energy count as pauses and are left out, so gaps
        // between notes don't pull a tune's level down.
        for (double m : ms)
            if (m > mean / 100) sum += m, ++count;
        level = count ? sum / count : mean;
    }
    // Silence has no logarithm, so it gets a floor of -120.
    return level > 0 ? float(-0.691 + 10 * std::log10(level)) : -120.0f;
}

void soften(Clip& clip, float cutoffHz) {
    const double pi = 3.14159265358979323846;
    // two second-order Butterworth sections: a fourth-order low-pass
    const double k = std::tan(pi * cutoffHz / kRate), q = 0.7071067811865476;
    const double a0 = 1 + k / q + k * k;
    const Biquad low{k * k / a0, 2 * k * k / a0, k * k / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    for (auto& c : clip.channels) {
        // Fresh copies for each channel, so that no filter history leaks from one channel into the
        // next.
        Biquad first = low, second = low;
        const std::size_t n = c.size();
        // The result needs its own buffer, because the second turn of a loop must read the
        // unfiltered samples again.
        std::vector<float> out(n);
        // a loop runs twice so the filters enter it in the state they leave it
        const std::size_t passes = clip.loop ? 2 : 1;
        for (std::size_t i = 0; i < passes * n; ++i) {
            const float v = float(second.step(first.step(c[i % n])));
            if (i >= (passes - 1) * n) out[i % n] = v;
        }
        c = std::move(out);
    }
}

std::string problems(const Clip& clip, double minSeconds, double maxSeconds) {
    std::ostringstream out;
    const double seconds = static_cast<double>(clip.frames()) / kRate;
    if (seconds < minSeconds || seconds > maxSeconds)
        out << "length " << seconds << " s outside " << minSeconds << ".." << maxSeconds << " s; ";
    for (std::size_t c = 0; c < clip.channels.size(); ++c) {
        const auto& s = clip.channels[c];
        // With fewer than two samples there are no steps to rank. This return replaces messages
        // gathered so far.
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
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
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
            // Without the clamp, a sample past full scale would wrap to the opposite sign in 16
            // bits.
            const float s = std::clamp(clip.channels[c][i], -1.0f, 1.0f);
            put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
        }
    // Closing flushes the buffer, so only the test after it sees a late write error, such as a
    // full disk. The rename comes last, so the final name never refers to a partly written file.
    f.close();
    if (!f) return false;
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace sound
