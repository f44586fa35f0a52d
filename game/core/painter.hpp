#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace varnique {

// The painting component as the manager sees it: the palette and brush setters hand it the colour
// and the size they choose. It is made in game/paint, a folder above this one.
class Painter : public eng::Component {
  public:
    virtual void takePaintColor(eng::Color c) = 0;
    virtual void takeBrushSize(int size) = 0;
};

}  // namespace varnique
