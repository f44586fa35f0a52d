/*
 * Scrolls a panel's content by moving the panel and shifting its clip the other way, both in
 * ScrollView::moveBy(), which drags, glides and springs share. beginDrag() opens a drag, drag()
 * moves the content, and onUpdate() turns the movement into a velocity that carries on after
 * endDrag(). When the glide dies out, restrictOffset() compares the content's bounds with the
 * view, and a SpringMotion on the same object brings it back. A CenterOnChild takes over at the
 * end of a drag, and an active WrapList removes the bounds altogether.
 */
#include "engine/ui/scroll_view.hpp"

#include <cmath>
#include <limits>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

namespace {

// Starts inside out, with the lows at the largest float and the highs at its negative, so the
// first point sets all four sides and empty() holds until then.
struct Bounds {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool empty() const { return x0 > x1; }
    void add(Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
};

// An object's place with its scale where its animation comes to rest: a pressed cell shrinks and a
// tapped one springs, but the list's bounds stay those of its layout, so it never creeps.
Affine2 restingMatrix(const Object& o) {
    Vec3 s = o.localScale();
    // An enabled tween has the last word over the button. One that runs once rests at `to`; the
    // other styles are taken to rest at `from`.
    if (const auto* b = o.getComponent<Button>()) s = b->restingScale();
    if (const auto* t = o.getComponent<TweenScale>(); t && t->enabled())
        s = t->style == TweenStyle::Once ? t->to : t->from;
    return Affine2::trs(o.localPosition().xy(), o.localRotation(), s.xy());
}

// `m` leads from `o`'s space to the panel's. All four corners are added, so rotated widgets are
// covered too.
void gather(const Object& o, const Affine2& m, Bounds& b) {
    for (Component* c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c); w && w->enabled() && w->visible)
            for (Vec2 p : Quad::cornersOf(w->localRect(), m)) b.add(p);
    for (Object* k : o.children())
        if (k->activeInHierarchy()) gather(*k, m * restingMatrix(*k), b);
}

// A point of `o`'s local space in the space of its ancestor `top`.
Vec2 inSpaceOf(const Object& top, const Object& o, Vec2 p) {
    // Stops before applying `top`'s own matrix, so the result is in the space its children live
    // in.
    for (const Object* x = &o; x && x != &top; x = x->parent()) p = x->localMatrix().apply(p);
    return p;
}

// The share of a remaining distance to cover in dt, the same at any frame rate: rate 6 over 1/60 s
// gives about 0.095, and two steps of half that time leave exactly as much as one.
float share(float rate, float dt) {
    return 1 - std::exp(-rate * dt);
}

}  // namespace

Panel* ScrollView::panel() const {
    return object().getComponent<Panel>();
}

Vec2 ScrollView::axisMask(Vec2 v) const {
    if (axes == ScrollAxes::Horizontal) v.y = 0;
    if (axes == ScrollAxes::Vertical) v.x = 0;
    return v;
}

Rect ScrollView::view() const {
    Panel* p = panel();
    return p ? p->clipRegion() : Rect{};
}

