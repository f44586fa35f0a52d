#pragma once

#include "engine/core/math.hpp"

namespace eng::phys {

// Implemented by components that give a touch area its default rectangle (the UI's widgets),
// so physics needs to know nothing of the UI.
class AreaShape {
  public:
    virtual ~AreaShape() = default;
    virtual Rect areaRect() const = 0;
};

}  // namespace eng::phys
