// The eight region operations on the 4-connected region around a seed pixel: fills paint it with the
// paint colour, locks mark it in the lock buffer. The reached region is the seed's 4-connected region of
// matching pixels when the seed has a matching neighbour, and nothing otherwise (a region of one pixel
// is neither painted nor marked). Every variant but FloodFill, once its start test has passed, makes the
// lock buffer a zeroed width x height x 4 buffer and sets the first byte of each reached pixel's entry
// to 1. Each returns the number of pixels reached.
#pragma once

#include "game/paint/kernel/canvas.hpp"

namespace varnique::paint {

enum class Region {
    FloodFill,                       // exact, on the canvas; no marks
    FloodFillWithTreshold,           // tolerance, on the canvas
    FloodFillMaskOnly,               // exact, region from the mask, paints the canvas
    FloodFillMaskOnlyWithThreshold,  // tolerance, region from the mask, paints the canvas
    LockAreaFill,                    // lock, exact (seed or paint colour per channel), on the canvas
    LockAreaFillMaskOnly,            // lock, exact (seed or paint colour per channel), on the mask
    LockMaskFillWithThreshold,       // lock, tolerance (to seed or paint colour per channel), on the canvas
    LockAreaFillWithThresholdMaskOnly,  // lock, tolerance to the seed, on the mask
};

struct RegionSettings {
    Color paintColor{255, 0, 0, 255};
    Byte paintThreshold = 128;  // the tolerance per channel; a difference equal to it still matches
    bool canDrawOnBlack = true;
};

// The buffers of a region operation. `maskPixels` shorter than the canvas's size means no decoded mask:
// the mask variants then do nothing.
struct RegionBuffers {
    Canvas canvas;
    std::span<const Byte> maskPixels;
    Buffer& lockMaskPixels;
};

std::int64_t runRegion(Region op, const RegionBuffers& buffers, const RegionSettings& settings, int x, int y);

// The variants the tool and the stroke's lock choose by the flags.
Region fillVariant(bool useThreshold, bool useMaskLayerOnly);
Region lockVariant(bool useThreshold, bool useMaskLayerOnly);

}  // namespace varnique::paint