Rect ScrollView::contentBounds() const {
    Bounds b;
    for (Object* k : object().children())
        if (k->activeInHierarchy()) gather(*k, restingMatrix(*k), b);
    if (b.empty()) return {};
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

bool ScrollView::wraps() const {
    for (Object* k : object().children())
        if (auto* w = k->getComponent<WrapList>(); w && w->isActiveAndEnabled()) return true;
    return false;
}

// The answer is how far to move the panel, zero on an axis that is within bounds or does not
// scroll.
Vec2 ScrollView::restrictOffset() const {
    if (wraps()) return {};
    Rect b = contentBounds(), v = view();
    if (b.w <= 0 && b.h <= 0) return {};
    Vec2 d;
    // The panel moving by d moves the view by -d in the panel's space.
    if (b.w <= v.w) {
        d.x = v.x - b.x;  // short content sits at the left edge
    } else {
        // With the view over 0..300 and content over 40..640 the limits are -340 and -40, so d.x
        // is -40 and closes the gap on the left. Content wider than the view keeps the lower limit
        // below the upper one, as std::clamp requires.
        d.x = std::clamp(0.0f, (v.x + v.w) - (b.x + b.w), v.x - b.x);
    }
    if (b.h <= v.h) {
        d.y = (v.y + v.h) - (b.y + b.h);  // and at the top
    } else {
        d.y = std::clamp(0.0f, (v.y + v.h) - (b.y + b.h), v.y - b.y);
    }
    d = axisMask(d);
    // Rounding leftovers count as zero, or they would start a spring for no visible movement.
    if (std::fabs(d.x) < 1e-3f) d.x = 0;
    if (std::fabs(d.y) < 1e-3f) d.y = 0;
    return d;
}

void ScrollView::moveBy(Vec2 delta) {
    Vec3 p = object().localPosition();
    object().setLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    // A panel moved from 100 to 130 gets its clip offset lowered by 30, so the window's edge stays
    // where it was. This adds up only while the panel is unscaled and unrotated.
    if (Panel* pn = panel()) pn->clipOffset = pn->clipOffset - delta;
}

bool ScrollView::restrictWithinBounds() {
    Vec2 d = restrictOffset();
    if (d.x == 0 && d.y == 0) return false;
    Vec3 p = object().localPosition();
    SpringMotion::start(object(), {p.x + d.x, p.y + d.y, p.z}, restrictStrength);
    return true;
}

void ScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = {};
    dragSinceUpdate_ = {};
    // A spring still running would pull the content away from the finger.
    if (auto* s = object().getComponent<SpringMotion>()) s->setEnabled(false);
}

void ScrollView::drag(Vec2 worldDelta) {
    if (!dragging_) return;
    Vec2 d = worldDelta;
    // The local position is in the parent's space, so the movement is converted there, as a vector
    // and thus without the parent's translation.
    if (Object* parent = object().parent()) d = parent->worldMatrix().inverse().applyVector(d);
    d = axisMask(d);
    // Past the bounds the content follows the finger at half the pace.
    Vec2 r = restrictOffset();
    // `r` points back inside. With r.x at 20, a drag of -8 leads further out and moves 4, while
    // one of 8 keeps its full pace.
    if ((r.x != 0 && (r.x > 0) != (d.x > 0)) || (r.y != 0 && (r.y > 0) != (d.y > 0))) d = d * 0.5f;
    moveBy(d);
    // Collects all drags between two updates, for onUpdate() to measure the speed.
    dragSinceUpdate_ = dragSinceUpdate_ + d;
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    for (Object* k : object().children())
        if (auto* c = k->getComponent<CenterOnChild>(); c && c->isActiveAndEnabled()) {
            velocity_ = {};
            c->recenter();
            return;
        }
    if (!momentum) velocity_ = {};
    // Below 1 unit per second the content counts as still. The spring has to start here, because
    // onUpdate() returns at once when the velocity is zero.
    if (velocity_.length() < 1) {
        velocity_ = {};
        restrictWithinBounds();
    }
}

