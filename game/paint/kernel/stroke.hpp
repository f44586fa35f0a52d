// Strokes composited once: every dab of a stroke blends the paint over the picture as it was when the
// stroke began, so however often its dabs and lines overlap, a pixel takes the brush's blend a single
// time and one stroke lays one even coat whatever the finger's speed. A second stroke blends over the
// first and deepens the colour.
#pragma once

#include <span>

#include "game/paint/kernel/lines.hpp"

namespace varnique::paint {

// The circle dab (same disc, clipping, lock test and blend as drawCircle) with each pixel blended from
// its value in `base`, the canvas as the stroke began, instead of its current value. A base shorter than
// the canvas's buffer paints nothing. Returns the clipped disc's pixel count.
std::int64_t drawCircleOver(const Canvas& canvas, std::span<const Byte> base, const BrushSettings& brush,
                            const Lock& lock, int x, int y);
// drawLine's walk stamping drawCircleOver.
std::int64_t drawLineOver(const Canvas& canvas, std::span<const Byte> base, const BrushSettings& brush,
                          const Lock& lock, Point start, Point end);

}  // namespace varnique::paint
