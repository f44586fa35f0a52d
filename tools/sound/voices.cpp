/*
 * Synthesises single notes and percussive hits, each into a fresh mono buffer that the clip
 * builders place and scale with mixInto(). A voice sums sine waves or filters noise sample by
 * sample, shapes the result with a decay, and closes it with envWindow() so that a note cut to
 * length doesn't end in a click. Nothing is kept between calls: the same arguments give the same
 * samples, and variety comes from the seed. Time is counted at 44100 samples a second, so buffers
 * and clips must run at that rate for pitches and lengths to hold.
 */
#include "voices.hpp"

#include "dsp.hpp"

namespace sound {

std::vector<float> marimba(float midi, float seconds, float brightness) {
    // wooden bar: the fundamental plus the bar's high partials, which die first
    auto out = silence(seconds);
    const float f = noteHz(midi);
    // Each row holds a frequency ratio, a level and a decay time in seconds. Brightness scales the
    // upper two levels only, leaving the fundamental alone.
    const float partials[][3] = {
        {1.0f, 1.0f, 0.55f}, {3.93f, 0.28f * brightness, 0.09f}, {9.2f, 0.07f * brightness, 0.03f}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        float s = 0.0f;
        for (const auto& p : partials) {
            // Partials close to half the sample rate are left out, as they could fold back as
            // false tones. The top one goes once the note passes about 1957 Hz.
            if (f * p[0] > 18000.0f) continue;
            // Notes longer than 0.6 s ring 1.4 times as long, the fundamental's decay going from
            // 0.55 to 0.77 s; one of exactly 0.6 s keeps the short decay.
            s += p[1] * std::sin(kTwoPi * f * p[0] * t) *
                 envAD(t, 0.003f, p[2] * (seconds > 0.6f ? 1.4f : 1.0f));
        }
        out[i] = s * envWindow(t, seconds, 0.001f, 0.05f);
    }
    return out;
}

std::vector<float> bell(float midi, float seconds) {
    // two-operator FM with an inharmonic ratio, its brightness fading with the note
    auto out = silence(seconds);
    const float f = noteHz(midi);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        // The modulation depth sets the brightness. It drops from 2.2 to about 0.8 in the first
        // quarter second, leaving nearly a plain sine, while the loudness decay below stretches
        // with the note's length.
        const float index = 2.2f * std::exp(-t / 0.25f);
        const float mod = index * std::sin(kTwoPi * f * 3.5f * t);
        out[i] = std::sin(kTwoPi * f * t + mod) * envAD(t, 0.002f, seconds * 0.32f) *
                 envWindow(t, seconds, 0.001f, 0.08f);
    }
    return out;
}

std::vector<float> chime(float midi, float seconds) {
    auto out = silence(seconds);
    const float f = noteHz(midi);
    const float partials[][3] = {{1.0f, 1.0f, 0.35f}, {2.76f, 0.22f, 0.08f}, {5.4f, 0.06f, 0.03f}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        float s = 0.0f;
        for (const auto& p : partials) {
            // The limit applies to every partial: above about 1296 Hz the third is dropped, above
            // about 2536 Hz the second too.
            if (f * p[0] > 7000.0f) continue;
            // The decay times in the table are for a 0.6 s note and scale with length, so a 1.2 s
            // chime rings twice as long.
            s += p[1] * std::sin(kTwoPi * f * p[0] * t) * envAD(t, 0.004f, p[2] * seconds / 0.6f);
        }
        out[i] = s * envWindow(t, seconds, 0.002f, 0.1f);
    }
    return out;
}

std::vector<float> droplet(float hz, unsigned seed) {
    // a drop's ring rises in pitch as its bubble closes; a faint wet tap under it
    const float length = 0.06f;
    auto out = silence(length);
    // The multiplier spreads neighbouring seeds, such as a loop counter, far apart. Unsigned
    // arithmetic wraps, so any seed is valid.
    Noise noise(seed * 747796405u + 1u);
    Svf lp;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        // Phase is accumulated because the pitch moves, here up to 2.4 times `hz`; multiplying the
        // current frequency by t would sweep too far.
        phase += kTwoPi * hz * (1.0f + 1.4f * t / length) / 44100.0f;
        const float ring = std::sin(phase) * envAD(t, 0.002f, 0.014f);
        const float tap = lp.step(noise.next(), 1500.0f, 0.7f).low * envAD(t, 0.001f, 0.004f);
        out[i] = (ring + 0.8f * tap) * envWindow(t, length, 0.001f, 0.02f);
    }
    return out;
}

