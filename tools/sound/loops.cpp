/*
 * Builds the washing loops as mono clips marked to repeat, each from noise, short pops or both
 * laid over a buffer of two or three seconds. The steady sounds read a noise table exactly as long
 * as the clip and shape it inside circular() with filters driven by a periodic phase. That phase
 * must complete a whole number of cycles in the clip, or the strokes would jump at the seam. Pops,
 * drops and puffs are then mixed on top. Seeds are fixed constants, and main.cpp levels the
 * results before writing them.
 */
#include "clips.hpp"
#include "dsp.hpp"
#include "voices.hpp"

namespace sound {
namespace {

std::size_t frames(float seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// A noise source that repeats every n samples, so filtered noise can loop.
std::vector<float> noiseTable(std::size_t n, unsigned seed) {
    // Drawn up front so that a filter pass returning to index 0 reads the same samples again;
    // calling next() inside the filter callback would give new noise instead.
    Noise noise(seed);
    std::vector<float> out(n);
    for (auto& v : out) v = noise.next();
    return out;
}

// Smooth bump 0..1..0 of a periodic phase, raised to a power for sharper strokes.
float pulse(double phase, float power) {
    // The whole part is dropped in double before narrowing, leaving a phase in 0..1. Whole phases
    // give 0 and half phases give 1: a phase of 1.25 gives 0.5, or 0.25 once squared.
    const float s = 0.5f - 0.5f * std::cos(kTwoPi * static_cast<float>(phase - std::floor(phase)));
    return std::pow(s, power);
}

// Scatters pops at random starts over the whole clip. `rise` is the ratio of end to start pitch,
// so 500 Hz with 1.9 ends at 950 Hz. The draws share one generator: adding or reordering one
// changes the pops that follow.
void scatter(Clip& c, int count, unsigned seed, float loHz, float hiHz, float rise, float minLen,
             float maxLen, float gain) {
    Noise r(seed);
    for (int i = 0; i < count; ++i) {
        const float hz = r.uniform(loHz, hiHz);
        const float len = r.uniform(minLen, maxLen);
        const long start = static_cast<long>(r.uniform(0.0f, static_cast<float>(c.frames())));
        mixInto(c, bubblePop(hz, hz * rise, len), start, gain * r.uniform(0.4f, 1.0f));
    }
}

Clip soap() {
    const std::size_t n = frames(2.0f);
    Clip c = makeClip("Sounds/soap_loop", n, 1, true);
    const auto white = noiseTable(n, 11u);
    Svf lp;
    mixInto(c,
            circular(n,
                     [&](std::size_t i) {
                         const double ph =
                             static_cast<double>(i) / static_cast<double>(n) * 4.0;  // four squishes a loop
                         // Cutoff and level move together: 500 Hz at level 0.15 between squishes,
                         // 1000 Hz at 1.15 on each peak (ph = 0.5, 1.5 and so on).
                         return lp.step(white[i], 500.0f + 500.0f * pulse(ph, 1.0f), 2.5f).low *
                                (0.15f + pulse(ph, 2.0f));
                     }),
            0, 0.5f);
    scatter(c, 26, 5u, 320.0f, 900.0f, 1.9f, 0.04f, 0.11f, 0.45f);
    return c;
}

Clip shower() {
    // water, not hiss: a soft rush that swells like falling water, and many drops ringing on a hand
    const std::size_t n = frames(3.0f);
    Clip c = makeClip("Sounds/shower_loop", n, 1, true);
    const auto white = noiseTable(n, 23u);
    const auto wobble = noiseTable(n, 29u);
    Svf rush, slow, gurgle;
    mixInto(c,
            circular(n,
                     [&](std::size_t i) {
                         const double ph = static_cast<double>(i) / static_cast<double>(n) * 6.0;
                         // Noise filtered down to 3 Hz comes out very faint, hence the factor of
                         // 40. The clamp below then holds the gain on the rush between 0.7 and
                         // 1.0.
                         const float swell = 0.5f + 0.5f * slow.step(wobble[i], 3.0f, 0.7f).low * 40.0f;
                         const float body = rush.step(white[i], 700.0f + 250.0f * pulse(ph, 1.0f), 0.6f).low;
                         const float wet = gurgle.step(white[i], 1400.0f, 2.0f).band;
                         return body * (0.7f + 0.3f * std::fmin(1.0f, std::fmax(0.0f, swell))) + 0.25f * wet;
                     }),
            0, 0.6f);
    Noise r(9u);
    for (int i = 0; i < 150; ++i) {
        const float hz = r.uniform(700.0f, 2200.0f);
        const long start = static_cast<long>(r.uniform(0.0f, static_cast<float>(n)));
        mixInto(c, droplet(hz, static_cast<unsigned>(i)), start, r.uniform(0.08f, 0.22f));
    }
    // Softening comes after the drops are mixed in, so it acts on them as well: one starting at
    // 2200 Hz chirps up to nearly 5300 Hz.
    soften(c, 5000.0f);
    return c;
}

Clip towel() {
    const std::size_t n = frames(2.0f);
    Clip c = makeClip("Sounds/towel_loop", n, 1, true);
    const auto white = noiseTable(n, 31u);
    Svf bp;
    mixInto(c,
            circular(n,
                     [&](std::size_t i) {
                         const double ph = static_cast<double>(i) / static_cast<double>(n) *
                                           4.0;  // to and fro, four strokes a loop
                         // A sawtooth that sweeps the band from 900 to 2400 Hz and then snaps
                         // back. The snap falls on whole phases, where pulse() is 0 and the level
                         // only 0.08, so it is hardly heard.
                         const float within = static_cast<float>(ph - std::floor(ph));
                         return bp.step(white[i], 900.0f + 1500.0f * within, 0.9f).band *
                                (0.08f + pulse(ph, 1.5f));
                     }),
            0, 1.0f);
    soften(c, 7000.0f);
    return c;
}

Clip cream() {
    const std::size_t n = frames(2.0f);
    Clip c = makeClip("Sounds/cream_loop", n, 1, true);
    const auto white = noiseTable(n, 47u);
    Svf lp;
    mixInto(c,
            circular(n,
                     [&](std::size_t i) {
                         const double ph =
                             static_cast<double>(i) / static_cast<double>(n) * 2.0;  // two slow rubs a loop
                         return lp.step(white[i], 260.0f + 600.0f * pulse(ph, 1.0f), 5.0f).low *
                                (0.1f + pulse(ph, 1.2f));
                     }),
            0, 1.0f);
    // These pops fall in pitch, from 240 to 140 Hz. They sit on either side of the rubs' peaks,
    // which come at 0.5 s and 1.5 s.
    for (float at : {0.35f, 0.62f, 1.35f, 1.7f})
        mixInto(c, bubblePop(240.0f, 140.0f, 0.12f), static_cast<long>(at * kRate), 0.35f);
    return c;
}

// Needs no circular(): each puff fades to nothing within 0.3 s, and the last, starting at 1.52 s,
// ends at 1.82 s, before the two-second seam. A later or longer puff would have to respect that.
Clip powder() {
    const std::size_t n = frames(2.0f);
    Clip c = makeClip("Sounds/powder_loop", n, 1, true);
    const float puffs[] = {0.0f, 0.38f, 0.8f, 1.1f, 1.52f};
    for (int k = 0; k < 5; ++k) {
        // A new generator and filter for each puff, so the puffs differ and none inherits the
        // filter state of the one before.
        Noise noise(61u + static_cast<unsigned>(k));
        Svf lp;
        auto puff = silence(0.3f);
        for (std::size_t i = 0; i < puff.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The cutoff falls from 1400 Hz to 800 Hz over the puff. It would reach zero at 0.7 s,
            // which limits how long a puff can be made with this slope.
            puff[i] = lp.step(noise.next(), 1400.0f - 2000.0f * t, 0.7f).low * envAD(t, 0.012f, 0.07f) *
                      envWindow(t, 0.3f, 0.001f, 0.1f);
        }
        mixInto(c, puff, static_cast<long>(puffs[k] * kRate), k % 2 ? 0.7f : 1.0f);
    }
    return c;
}

}  // namespace

std::vector<Clip> loops() {
    return {soap(), shower(), towel(), cream(), powder()};
}

}  // namespace sound
