#pragma once
#include <vector>

// Instrument voices: each renders one note into a mono buffer starting at its first sample.
namespace sound {

std::vector<float> marimba(float midi, float seconds, float brightness = 1.0f);
std::vector<float> bell(float midi, float seconds);
// A soft glass chime: a sine with two quiet bar partials, none above the top a small ear minds.
std::vector<float> chime(float midi, float seconds);
// One drop of water landing: a short rising chirp with a soft tap.
std::vector<float> droplet(float hz, unsigned seed);
std::vector<float> pluck(float midi, float seconds, unsigned seed);
std::vector<float> softBass(float midi, float seconds);
std::vector<float> kick();
std::vector<float> shaker(unsigned seed);
std::vector<float> snap(unsigned seed);
std::vector<float> bubblePop(float startHz, float endHz, float seconds);

}  // namespace sound
