/*
 * Places a touch area's rectangle in the world and tests it against points and other quads.
 * localRect picks the rectangle and areaMatrix the transform; worldCorners and containsWorldPoint
 * both build on these two, so presses and overlaps agree on the shape. quadsOverlap looks for an
 * axis that separates two quads.
 */
#include "engine/physics/touch_area.hpp"

#include <cmath>
#include <limits>

#include "engine/core/object.hpp"
#include "engine/physics/area_shape.hpp"

namespace eng::phys {

Rect TouchArea::localRect() const {
    // Both sides must be positive; otherwise the widget's rectangle is taken as it is, without
    // adding center.
    if (size.x > 0 && size.y > 0) return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (const AreaShape* shape = object().getComponent<AreaShape>()) return shape->areaRect();
    return {center.x, center.y, 0, 0};
}

Affine2 TouchArea::areaMatrix() const {
    Affine2 m = object().worldMatrix();
    if (!upright) return m;
    // The lengths of the matrix's two axes keep the scale: a = 0, b = 2 becomes 2, 0.
    return {std::hypot(m.a, m.b), 0, 0, std::hypot(m.c, m.d), m.tx, m.ty};
}

std::array<Vec2, 4> TouchArea::worldCorners() const {
    Rect r = localRect();
    Affine2 m = areaMatrix();
    return {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
            m.apply({r.x, r.y + r.h})};
}

bool TouchArea::containsWorldPoint(Vec2 p) const {
    Rect r = localRect();
    if (r.w <= 0 || r.h <= 0) return false;
    Vec2 q = areaMatrix().inverse().apply(p);
    return q.x >= r.x && q.x <= r.x + r.w && q.y >= r.y && q.y <= r.y + r.h;
}

namespace {
void project(const std::array<Vec2, 4>& q, Vec2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = -lo;
    for (Vec2 p : q) {
        float d = p.x * axis.x + p.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}
bool separated(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b,
               const std::array<Vec2, 4>& edgesOf) {
    for (std::size_t i = 0; i < 4; ++i) {
        Vec2 e = edgesOf[(i + 1) % 4] - edgesOf[i];
        Vec2 axis{-e.y, e.x};
        // On a zero axis everything projects to 0, which would pass for a gap below.
        if (axis.x == 0 && axis.y == 0) continue;
        float alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        if (ahi <= blo || bhi <= alo) return true;
    }
    return false;
}
}  // namespace

bool quadsOverlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    // The gap between two convex quads may show on the edge normals of just one of them, so both
    // sets are tried.
    return !separated(a, b, a) && !separated(a, b, b);
}

}  // namespace eng::phys
