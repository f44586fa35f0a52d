#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace sound {

inline constexpr int kRate = 44100;

// One sound: float samples per channel; a loop is rendered circularly, so its last sample leads into its
// first.
struct Clip {
    std::string path;  // resource path without extension, e.g. "Sounds/popup"
    std::vector<std::vector<float>> channels;
    bool loop = false;

    std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

Clip makeClip(std::string path, std::size_t frames, int channels, bool loop);

// Adds a mono signal that starts at `start`; a loop wraps what runs past its end onto its beginning.
void mixInto(Clip& clip, const std::vector<float>& signal, long start, float gain, float pan = 0.0f);

// Scales the clip so that its loudest sample sits at the given level (0.5 is -6 dBFS).
void normalize(Clip& clip, float peak);

// Scales the clip by a gain in decibels.
void gainDb(Clip& clip, float db);

// How loud the clip sounds, in dB of full scale after the ear's weighting (a shelf that lifts the
// highs, a high-pass under 40 Hz), over windows of 100 ms: the loudest window of a one-shot, the
// mean of the sounding windows of a loop or a tune. tests/assets/sound_measures.py measures alike.
float loudness(const Clip& clip);

// A gentle low-pass over the whole clip (a loop wraps around), for sounds that must not be shrill.
void soften(Clip& clip, float cutoffHz);

// What is wrong with a finished clip (clipping, a jump at the loop seam, a click at an end), or empty.
std::string problems(const Clip& clip, double minSeconds, double maxSeconds);

bool writeWav(const Clip& clip, const std::string& file);

}  // namespace sound
