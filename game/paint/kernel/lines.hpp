// Lines of stamps between two stroke points: a Bresenham walk between the truncated end points that
// stamps every (brushSize / 2 + 1)-th point, the first at index brushSize / 2 (the start has index 0).
// Each returns the number of canvas pixels its stamps covered (overlaps counted per stamp).
#pragma once

#include "game/paint/kernel/stamps.hpp"

namespace varnique::paint {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

std::int64_t drawLine(const Canvas& canvas, const BrushSettings& brush, const Lock& lock, Point start,
                      Point end);
std::int64_t drawLineWithBrush(const Canvas& canvas, const BrushSettings& brush, const CustomBrush& custom,
                               Point start, Point end);
std::int64_t drawLineWithPattern(const Canvas& canvas, const BrushSettings& brush, const Pattern& pattern,
                                 const Lock& lock, Point start, Point end);

// The stamp points of such a walk, without stamping: f(x, y) for each; returns their number.
// A NaN end point walks nothing; coordinates beyond the int range are limited to it.
template <class F>
std::int64_t walkLine(Point start, Point end, int brushSize, F&& f);

}  // namespace varnique::paint

#include "game/paint/kernel/line_walk.hpp"
