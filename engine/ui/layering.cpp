/*
 * Computes what panels hand down to their subtrees, and the mapping from world to screen pixels.
 * screenContext() starts the chain and enterPanel() derives a context for each nested panel,
 * leaving the outer one untouched for its siblings.
 */
#include "engine/ui/layering.hpp"

#include <algorithm>

#include "engine/core/camera.hpp"
#include "engine/core/world.hpp"

namespace eng::ui {

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that don't overlap give zero width or height, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect boundsOf(Rect r, const Affine2& m) {
    auto c = Quad::cornersOf(r, m);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

LayerContext enterPanel(const LayerContext& outer, const Panel& panel, const Affine2& toTarget,
                        int& panelCount) {
    LayerContext c = outer;
    c.panelDepth = panel.depth;
    // Counted up before use, so from a count of 0 the first panel gets order 1.
    c.panelOrder = ++panelCount;
    c.alpha *= panel.alpha;
    if (panel.clipping) {
        Rect r = boundsOf(panel.clipRegion(), toTarget);
        // Nested clips can only shrink; a panel that doesn't clip passes the outer clip on.
        c.clip = outer.clipped ? intersect(outer.clip, r) : r;
        c.clipped = true;
        c.wholeOnly = outer.wholeOnly || panel.touchWholeOnly;
    }
    return c;
}

Affine2 worldToScreen(World& world) {
    float w = float(world.screenWidth()), h = float(world.screenHeight());
    Camera* cam = mainCamera(world);
    Vec2 c = cam ? cam->object().worldPosition().xy() : Vec2{};
    float k = viewOf(world).pixelsPerUnit;
    // With k 2, an 800 pixel wide screen and the camera at x 100, the shift is 400 - 200 = 200, so
    // x 100 lands on 400.
    return {k, 0, 0, k, w * 0.5f - c.x * k, h * 0.5f - c.y * k};
}

LayerContext screenContext(World& world) {
    LayerContext c;
    const View v = viewOf(world);
    // Nothing shows or takes touches outside the band of a letterboxed screen.
    if (v.letterboxed) {
        c.clipped = true;
        c.clip = v.pixels;
    }
    return c;
}

}  // namespace eng::ui