std::vector<float> pluck(float midi, float seconds, unsigned seed) {
    // soft plucked string: harmonics that fade faster the higher they are, in exact tune
    auto out = silence(seconds);
    const float f = noteHz(midi);
    Noise jitter(seed * 2654435761u + 17u);
    float phase[8], amp[8], decay[8];
    for (int k = 0; k < 8; ++k) {
        phase[k] = jitter.uniform(0.0f, kTwoPi);
        // Harmonics at 12 kHz or above get level 0 and are skipped below: a 2000 Hz note keeps
        // five. Their phases are still drawn, so the same seed gives the same phases at any pitch.
        amp[k] = (f * static_cast<float>(k + 1) < 12000.0f) ? 1.0f / std::pow(static_cast<float>(k + 1), 1.6f)
                                                            : 0.0f;
        decay[k] = 0.5f / (1.0f + 0.8f * static_cast<float>(k));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        float s = 0.0f;
        for (int k = 0; k < 8; ++k)
            if (amp[k] > 0.0f)
                s += amp[k] * std::exp(-t / decay[k]) *
                     std::sin(kTwoPi * f * static_cast<float>(k + 1) * t + phase[k]);
        // The random phases mean the sum seldom starts at zero, so the 4 ms fade-in is what
        // prevents a click.
        out[i] = s * envWindow(t, seconds, 0.004f, 0.06f);
    }
    return out;
}

std::vector<float> softBass(float midi, float seconds) {
    auto out = silence(seconds);
    const float f = noteHz(midi);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        const float s =
            std::sin(kTwoPi * f * t) + 0.25f * std::sin(2.0f * kTwoPi * f * t) * std::exp(-t / 0.15f);
        // The level sinks towards 0.35 rather than to silence, so a long bass note holds until the
        // window closes it. The octave above fades sooner, leaving a rounder tone.
        out[i] = s * (0.35f + 0.65f * std::exp(-t / 0.3f)) * envWindow(t, seconds, 0.008f, 0.06f);
    }
    return out;
}

std::vector<float> kick() {
    auto out = silence(0.22f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        // The pitch drops from 118 Hz towards 48 Hz, reaching about 74 Hz after 30 ms; that quick
        // fall makes the thump.
        const float hz = 48.0f + 70.0f * std::exp(-t / 0.03f);
        phase += kTwoPi * hz / 44100.0f;
        out[i] = std::sin(phase) * envAD(t, 0.002f, 0.07f) * envWindow(t, 0.22f, 0.001f, 0.04f);
    }
    return out;
}

std::vector<float> shaker(unsigned seed) {
    auto out = silence(0.07f);
    Noise noise(seed + 99u);
    Svf hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        out[i] = hp.step(noise.next(), 7000.0f, 0.8f).high * envAD(t, 0.004f, 0.018f) *
                 envWindow(t, 0.07f, 0.001f, 0.02f);
    }
    return out;
}

// A noise burst in a band around 1800 Hz. Callers pass different seeds for neighbouring hits so
// they don't sound like exact copies.
std::vector<float> snap(unsigned seed) {
    auto out = silence(0.16f);
    Noise noise(seed + 7u);
    Svf bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        out[i] = bp.step(noise.next(), 1800.0f, 1.2f).band * envAD(t, 0.002f, 0.035f) *
                 envWindow(t, 0.16f, 0.001f, 0.04f);
    }
    return out;
}

std::vector<float> bubblePop(float startHz, float endHz, float seconds) {
    auto out = silence(seconds);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / 44100.0f;
        const float x = t / seconds;
        // The glide is quick at first and levels off: x * (2 - x) is 0.75 halfway, so a pop from
        // 380 to 1150 Hz is already at 957.5 Hz. An end below the start gives a falling pop.
        phase += kTwoPi * (startHz + (endHz - startHz) * x * (2.0f - x)) / 44100.0f;
        out[i] = std::sin(phase) * envWindow(t, seconds, 0.004f, seconds * 0.6f);
    }
    return out;
}

}  // namespace sound
