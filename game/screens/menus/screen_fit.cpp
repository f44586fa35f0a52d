/*
 * Recomputes position and scale on creation and on every late update, so a change of screen size
 * is followed. Works in units where the screen is 1080 high: 2400 by 1080 pixels gives a width of
 * 2400.
 */
#include "game/screens/menus/screen_fit.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

void ScreenFit::apply() {
    eng::World& w = world();
    const float height = 1080;
    const float width =
        w.screenHeight() > 0 ? height * float(w.screenWidth()) / float(w.screenHeight()) : 1920;
    eng::Vec3 p = object().localPosition();
    // Anchor -1 with offset 100 on that width gives -1200 + 100 = -1100.
    p.x = anchor.x * width / 2 - anchor.x * offset.x;
    p.y = anchor.y * height / 2 - anchor.y * offset.y;
    // At anchor 0 the formula would drop the offset, so it is used directly.
    if (anchor.x == 0) p.x = offset.x;
    if (anchor.y == 0) p.y = offset.y;
    object().setLocalPosition(p);

    float scale = 1;
    if (cover.x > 0 && cover.y > 0) scale = std::max(width / cover.x, height / cover.y);
    // Replaces the cover scale when both are set.
    if (contain.x > 0 && contain.y > 0) scale = std::min({1.0f, width / contain.x, height / contain.y});
    object().setLocalScale({scale, scale, 1});
}
