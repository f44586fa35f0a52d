/*
 * Draws a stroke segment by passing each stamp point of walkLine to a dab or custom brush and
 * summing the returned pixel counts.
 */
#include "game/paint/kernel/lines.hpp"

#include "game/paint/kernel/dab.hpp"

namespace varnique::paint {

std::int64_t drawLine(const Canvas& canvas, const BrushSettings& brush, const Lock& lock, Point start,
                      Point end) {
    // Built once before the walk, so the disc table and checks are not repeated per stamp.
    const detail::CircleDab dab(canvas, brush, lock);
    std::int64_t pixels = 0;
    walkLine(start, end, brush.brushSize, [&](int x, int y) { pixels += dab.at(x, y); });
    return pixels;
}

std::int64_t drawLineWithBrush(const Canvas& canvas, const BrushSettings& brush, const CustomBrush& custom,
                               Point start, Point end) {
    std::int64_t pixels = 0;
    // brushSize sets just the spacing here, the image its own extent: size 10 stamps at points 5,
    // 11, 17.
    walkLine(start, end, brush.brushSize,
             [&](int x, int y) { pixels += drawCustomBrush(canvas, brush, custom, x, y); });
    return pixels;
}

std::int64_t drawLineWithPattern(const Canvas& canvas, const BrushSettings& brush, const Pattern& pattern,
                                 const Lock& lock, Point start, Point end) {
    const detail::PatternDab dab(canvas, brush, pattern, lock);
    std::int64_t pixels = 0;
    walkLine(start, end, brush.brushSize, [&](int x, int y) { pixels += dab.at(x, y); });
    return pixels;
}

}  // namespace varnique::paint
