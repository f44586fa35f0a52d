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

// The clip at half rate as Ogg Vorbis (variable rate at kVorbisQuality), which the game's reader
// decodes too. Its headers weigh about 4 kB, so it pays off for the longer sounds: a tune is about a
// quarter of its ADPCM copy. The same clip always gives the same bytes.
inline constexpr float kVorbisQuality = 0.3f;
std::vector<std::uint8_t> encodeVorbis(const Clip& clip);

// The browser's copy of a clip in `dir` (its path + ".wav" or ".ogg"): the Ogg Vorbis file where it
// is smaller than the ADPCM WAV and, read back, within 0.3 dB as loud as the clip; else the WAV.
// The other is removed. False when it cannot be written.
bool writeCompactCopy(const Clip& clip, const std::string& dir);

// The IMA ADPCM blocks of 16-bit samples (one vector a channel, all as long), `blockAlign` bytes
// each, the last one shortened to what it holds; every nibble is the one whose decoded sample comes
// nearest, looking one sample ahead.
std::vector<std::uint8_t> encodeIma(const std::vector<std::vector<std::int16_t>>& channels, int blockAlign);

}  // namespace sound
