#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/render/drawable.hpp"

namespace eng::ui {

class ScrollView;

// An object that fingers can press now: its full name path and its rectangle in screen pixels
// (from the bottom-left, y up).
struct TouchTarget {
    Ref<Object> object;
    std::string path;
    Rect screen;
};

// Every active, visible object with a touch area, topmost first.
std::vector<TouchTarget> touchTargets(World& world);
// The topmost one under a screen point, or none.
Object* touchTargetAt(World& world, Vec2 screenPoint);

// Turns the frame's touches into events on the topmost active, visible object with a touch area
// under each finger. The pressed object gets "OnPress" (true), "OnDrag" (dx, dy in design units)
// while the finger moves, then "OnPress" (false), "OnRelease" and, when the finger comes up over it
// or has moved less than `clickDistance`, "OnClick". Fingers are independent. Drags also move the
// nearest scroll view above the pressed object; once a drag has scrolled, it clicks no more.
// Areas outside their panels' clip regions take no touches; a faded panel's areas still do.
class TouchDispatch : public System {
  public:
    float clickDistance = 24;  // design units

    void onInput(World& world) override;
    // 0 while a finger presses or the mouse has moved since the last frame.
    float idleFor(const World& world) const override;
    Object* pressedBy(int fingerId) const;

  private:
    struct Finger {
        int id = 0;
        Ref<Object> pressed;
        Ref<ScrollView> scroll;
        Vec2 start, last;  // screen pixels
        bool scrolled = false;
    };
    void began(World& world, int id, Vec2 p);
    void moved(World& world, Finger& f, Vec2 p);
    void ended(World& world, Finger& f, Vec2 p, bool cancelled);
    void hover(World& world);

    std::vector<Finger> fingers_;
    Ref<Object> hovered_;
    Vec2 lastMouse_;
    bool lastHeld_ = false;
    float unitsPerPixel_ = 1;
};

}  // namespace eng::ui
