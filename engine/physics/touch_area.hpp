#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng::phys {

// A rectangle on an object that fingers can press and that other areas can overlap. It follows
// the object's transform; with a zero size it takes the rectangle of the object's widget.
class TouchArea : public ComponentOf<TouchArea> {
  public:
    Vec2 size;    // design units; zero: the widget's rectangle
    Vec2 center;  // offset of the rectangle's centre in the object's local space
    // Overlaps are reported for a pair when at least one side asks for them (the washing tools).
    bool reportOverlaps = false;
    // Stays square to the screen whatever the object's rotation (the nails of a tilted finger),
    // so that neighbouring areas can split the space between them exactly.
    bool upright = false;

    // The rectangle in the object's local space.
    Rect localRect() const;
    // The object's world transform, less its rotation when the area stays upright.
    Affine2 areaMatrix() const;
    // Its corners in world space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> worldCorners() const;
    bool containsWorldPoint(Vec2 p) const;
};

// Whether two convex quads (corners in order) share any area; touching edges do not count.
bool quadsOverlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b);

}  // namespace eng::phys
