// The walk behind the lines (see lines.hpp); 64-bit arithmetic so that no coordinate overflows.
#pragma once

#include <cmath>
#include <cstdint>

namespace varnique::paint {

namespace detail {

// Truncation toward zero, limited to the int range; false for NaN.
inline bool truncate(float v, std::int64_t& out) {
    if (std::isnan(v)) return false;
    if (v >= 2147483647.0f) {
        out = 2147483647;
    } else if (v <= -2147483648.0f) {
        out = -2147483647 - 1;
    } else {
        out = std::int64_t(v);
    }
    return true;
}

}  // namespace detail

template <class F>
std::int64_t walkLine(Point start, Point end, int brushSize, F&& f) {
    std::int64_t x0, y0, x1, y1;
    if (!detail::truncate(start.x, x0) || !detail::truncate(start.y, y0) || !detail::truncate(end.x, x1) ||
        !detail::truncate(end.y, y1)) {
        return 0;
    }
    const std::int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
    std::int64_t err = dx - dy;
    const std::int64_t half = brushSize / 2;
    std::int64_t counter = 0, stamps = 0;
    for (;;) {
        if (++counter > half) {
            f(int(x0), int(y0));
            ++stamps;
            counter = 0;
        }
        const bool last = x0 == x1 && y0 == y1;
        const std::int64_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
        if (last) return stamps;
    }
}

}  // namespace varnique::paint
