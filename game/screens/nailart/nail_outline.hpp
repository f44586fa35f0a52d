#pragma once

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widget.hpp"
#include "game/screens/nailart/gem_spots.hpp"

namespace varnique {

// The nail as a gem container sees it: the region its panel cuts, and whether a point is on it.
// With no panel cutting the nail, the layer given (the nail's size) stands for it.
struct NailOutline {
    eng::Rect region;
    OnNail onNail;
};

NailOutline outlineFor(const eng::Object& container, const eng::ui::Widget* nailLayer);

// Half the larger side of a gem's picture, in its container's space.
float gemHalf(const eng::Object& gem);

}  // namespace varnique
