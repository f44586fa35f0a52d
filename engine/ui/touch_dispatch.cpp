/*
 * Finds which object lies under a screen point and turns the frame's touches and mouse movement
 * into messages. HitWalk gathers the touch areas with their draw order and clip, topmost first; it
 * is built afresh for each query, so it reflects the scene at that moment.
 * TouchDispatch::onInput() sends each touch through began(), moved() and ended(), then looks at
 * the mouse. Between frames a finger keeps Refs to what it pressed, since message handlers may
 * destroy those objects.
 */
#include "engine/ui/touch_dispatch.hpp"

#include <algorithm>

#include "engine/physics/touch_area.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

namespace {

// A touch area as the walk met it, with the clip in force there. The pointers are raw, so a
// candidate must not outlive its query or be kept while messages are sent.
struct Candidate {
    render::SortKey key;
    Object* object;
    phys::TouchArea* area;
    bool clipped;
    bool wholeOnly;
    Rect clip;
};

// An area's rectangle on screen, before any clip.
Rect screenRect(const Affine2& toScreen, const Candidate& c) {
    return boundsOf(c.area->localRect(), toScreen * c.area->areaMatrix());
}

// For clips that show whole items only: an area the clip trims takes no touch at all. Of a 100
// pixel width, 99.6 left inside still counts as whole, 99 does not.
bool cutOff(const Affine2& toScreen, const Candidate& c) {
    if (!c.clipped || !c.wholeOnly) return false;
    const Rect r = screenRect(toScreen, c);
    const Rect in = intersect(r, c.clip);
    // Half a pixel for rounding at the clip's edges.
    return in.w < r.w - 0.5f || in.h < r.h - 0.5f;
}

class HitWalk {
  public:
    explicit HitWalk(World& w) : toScreen_(worldToScreen(w)) {}

    void walk(Object& o, const Affine2& parentWorld, const LayerContext& outer) {
        // An inactive or doomed object drops its whole subtree, whereas a disabled area or hidden
        // widget below leaves out just that object and still visits its children.
        if (!o.activeInHierarchy() || o.doomed()) return;
        Affine2 world = parentWorld * o.localMatrix();
        // A copy, so a panel's clip and depth reach its children but not its siblings.
        LayerContext ctx = outer;
        if (auto* p = o.getComponent<Panel>(); p && p->enabled())
            ctx = enterPanel(outer, *p, toScreen_ * world, panels_);
        auto* area = o.getComponent<phys::TouchArea>();
        if (area && area->enabled()) {
            // An area without a widget still takes touches, ordered in the UI queue at depth 0.
            const Widget* w = o.getComponent<Widget>();
            if (!w || w->visible) {
                int queue = w ? w->renderQueue() : render::kUiQueue;
                int depth = w ? w->depth : 0;
                out.push_back({render::sortKey(queue, ctx.panelDepth, ctx.panelOrder, depth, ++order_), &o,
                               area, ctx.clipped, ctx.wholeOnly, ctx.clip});
            }
        }
        for (Object* k : o.children()) walk(*k, world, ctx);
    }
    void run(World& w) {
        const LayerContext top = screenContext(w);
        for (Object* r : w.roots()) walk(*r, Affine2{}, top);
        // Greatest key first, so the first hit is the topmost one.
        std::stable_sort(out.begin(), out.end(),
                         [](const Candidate& a, const Candidate& b) { return b.key < a.key; });
    }
    Vec2 toWorld(Vec2 screen) const { return toScreen_.inverse().apply(screen); }
    const Affine2& toScreen() const { return toScreen_; }

    std::vector<Candidate> out;

  private:
    Affine2 toScreen_;
    int panels_ = 0;
    int order_ = 0;
};

// The clip is tested in screen pixels, the area itself in world space.
bool hits(const HitWalk& walk, const Candidate& c, Vec2 screen) {
    if (c.clipped && !c.clip.contains(screen)) return false;
    if (cutOff(walk.toScreen(), c)) return false;
    return c.area->containsWorldPoint(walk.toWorld(screen));
}

bool blocked(Object& o) {
    auto* b = o.getComponent<Button>();
    return b && !b->interactable();
}

}  // namespace

std::vector<TouchTarget> touchTargets(World& world) {
    HitWalk walk(world);
    walk.run(world);
    std::vector<TouchTarget> out;
    for (const Candidate& c : walk.out) {
        // Applies the same clip rules as hits(), so an area that is clipped away is not listed.
        if (cutOff(walk.toScreen(), c)) continue;
        Rect r = screenRect(walk.toScreen(), c);
        if (c.clipped) r = intersect(r, c.clip);
        if (r.w <= 0 || r.h <= 0) continue;
        out.push_back({Ref<Object>(c.object), c.object->path(), r});
    }
    return out;
}

Object* touchTargetAt(World& world, Vec2 screen) {
    HitWalk walk(world);
    walk.run(world);
    for (const Candidate& c : walk.out)
        if (hits(walk, c, screen)) return c.object;
    return nullptr;
}

// Null when the finger is unknown, pressed nothing or a blocked button, or when its object is
// gone.
Object* TouchDispatch::pressedBy(int id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return f.pressed.get();
    return nullptr;
}

