#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng::ui {

// Design units kept free along each side of the screen.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Keeps its object fitted to the screen, whatever its aspect, in design units of the camera's
// view: pinned to an edge or corner of the free area, scaled to cover the whole screen
// (backgrounds), or scaled down so a box fits in the free area (dialogs, the hand, the finger).
// The free area is the screen less `margins`: the room the side bars of its screen take.
class ScreenFit : public ComponentOf<ScreenFit> {
  public:
    // -1..1 per axis: the point of the free area the object is pinned to (0, 0 is its centre).
    Vec2 anchor{0, 0};
    // From the anchor towards the screen's inside, in design units.
    Vec2 offset{0, 0};
    // The point of the object's own space that is pinned, before its scale (0, 0: its origin).
    Vec2 pivot{0, 0};
    // When set, the object is scaled so that a picture of this size covers the screen.
    Vec2 cover{0, 0};
    // When set, the object is scaled so that a box of this size fits, down as far as needed and
    // up to `largest` (1: never up).
    Vec2 contain{0, 0};
    float largest = 1;
    Insets margins;

    // Another fitting that holds while `whileActive` is active (the photo view around the hand).
    struct Alternative {
        Ref<Object> whileActive;
        Insets margins;
        Vec2 contain{0, 0};
        float largest = 1;
        Vec2 anchor{0, 0};
        Vec2 pivot{0, 0};
    };
    std::vector<Alternative> alternatives;

    void onCreate() override { apply(); }
    void onLateUpdate() override { apply(); }
    // Follows the screen's size; again with nothing moved, it changes nothing.
    float idleFor() const override { return kIdleForever; }

    void apply();
    // The free area in design units around the screen's centre (x, y its lower-left corner).
    Rect freeArea() const;

  private:
    const Alternative* current() const;
};

}  // namespace eng::ui
