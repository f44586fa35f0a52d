// Glue between the reference engine's fields and the kernel's views, and canvas builders for the tests.
#pragma once

#include <array>
#include <random>

#include "game/paint/kernel/canvas.hpp"
#include "game/paint/kernel/decode.hpp"
#include "game/paint/kernel/lines.hpp"
#include "game/paint/kernel/regions.hpp"
#include "game/paint/kernel/stamps.hpp"
#include "game/paint/kernel/stroke.hpp"
#include "reference.hpp"

namespace painttest {

namespace paint = varnique::paint;

using Px = std::array<std::uint8_t, 4>;

// Only `pixels` and the size are set up. The lock, mask and stroke-base buffers stay empty and the
// brush keeps the struct's defaults (size 24, additive, strength 0.5), so a test that needs others
// sets them afterwards.
inline ref::Engine blankEngine(int w, int h, Px fill = {255, 255, 255, 255}) {
    ref::Engine e;
    e.texWidth = w;
    e.texHeight = h;
    e.pixels.resize(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < e.pixels.size(); ++i) e.pixels[i] = fill[i % 4];
    return e;
}

// Rows follow one another, four bytes a pixel: at width 40, pixel (2, 1) begins at byte (1 * 40 +
// 2) * 4 = 168. The coordinates are not checked, so they must lie on the canvas.
inline Px at(const ref::Bytes& b, int w, int x, int y) {
    const std::size_t i = (std::size_t(y) * w + x) * 4;
    return {b[i], b[i + 1], b[i + 2], b[i + 3]};
}
inline Px at(const ref::Engine& e, int x, int y) {
    return at(e.pixels, e.texWidth, x, y);
}
inline void put(ref::Engine& e, int x, int y, Px p) {
    const std::size_t i = (std::size_t(y) * e.texWidth + x) * 4;
    for (int k = 0; k < 4; ++k) e.pixels[i + k] = p[k];
}
// A blank engine has no mask bytes; the caller sizes `maskPixels` to the canvas before using this.
inline void putMask(ref::Engine& e, int x, int y, Px p) {
    const std::size_t i = (std::size_t(y) * e.texWidth + x) * 4;
    for (int k = 0; k < 4; ++k) e.maskPixels[i + k] = p[k];
}
// Reads the first of the pixel's four bytes: the one the reference's dabs compare with 1 and its
// region walks set.
inline std::uint8_t lockAt(const ref::Engine& e, int x, int y) {
    return e.lockMaskPixels[(std::size_t(y) * e.texWidth + x) * 4];
}

inline paint::Color color(const std::uint8_t (&c)[4]) {
    return {c[0], c[1], c[2], c[3]};
}
inline void setPaint(ref::Engine& e, Px p) {
    for (int k = 0; k < 4; ++k) e.paintColor[k] = p[k];
}

// The engine is not const here because the kernel paints through the result into `e.pixels`.
inline paint::Canvas canvasOf(ref::Engine& e) {
    return {e.pixels, e.texWidth, e.texHeight};
}
// The values are matched by position, here and in the builders below, so their order has to follow
// the kernel's types.
inline paint::BrushSettings brushOf(const ref::Engine& e) {
    return {e.brushSize, color(e.paintColor), e.useAdditiveColors, e.brushAlphaStrength,
            e.useCustomBrushAlpha};
}
// With `useLockArea` off the mask may be empty, as it is on a blank engine.
inline paint::Lock lockOf(const ref::Engine& e) {
    return {e.useLockArea, e.lockMaskPixels};
}
inline paint::Pattern patternOf(const ref::Engine& e) {
    return {e.patternBrushBytes, e.customPatternWidth, e.customPatternHeight};
}
// The half width and the two differences are passed as stored, not worked out here.
// `readCustomBrush` must therefore have run after the canvas got its final size.
inline paint::CustomBrush customOf(const ref::Engine& e) {
    return {e.customBrushBytes,
            e.customBrushWidth,
            e.customBrushHeight,
            e.customBrushWidthHalf,
            e.texWidthMinusCustomBrushWidth,
            e.texHeightMinusCustomBrushHeight};
}
inline paint::RegionSettings regionOf(const ref::Engine& e) {
    return {color(e.paintColor), e.paintThreshold, e.canDrawOnBlack};
}

// The kernel's operations on an engine's buffers, with its fields.
inline std::int64_t kCircle(ref::Engine& e, int x, int y) {
    return paint::drawCircle(canvasOf(e), brushOf(e), lockOf(e), x, y);
}
// The blend starts from `e.strokeBase`, which has to be a copy of the canvas from before the
// stroke. With a shorter base nothing is painted and the result is 0.
inline std::int64_t kCircleOver(ref::Engine& e, int x, int y) {
    return paint::drawCircleOver(canvasOf(e), e.strokeBase, brushOf(e), lockOf(e), x, y);
}
inline std::int64_t kLineOver(ref::Engine& e, paint::Point a, paint::Point b) {
    return paint::drawLineOver(canvasOf(e), e.strokeBase, brushOf(e), lockOf(e), a, b);
}
inline std::int64_t kPattern(ref::Engine& e, int x, int y) {
    return paint::drawPatternCircle(canvasOf(e), brushOf(e), patternOf(e), lockOf(e), x, y);
}
inline std::int64_t kBrush(ref::Engine& e, int x, int y) {
    return paint::drawCustomBrush(canvasOf(e), brushOf(e), customOf(e), x, y);
}
inline std::int64_t kRegion(paint::Region op, ref::Engine& e, int x, int y) {
    const paint::RegionBuffers buffers{canvasOf(e), e.maskPixels, e.lockMaskPixels};
    return paint::runRegion(op, buffers, regionOf(e), x, y);
}

// The reference's operation of the same name.
inline void rRegion(paint::Region op, ref::Engine& e, int x, int y) {
    using paint::Region;
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a region added without a counterpart here.
    switch (op) {
        case Region::FloodFill:
            return e.floodFill(x, y);
        case Region::FloodFillWithTreshold:
            return e.floodFillWithTreshold(x, y);
        case Region::FloodFillMaskOnly:
            return e.floodFillMaskOnly(x, y);
        case Region::FloodFillMaskOnlyWithThreshold:
            return e.floodFillMaskOnlyWithThreshold(x, y);
        case Region::LockAreaFill:
            return e.lockAreaFill(x, y);
        case Region::LockAreaFillMaskOnly:
            return e.lockAreaFillMaskOnly(x, y);
        case Region::LockMaskFillWithThreshold:
            return e.lockMaskFillWithThreshold(x, y);
        case Region::LockAreaFillWithThresholdMaskOnly:
            return e.lockAreaFillWithThresholdMaskOnly(x, y);
    }
}

// Nothing derives this list from the enum: a new region is added by hand, here, in `rRegion` and
// in the two predicates below.
inline constexpr paint::Region kAllRegions[] = {
    paint::Region::FloodFill,
    paint::Region::FloodFillWithTreshold,
    paint::Region::FloodFillMaskOnly,
    paint::Region::FloodFillMaskOnlyWithThreshold,
    paint::Region::LockAreaFill,
    paint::Region::LockAreaFillMaskOnly,
    paint::Region::LockMaskFillWithThreshold,
    paint::Region::LockAreaFillWithThresholdMaskOnly,
};

// These regions compare `maskPixels` instead of the canvas, as variants 2, 3, 5 and 7 do in the
// reference's `walk`, so the mask has to be full size before they run.
inline bool isMaskRegion(paint::Region op) {
    return op == paint::Region::FloodFillMaskOnly || op == paint::Region::FloodFillMaskOnlyWithThreshold ||
           op == paint::Region::LockAreaFillMaskOnly ||
           op == paint::Region::LockAreaFillWithThresholdMaskOnly;
}
// These regions write the paint colour to the canvas; the others only mark the lock mask. The two
// predicates overlap: `FloodFillMaskOnly` satisfies both.
inline bool isFillRegion(paint::Region op) {
    return op == paint::Region::FloodFill || op == paint::Region::FloodFillWithTreshold ||
           op == paint::Region::FloodFillMaskOnly || op == paint::Region::FloodFillMaskOnlyWithThreshold;
}

// Pixels that differ between two buffers of the same canvas.
inline int changed(const ref::Bytes& a, const ref::Bytes& b) {
    int n = 0;
    // `b` must be at least as long as `a`. Adding 3 to `i`, rather than taking 3 from the unsigned
    // size, keeps an empty buffer from wrapping around to a huge bound.
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++n;
    }
    return n;
}

}  // namespace painttest
