// The three stamps: circle brush, pattern brush and custom brush, at one canvas pixel. Each returns the
// number of canvas pixels its footprint covered (after clipping, before the lock and alpha tests).
#pragma once

#include "game/paint/kernel/canvas.hpp"
#include "game/paint/kernel/decode.hpp"

namespace varnique::paint {

// How the stamps paint (the painting engine's fields of the same names).
struct BrushSettings {
    int brushSize = 24;  // radius in canvas pixels; <= 0 paints nothing
    Color paintColor{255, 0, 0, 255};
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    bool useCustomBrushAlpha = true;
};

// The area lock read by the circle and pattern dabs: with `useLockArea` a pixel is painted only where the
// first byte of its entry in `lockMaskPixels` is 1 (a buffer shorter than the canvas's has no such entry).
struct Lock {
    bool useLockArea = false;
    std::span<const Byte> lockMaskPixels;
};

std::int64_t drawCircle(const Canvas& canvas, const BrushSettings& brush, const Lock& lock, int x, int y);
// Pattern pixels tiled to the canvas; with useAdditiveColors set no pixel changes. Needs a decoded
// pattern (positive width, at least one pixel of bytes).
std::int64_t drawPatternCircle(const Canvas& canvas, const BrushSettings& brush, const Pattern& pattern,
                               const Lock& lock, int x, int y);
// The brush image shifted to stay on the canvas (its corner row never above 1); brush pixels with
// alpha 0 are skipped; no lock test. Needs a decoded brush.
std::int64_t drawCustomBrush(const Canvas& canvas, const BrushSettings& brush, const CustomBrush& custom,
                             int px, int py);

}  // namespace varnique::paint