void TouchDispatch::began(World& world, int id, Vec2 p) {
    // Keeps at most one record per finger id, even if an id begins again without having ended.
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }),
        fingers_.end());
    Finger f;
    f.id = id;
    f.start = f.last = p;
    Object* target = touchTargetAt(world, p);
    // A button that is not interactable still absorbs the touch: nothing below it is pressed, and
    // no scroll view is dragged.
    if (target && !blocked(*target)) {
        f.pressed = target;
        f.scroll = target->getComponentInParent<ScrollView>();
    }
    // Stored before the messages go out, so pressedBy() already answers correctly inside an
    // OnPress handler.
    fingers_.push_back(f);
    Finger& kept = fingers_.back();
    if (ScrollView* s = kept.scroll.get()) s->beginDrag();
    if (Object* o = kept.pressed.get()) world.messages().send(*o, "OnPress", {true}, Receiver::Optional);
}

void TouchDispatch::moved(World& world, Finger& f, Vec2 p) {
    Vec2 d = (p - f.last) * unitsPerPixel_;
    f.last = p;
    if (d.x == 0 && d.y == 0) return;
    if (ScrollView* s = f.scroll.get()) {
        s->drag(d);
        // Measured straight from the start point, and it stays set even if the finger returns.
        // With clickDistance 24 and 0.5 units per pixel, it takes more than 48 pixels.
        if ((p - f.start).length() * unitsPerPixel_ > clickDistance) f.scrolled = true;
    }
    if (Object* o = f.pressed.get()) world.messages().send(*o, "OnDrag", {d.x, d.y}, Receiver::Optional);
}

// Works on a record already removed from fingers_. `pressed` is checked again after each message
// because a handler may have destroyed the object. A cancelled touch still gets its release
// messages, but no click.
void TouchDispatch::ended(World& world, Finger& f, Vec2 p, bool cancelled) {
    if (ScrollView* s = f.scroll.get()) s->endDrag();
    Ref<Object> pressed = f.pressed;
    bool scrolled = f.scrolled;
    Vec2 start = f.start;
    if (!pressed) return;
    world.messages().send(*pressed, "OnPress", {false}, Receiver::Optional);
    if (!pressed) return;
    world.messages().send(*pressed, "OnRelease", {}, Receiver::Optional);
    if (!pressed || cancelled || scrolled || !pressed->activeInHierarchy()) return;
    bool near = (p - start).length() * unitsPerPixel_ <= clickDistance;
    // The cheap distance test comes first, so the scene is walked again just for fingers that
    // travelled further.
    if (near || touchTargetAt(world, p) == pressed.get())
        world.messages().send(*pressed, "OnClick", {}, Receiver::Optional);
}

void TouchDispatch::hover(World& world) {
    Input& in = world.input();
    bool moved = !(in.mousePosition() == lastMouse_) || in.mouseHeld() != lastHeld_;
    // Saved before the early return, because idleFor() compares the mouse with these values.
    lastMouse_ = in.mousePosition();
    lastHeld_ = in.mouseHeld();
    // Only a mouse that moves hovers (touch screens leave it still), and only then is it looked up.
    if (!moved) return;
    // While the button is held nothing is hovered, so pressing it sends OnHover false to the old
    // object.
    Object* now = in.mouseHeld() ? nullptr : touchTargetAt(world, in.mousePosition());
    if (now == hovered_.get()) return;
    if (Object* old = hovered_.get()) world.messages().send(*old, "OnHover", {false}, Receiver::Optional);
    hovered_ = now;
    if (now) world.messages().send(*now, "OnHover", {true}, Receiver::Optional);
}

float TouchDispatch::idleFor(const World& world) const {
    const Input& in = world.input();
    bool still = fingers_.empty() && in.mousePosition() == lastMouse_ && in.mouseHeld() == lastHeld_;
    return still ? kIdleForever : 0.0f;
}

void TouchDispatch::onInput(World& world) {
    float k = worldToScreen(world).a;
    // Screen pixels to design units: a scale of 2 gives 0.5. A scale that is not positive falls
    // back to 1.
    unitsPerPixel_ = k > 0 ? 1.0f / k : 1.0f;
    for (const Touch& t : world.input().touches()) {
        if (t.phase == TouchPhase::Began) {
            began(world, t.fingerId, t.position);
            continue;
        }
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.id == t.fingerId; });
        if (it == fingers_.end()) continue;
        if (t.phase == TouchPhase::Moved) {
            moved(world, *it, t.position);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
            // A touch that ends somewhere new is first treated as a move, so the last stretch
            // still scrolls and can rule out the click.
            if (!(t.position == it->last)) moved(world, *it, t.position);
            // Copied and removed before ended() sends anything, so handlers no longer see the
            // finger as pressing.
            Finger f = *it;
            fingers_.erase(std::find_if(fingers_.begin(), fingers_.end(),
                                        [&](const Finger& g) { return g.id == f.id; }));
            ended(world, f, t.position, t.phase == TouchPhase::Cancelled);
        }
    }
    hover(world);
}

}  // namespace eng::ui
