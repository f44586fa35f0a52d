/*
 * Maps the screen's corners back into world space on every late update and clamps the object's
 * position between them, less the margin. The object is moved only when the clamp changes x or y.
 */
#include "game/screens/handwash/stay_on_screen.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layering.hpp"

namespace varnique {

void StayOnScreen::onLateUpdate() {
    eng::World& w = world();
    const eng::Affine2 toScreen = eng::ui::worldToScreen(w);
    const eng::Affine2 toWorld = toScreen.inverse();
    const eng::Vec2 low = toWorld.apply({0, 0});
    const eng::Vec2 high = toWorld.apply({float(w.screenWidth()), float(w.screenHeight())});
    const float left = std::min(low.x, high.x) + margin, right = std::max(low.x, high.x) - margin;
    const float bottom = std::min(low.y, high.y) + margin, top = std::max(low.y, high.y) - margin;
    // std::clamp needs low <= high: a view 200 units wide with margin 110 gives 110 and 90, so the
    // object is left alone.
    if (left > right || bottom > top) return;
    eng::Vec3 p = object().worldPosition();
    const eng::Vec3 kept{std::clamp(p.x, left, right), std::clamp(p.y, bottom, top), p.z};
    if (!(kept.x == p.x && kept.y == p.y)) object().setWorldPosition(kept);
}

}  // namespace varnique
