/*
 * Prepares the blend constants for a paint colour and runs the row operations with them. makeBlend
 * decides once whether the integer form is exact for all four factors, and blendRow follows that
 * flag.
 */
#include <cmath>

#include "game/paint/kernel/blend_rows.hpp"

namespace varnique::paint::detail {

float clamp01(float t) {
    if (!(t > 0.0f)) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return t;
}

Byte lerpByte(Byte old, Byte target, float t) {
    return rows::lerp(old, target, t);
}

ColorBlend makeBlend(Color paint, const float (&t)[4]) {
    ColorBlend b;
    std::memcpy(b.paint, &paint, 4);
    b.dyadic = true;
    for (int c = 0; c < 4; ++c) {
        b.t[c] = t[c];
        // A factor of 0.5 gives k = 128 and keeps the integer form; 0.3 gives 76.8, so the whole
        // blend uses floats and the truncated k is not used by blendRow.
        const float k = t[c] * 256.0f;  // exact: a power of two
        if (k != std::floor(k)) b.dyadic = false;
        b.k[c] = std::uint16_t(k);
    }
    for (int l = 0; l < 8; ++l) {
        b.keep[l] = std::uint16_t(256 - b.k[l & 3]);
        // At most 255 x 256 = 65280, which fits 16 bits; l & 3 repeats the four channels for the
        // second pixel.
        b.add[l] = std::uint16_t(b.paint[l & 3] * b.k[l & 3]);
    }
    return b;
}

ColorBlend circleBlend(Color paint, float strength) {
    const float t = clamp01(strength * (float(paint.a) / 255.0f));
    const float alphaT = paint.a == 255 ? clamp01(strength) : 0.0f;
    const float factors[4] = {t, t, t, alphaT};
    return makeBlend(paint, factors);
}

void blendRowFloat(Byte* row, std::int64_t n, const ColorBlend& b, const Byte* lock) {
    rows::FloatRow{b}(row, n, lock);
}
void blendRowDyadic(Byte* row, std::int64_t n, const ColorBlend& b, const Byte* lock) {
    rows::DyadicRow{b}(row, n, lock);
}
void blendRow(Byte* row, std::int64_t n, const ColorBlend& b, const Byte* lock) {
    if (b.dyadic) {
        blendRowDyadic(row, n, b, lock);
    } else {
        blendRowFloat(row, n, b, lock);
    }
}
void fillRow(Byte* row, std::int64_t n, std::uint32_t word, const Byte* lock) {
    rows::FillRow{word}(row, n, lock);
}

}  // namespace varnique::paint::detail
