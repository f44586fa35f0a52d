#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/resources.hpp"

namespace varnique {

// Where the nails and the ring places sit on the hand pictures, read from
// "SkinShades/HandLayout.txt": centres in pixels from the picture's top-left, angles
// counter-clockwise.
struct HandPlace {
    eng::Vec2 centre;  // in the picture's own space: from its centre, y up
    eng::Vec2 size;
    float angle = 0;
    bool found = false;
};

struct HandLayout {
    eng::Vec2 picture{900, 1080};
    std::array<HandPlace, 5> nails{};
    std::array<HandPlace, 5> rings{};
};

// The touch areas of the nails and fingers, upright rectangles in the picture's own space, none
// overlapping another and none less than `side` on either side: a nail's covers its slanted nail;
// fingers closer together than `side` share a row in which each gives way along it, and a
// finger's area runs from below its ring up the finger to its nail, so that a tap on a nail
// opens it and a tap anywhere on the finger below wears the ring.
struct HandTouchAreas {
    std::array<eng::Rect, 5> nails{};
    std::array<eng::Rect, 5> fingers{};
};
HandTouchAreas handTouchAreas(const HandLayout& layout, float side);

inline constexpr const char* kHandLayoutFile = "SkinShades/HandLayout.txt";

// Lines it cannot read, and places it does not name, are logged and left out (found false).
HandLayout parseHandLayout(std::string_view text);
HandLayout loadHandLayout(const eng::Resources& resources);

}  // namespace varnique
