#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

// The view: the UI and the scene are laid out in design units, `designHeight` of them from
// the bottom to the top of the screen (the width follows the screen's aspect). The camera's
// object sits at the centre of the screen.
class Camera : public ComponentOf<Camera> {
  public:
    float designHeight = 1080;
    float nearClip = 0.3f;

    int pixelWidth() const;
    int pixelHeight() const;
    float pixelsPerUnit() const;
    float designWidth() const;
    // Screen pixels from the bottom-left corner, y up.
    Vec2 worldToScreen(Vec3 p) const;
    Vec3 screenToWorld(Vec2 screen, float depth = 0) const;
};

// The first active camera of the scene, or nothing.
Camera* mainCamera(World& w);

}  // namespace eng