void ScrollView::onUpdate() {
    float dt = world().clock().unscaledDeltaTime;
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    if (dragging_) {
        // Averages the old velocity with this frame's. At 100 units per second, a drag of 10 units
        // in 0.02 s gives 50 + 250 = 300; a finger held still halves the velocity every frame, so
        // a late release does not fling.
        velocity_ = velocity_ * 0.5f + dragSinceUpdate_ * (0.5f / dt);
        dragSinceUpdate_ = {};
        return;
    }
    if (velocity_.x == 0 && velocity_.y == 0) return;
    moveBy(velocity_ * dt);
    Vec2 r = restrictOffset();
    // Gliding out of bounds brakes hard; inside, the glide fades slowly.
    float damping = (r.x != 0 || r.y != 0) ? momentumDamping * 4 : momentumDamping;
    velocity_ = velocity_ * (1 - share(damping, dt));
    if (velocity_.length() < 1) {
        velocity_ = {};
        restrictWithinBounds();
    }
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Reuses the component, so an object has one spring at a time and its onFinished bindings survive
// a new target.
SpringMotion& SpringMotion::start(Object& o, Vec3 target, float strength) {
    SpringMotion* s = o.getComponent<SpringMotion>();
    if (!s) {
        s = o.addComponent<SpringMotion>();
    }
    s->target = target;
    s->strength = strength;
    s->setEnabled(true);
    return *s;
}

void SpringMotion::onUpdate() {
    float dt = world().clock().unscaledDeltaTime;
    Vec3 p = object().localPosition();
    Vec3 rest = target - p;
    bool arrived = std::sqrt(rest.x * rest.x + rest.y * rest.y + rest.z * rest.z) < 0.01f;
    // Covering a share of the rest would approach the target without reaching it, so the last 0.01
    // is taken in one step.
    Vec3 step = arrived ? rest : rest * share(strength, dt);
    if (auto* sv = object().getComponent<ScrollView>()) {
        sv->moveBy(step.xy());
        Vec3 q = object().localPosition();
        // moveBy() leaves z alone, so the depth part of the step is added afterwards, on top of
        // the position it has just set.
        object().setLocalPosition({q.x, q.y, p.z + step.z});
    } else {
        object().setLocalPosition(p + step);
    }
    if (arrived) {
        // Switched off before the bindings fire, so that one of them can start the spring again
        // without it being undone.
        setEnabled(false);
        fire(onFinished, object());
    }
}

void CenterOnChild::onEnable() {
    if (object().getComponentInParent<ScrollView>()) recenter();
}

// Measures from each active child's origin, along the scrolling axis alone. The scroll bounds are
// not consulted, so the first or last child can be centred too.
void CenterOnChild::recenter() {
    Object* svObject = object().parent();
    ScrollView* sv = nullptr;
    for (Object* o = svObject; o; o = o->parent())
        if ((sv = o->getComponent<ScrollView>())) break;
    if (!sv) return;
    Object& panelObject = sv->object();
    Rect v = sv->view();
    Vec2 c = v.center();
    Object* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    Vec2 bestPos;
    for (Object* k : object().children()) {
        if (!k->activeInHierarchy()) continue;
        Vec2 p = inSpaceOf(panelObject, *k, {});
        Vec2 d = p - c;
        if (sv->axes == ScrollAxes::Horizontal) d.y = 0;
        if (sv->axes == ScrollAxes::Vertical) d.x = 0;
        float dist = d.length();
        // On a tie the earlier child wins.
        if (dist < bestDist) bestDist = dist, best = k, bestPos = p;
    }
    if (!best) return;
    // With the centre at 150 and the child at 190 the panel moves by -40, which shifts the view's
    // centre in the panel's space to 190.
    Vec2 d = c - bestPos;
    if (sv->axes == ScrollAxes::Horizontal) d.y = 0;
    if (sv->axes == ScrollAxes::Vertical) d.x = 0;
    Vec3 p = panelObject.localPosition();
    SpringMotion::start(panelObject, {p.x + d.x, p.y + d.y, p.z}, springStrength);
    centered = best;
    // Fires as the spring sets off, not when it arrives.
    fire(onCentered, *best);
}

void WrapList::wrap() {
    ScrollView* sv = object().getComponentInParent<ScrollView>();
    // An item size of zero would leave the loops below without an end.
    if (!sv || itemSize <= 0) return;
    int n = object().childCount();
    if (n == 0) return;
    Vec2 c = sv->view().center();
    bool vertical = sv->axes == ScrollAxes::Vertical;
    // Five children of 100 span 500, so each must lie within 250 of the centre: one at 260 moves
    // by -500 to -240. The loops repeat this for children several spans away.
    float span = itemSize * float(n), extent = span * 0.5f;
    for (Object* k : object().children()) {
        Vec2 p = inSpaceOf(sv->object(), *k, {});
        float d = vertical ? p.y - c.y : p.x - c.x;
        float shift = 0;
        while (d + shift > extent) shift -= span;
        while (d + shift < -extent) shift += span;
        // Children already in range are not touched, so a list at rest changes nothing.
        if (shift == 0) continue;
        Vec3 l = k->localPosition();
        k->setLocalPosition(vertical ? Vec3{l.x, l.y + shift, l.z} : Vec3{l.x + shift, l.y, l.z});
    }
}

}  // namespace eng::ui
