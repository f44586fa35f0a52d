#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/binding.hpp"

namespace eng::ui {

class Panel;

enum class ScrollAxes { Horizontal, Vertical, Both };

// Lets fingers drag the content of a clipping panel (the scroll view's own object, whose children
// are the content). Moving the panel shifts its clip region back by the same amount, so the
// window stays put on screen while the content moves. After a drag the content glides on and
// slows down, then springs back inside its bounds. The panel is expected to be unrotated and
// unscaled.
class ScrollView : public ComponentOf<ScrollView> {
  public:
    ScrollAxes axes = ScrollAxes::Horizontal;
    float momentumDamping = 6;    // per second
    float restrictStrength = 13;  // the spring back inside the bounds
    bool momentum = true;

    void beginDrag();
    void drag(Vec2 worldDelta);
    void endDrag();
    bool dragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }

    // Moves the content by `delta` (the panel's parent space) with the clip region following.
    void moveBy(Vec2 delta);
    // The rectangle of every visible widget below the panel, in the panel's space.
    Rect contentBounds() const;
    // The clip region in the panel's space.
    Rect view() const;
    // How far the panel must move to bring the content inside its bounds (zero when it is).
    Vec2 restrictOffset() const;
    // Springs the content back inside its bounds; false when it already is.
    bool restrictWithinBounds();
    bool wraps() const;  // an enabled wrap-around list scrolls endlessly: no bounds then

    void onUpdate() override;
    float idleFor() const override {
        return dragging_ || velocity_.x != 0 || velocity_.y != 0 ? 0.0f : kIdleForever;
    }
    void onDisable() override;

  private:
    Vec2 axisMask(Vec2 v) const;
    Panel* panel() const;
    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 dragSinceUpdate_;
};

// Moves its object's local position towards a target: every frame it covers a share of the
// remaining distance that grows with strength x frame time. Through the scroll view on the same
// object, when there is one, so that the clipping follows. Switches itself off on arrival.
class SpringMotion : public ComponentOf<SpringMotion> {
  public:
    Vec3 target;
    float strength = 8;
    std::vector<Binding> onFinished;

    // Starts (or redirects) the spring motion of `o`, adding the component when it has none.
    static SpringMotion& start(Object& o, Vec3 target, float strength);
    void onUpdate() override;
};

// On the content of a scroll view: after every drag, and when switched on, springs the child
// nearest the view's centre into the centre.
class CenterOnChild : public ComponentOf<CenterOnChild> {
  public:
    float springStrength = 8;
    Ref<Object> centered;  // the child centred last
    std::vector<Binding> onCentered;

    void recenter();
    void onEnable() override;
};

// On the content of a scroll view: recycles the children endlessly, so that a child that leaves
// the view on one side comes back on the other, `itemSize` apart, keeping their cyclic order.
class WrapList : public ComponentOf<WrapList> {
  public:
    float itemSize = 100;

    void wrap();
    void onLateUpdate() override { wrap(); }
    // Wrapping again what nothing moved moves nothing.
    float idleFor() const override { return kIdleForever; }
    void onEnable() override { wrap(); }
};

}  // namespace eng::ui
