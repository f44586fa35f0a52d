// Row operations of the dabs: the additive blend and the replacing fill, with the optional lock test.
// The blend is the float formula old + (paint - old) x t', integer part, in 32-bit float arithmetic.
#pragma once

#include <cstdint>

#include "game/paint/kernel/canvas.hpp"

namespace varnique::paint::detail {

// t limited to 0..1; NaN counts as 0.
float clamp01(float t);
// The integer part of old + (target - old) x t, t already limited to 0..1.
Byte lerpByte(Byte old, Byte target, float t);

// An additive blend toward one colour with a factor per channel.
struct ColorBlend {
    Byte paint[4] = {};
    float t[4] = {};
    // Every factor is k / 256 for an integer k: then the float formula is exactly
    // (old x (256 - k) + paint x k) >> 8 (all its steps are exact in single precision).
    bool dyadic = false;
    std::uint16_t k[4] = {};
    // The integer form's factors for two pixels: 256 - k and paint x k per lane.
    std::uint16_t keep[8] = {};
    std::uint16_t add[8] = {};
};
// The circle brush's blend: t' = strength x (alpha / 255) for R, G and B; the alpha byte blends by the
// same factor only when the paint is opaque, otherwise it stays.
ColorBlend circleBlend(Color paint, float strength);
// Explicit factors (already limited to 0..1).
ColorBlend makeBlend(Color paint, const float (&t)[4]);

// Pixels [0, n) of a row. lock, when not null, points at the lock entries of the same pixels; a pixel is
// painted only where the first byte of its entry is 1.
void blendRow(Byte* row, std::int64_t n, const ColorBlend& blend, const Byte* lock);
void blendRowFloat(Byte* row, std::int64_t n, const ColorBlend& blend, const Byte* lock);
void blendRowDyadic(Byte* row, std::int64_t n, const ColorBlend& blend, const Byte* lock);
void fillRow(Byte* row, std::int64_t n, std::uint32_t word, const Byte* lock);

}  // namespace varnique::paint::detail
