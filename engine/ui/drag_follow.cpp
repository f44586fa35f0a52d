#include "engine/ui/drag_follow.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/object.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

namespace {

// A mask pixel counts as solid from half its alpha up.
constexpr std::uint8_t kSolid = 128;

}  // namespace

const Panel* confiningPanelOf(const Object& of) {
    for (const Object* o = of.parent(); o; o = o->parent())
        if (const Panel* p = o->getComponent<Panel>(); p && p->enabled() && (p->clipping || p->masked()))
            return p;
    return nullptr;
}

bool panelAllows(const Panel* panel, Vec2 worldPoint) {
    if (!panel) return true;
    const Vec2 local = panel->object().worldMatrix().inverse().apply(worldPoint);
    const Rect region = panel->clipRegion();
    if (!region.contains(local)) return false;
    const Texture* mask = panel->clipTexture().get();
    if (!mask || mask->width() <= 0 || mask->height() <= 0) return true;
    const int x =
        std::clamp(int((local.x - region.x) / region.w * float(mask->width())), 0, mask->width() - 1);
    const int y =
        std::clamp(int((local.y - region.y) / region.h * float(mask->height())), 0, mask->height() - 1);
    return mask->pixel32(x, y).a >= kSolid;
}

void DragFollow::onDrag(float dx, float dy) {
    if (!held_ || !isActiveAndEnabled()) return;
    const Panel* panel = confined ? confiningPanelOf(object()) : nullptr;
    const Widget* look = object().getComponent<Widget>();
    const Vec2 half = look ? look->size * (0.5f * insideShare) : Vec2{};
    const Affine2 toWorld = object().worldMatrix();
    // The whole of its middle, measured from where the origin would be.
    auto allows = [&](Vec2 q) {
        const Vec2 shift = q - object().worldPosition().xy();
        for (Vec2 side : {Vec2{0, 0}, Vec2{half.x, 0}, Vec2{-half.x, 0}, Vec2{0, half.y}, Vec2{0, -half.y}})
            if (!panelAllows(panel, toWorld.apply(side) + shift)) return false;
        return true;
    };
    const Vec3 p = object().worldPosition();
    Vec2 to{p.x + dx, p.y + dy};
    // One already outside (its panel changed shape under it) is let back in from anywhere.
    if (panel && allows(p.xy()) && !allows(to)) {
        // As far along a move as it can go.
        auto furthest = [&](Vec2 from, Vec2 d) {
            if (allows(from + d)) return from + d;
            float in = 0, out = 1;
            for (int k = 0; k < 12; ++k) {
                const float mid = (in + out) / 2;
                (allows(from + d * mid) ? in : out) = mid;
            }
            return from + d * in;
        };
        const Vec2 wanted = to;
        to = furthest(p.xy(), {dx, dy});
        // Then the rest of the move along each axis: it slides along the edge.
        to = furthest(to, {wanted.x - to.x, 0});
        to = furthest(to, {0, wanted.y - to.y});
    }
    object().setWorldPosition({to.x, to.y, p.z});
}

}  // namespace eng::ui
