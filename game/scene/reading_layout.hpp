#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

// Texts for grown-ups, laid out for reading: short passages, each a heading over a paragraph, in
// a view that scrolls when they do not fit.
namespace varnique::reading {

inline constexpr float kText = 38;  // design units: never below 32 on any screen shape
inline constexpr float kHeading = 46;

struct Passage {
    std::string heading;  // may be empty
    std::string text;
};

// The view, centred at `centre` and `view` in size, with its passages from the top; returns the
// scrolling object (its child "Column" holds the labels).
eng::Object& column(eng::Object& parent, const std::string& name, eng::Vec3 centre, eng::Vec2 view,
                    const std::vector<Passage>& passages);

}  // namespace varnique::reading
