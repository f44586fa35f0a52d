/*
 * Stamps a decoded brush image on the canvas. The stamp is first shifted towards the inside using
 * the limits stored in the CustomBrush, then clipped, then blended in a mode chosen before the
 * loops. Those limits should come from readCustomBrush with this canvas's size, but the clip, not
 * the limits, is what keeps writes in bounds.
 */
#include <algorithm>
#include <cstring>

#include "game/paint/kernel/blend_rows.hpp"
#include "game/paint/kernel/stamps.hpp"

namespace varnique::paint {

std::int64_t drawCustomBrush(const Canvas& canvas, const BrushSettings& brush, const CustomBrush& custom,
                             int px, int py) {
    const std::int64_t w = custom.width, h = custom.height;
    if (!usable(canvas) || w <= 0 || h <= 0 ||
        custom.bytes.size() < bufferSize(custom.width, custom.height)) {
        return 0;
    }
    const std::int64_t texW = canvas.width, texH = canvas.height;
    std::int64_t x0 = std::int64_t(px) - custom.widthHalf;
    std::int64_t y0 = std::int64_t(py) - custom.widthHalf;
    // With a canvas 100 wide and a brush 20 wide, x0 = 85 would end at 105, so it becomes 100 - 20
    // = 80.
    if (x0 < 0) {
        x0 = 0;
    } else if (x0 + w >= texW) {
        x0 = custom.texWidthMinusWidth;
    }
    if (y0 < 1) {
        y0 = 1;
    } else if (y0 + h >= texH) {
        y0 = custom.texHeightMinusHeight;
    }
    // Brush pixels still off the canvas (a brush larger than the canvas, or stale limits) are skipped.
    const std::int64_t c0 = std::max(std::int64_t{0}, -x0), c1 = std::min(w, texW - x0);
    // Example for columns: a brush 150 wide on a canvas 100 wide with x0 = -50 gives c0 = 50 and
    // c1 = 150, so its right 100 columns are drawn.
    const std::int64_t r0 = std::max(std::int64_t{0}, -y0), r1 = std::min(h, texH - y0);
    if (c0 >= c1 || r0 >= r1) return 0;

    enum class Mode { Replace, PaintAlpha, BrushAlpha } mode = Mode::Replace;
    float t = 0.0f;
    if (brush.useAdditiveColors) {
        if (brush.useCustomBrushAlpha) {
            mode = Mode::BrushAlpha;
        } else {
            mode = Mode::PaintAlpha;
            // This factor is the same for the whole stamp, unlike BrushAlpha, where it is worked
            // out from each brush pixel's alpha.
            t = detail::clamp01(brush.brushAlphaStrength * (float(brush.paintColor.a) / 255.0f));
        }
    }
    const float strength = brush.brushAlphaStrength;
    for (std::int64_t r = r0; r < r1; ++r) {
        const Byte* src = custom.bytes.data() + (r * w + c0) * 4;
        Byte* dst = canvas.pixels.data() + ((y0 + r) * texW + x0 + c0) * 4;
        for (std::int64_t c = c0; c < c1; ++c, src += 4, dst += 4) {
            // Fully transparent brush pixels leave the canvas as it is in all three modes.
            if (src[3] == 0) continue;
            switch (mode) {
                case Mode::Replace:
                    std::memcpy(dst, src, 4);
                    break;
                case Mode::PaintAlpha:
                    for (int k = 0; k < 4; ++k) dst[k] = detail::rows::lerp(dst[k], src[k], t);
                    break;
                case Mode::BrushAlpha: {
                    const float f = detail::clamp01(float(src[3]) * strength);
                    for (int k = 0; k < 4; ++k) dst[k] = detail::rows::lerp(dst[k], src[k], f);
                    break;
                }
            }
        }
    }
    // Counts the clipped rectangle, including the transparent pixels that were skipped.
    return (r1 - r0) * (c1 - c0);
}

}  // namespace varnique::paint
