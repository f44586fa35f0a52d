/*
 * Places and scales an object from the view's design size, again on every apply(). freeArea() and
 * apply() both ask current(), where the first alternative with an active object wins, so margins
 * and box come from the same choice.
 */
#include "engine/ui/screen_fit.hpp"

#include <algorithm>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace eng::ui {

const ScreenFit::Alternative* ScreenFit::current() const {
    for (const Alternative& a : alternatives)
        if (const Object* o = a.whileActive.get(); o && o->activeInHierarchy()) return &a;
    return nullptr;
}

Rect ScreenFit::freeArea() const {
    const Vec2 size = viewOf(world()).designSize;
    const Alternative* alt = current();
    const Insets& m = alt ? alt->margins : margins;
    const float w = std::max(0.0f, size.x - m.left - m.right);
    const float h = std::max(0.0f, size.y - m.top - m.bottom);
    return {-size.x / 2 + m.left, -size.y / 2 + m.bottom, w, h};
}

void ScreenFit::apply() {
    const Vec2 screen = viewOf(world()).designSize;
    const Rect area = freeArea();
    const Alternative* alt = current();

    const Vec2 box = alt ? alt->contain : contain;
    const float most = alt ? alt->largest : largest;
    float scale = 1;
    if (cover.x > 0 && cover.y > 0) scale = std::max(screen.x / cover.x, screen.y / cover.y);
    // A box overrides cover: 1200 x 300 in a 900 x 600 area with largest 1 gives min(1, 0.75, 2) =
    // 0.75.
    if (box.x > 0 && box.y > 0) scale = std::min({most, area.w / box.x, area.h / box.y});
    object().setLocalScale({scale, scale, 1});

    const Vec2 at = alt ? alt->anchor : anchor;
    const Vec2 pin = alt ? alt->pivot : pivot;
    const Vec2 centre = area.center();
    Vec3 p = object().localPosition();
    // With a half width of 450 and offset 20, anchors 1 and -1 give centre + 430 and centre - 430.
    p.x = at.x == 0 ? centre.x + offset.x : centre.x + at.x * (area.w / 2 - offset.x);
    p.y = at.y == 0 ? centre.y + offset.y : centre.y + at.y * (area.h / 2 - offset.y);
    // The pivot is in unscaled units, hence the scale.
    p.x -= pin.x * scale;
    p.y -= pin.y * scale;
    object().setLocalPosition(p);
}

}  // namespace eng::ui
