/*
 * Supplies the building blocks for synthesis: pitch conversion, seeded noise, a filter and
 * envelopes. Noise and Svf carry state from one sample to the next, so they must be stepped in
 * order, once a sample; the envelopes depend on their arguments alone. Times are in seconds, and
 * the filter and silence assume 44100 samples a second.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace sound {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

// Note 69 is 440 Hz, and 12 more double it: 81 gives 880.
inline float noteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Deterministic white noise, so every build writes the same files.
class Noise {
  public:
    // Zero is replaced because shifts and XOR would keep a zero state at zero forever.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

  private:
    std::uint32_t state_;
};

// Topology-preserving state-variable filter: stable while its cutoff moves.
class Svf {
  public:
    struct Out {
        float low, band, high;
    };
    Out step(float x, float cutoffHz, float q) {
        // The cap keeps the tangent away from its pole at 22050 Hz.
        const float g = std::tan(kPi * std::fmin(cutoffHz, 20000.0f) / 44100.0f);
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float v3 = x - ic2_;
        const float v1 = a1 * ic1_ + g * a1 * v3;
        const float v2 = ic2_ + g * v1;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

  private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Attack then exponential decay; time in seconds.
inline float envAD(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    // With an attack of 0 this branch is never taken, so nothing is divided by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Smooth rise, hold, smooth fall, zero outside [0, length].
inline float envWindow(float t, float length, float rise, float fall) {
    if (t <= 0.0f || t >= length) return 0.0f;
    float g = 1.0f;
    if (t < rise) g = 0.5f - 0.5f * std::cos(kPi * t / rise);
    // Where rise and fall overlap in a short window, the lower curve wins.
    if (t > length - fall) g = std::fmin(g, 0.5f - 0.5f * std::cos(kPi * (length - t) / fall));
    return g;
}

inline std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * 44100.0f), 0.0f);
}

}  // namespace sound
