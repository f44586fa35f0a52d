#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "clip.hpp"

namespace sound {

// The browser's copy of a sound, about an eighth of the desktop's 16-bit file: half the sample rate
// (every sound keeps its energy under 8 kHz, so little is lost below the new 11 kHz limit) and four
// bits a sample in IMA ADPCM blocks, which the game's own WAV reader decodes.
inline constexpr int kCompactRate = kRate / 2;

// The clip low-passed under the half rate's limit and every other sample kept; a loop is filtered
// around its seam.
std::vector<std::vector<float>> halfRate(const Clip& clip);

// The clip at half rate as an IMA ADPCM WAV file (format 0x11, with the fact chunk giving its length).
bool writeCompactWav(const Clip& clip, const std::string& file);

// The IMA ADPCM blocks of 16-bit samples (one vector a channel, all as long), `blockAlign` bytes
// each, the last one shortened to what it holds; every nibble is the one whose decoded sample comes
// nearest, looking one sample ahead.
std::vector<std::uint8_t> encodeIma(const std::vector<std::vector<std::int16_t>>& channels, int blockAlign);

}  // namespace sound
