#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

// Keeps its object fitted to the screen, whatever its aspect: pinned to an edge or corner,
// scaled to cover it (backgrounds), or scaled down so a box fits on it (dialogs).
class ScreenFit : public eng::ComponentOf<ScreenFit> {
  public:
    // -1..1 per axis: the point of the screen the object is pinned to (0, 0 is the centre).
    eng::Vec2 anchor{0, 0};
    // From the anchor towards the screen's inside, in design units.
    eng::Vec2 offset{0, 0};
    // When set, the object is scaled so that a picture of this size covers the screen.
    eng::Vec2 cover{0, 0};
    // When set, the object is scaled down (never up) so that a box of this size fits.
    eng::Vec2 contain{0, 0};

    void onCreate() override { apply(); }
    void onLateUpdate() override { apply(); }

    void apply();
};
