#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

// The view: the UI and the scene are laid out in design units, `designHeight` of them from
// the bottom to the top of the view (the width follows the screen's aspect). The camera's
// object sits at the centre of the screen. A screen narrower than `narrowestAspect` (a portrait
// window or phone) shows the narrowest layout whole, in a band across the screen's middle; but
// one at most `uprightAspect` wide for its height, while a screen with a layout of its own for it
// shows, is laid out upright: `designHeight` units across and the height following.
class Camera : public ComponentOf<Camera> {
  public:
    static constexpr float kDesignHeight = 1080;
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    static constexpr float kUprightAspect = 0.6f;  // phones held upright; a tablet keeps its band
    float designHeight = kDesignHeight;
    float narrowestAspect = kNarrowestAspect;
    float uprightAspect = kUprightAspect;
    int uprightLayouts = 0;  // how many of the screens showing have an upright layout
    float nearClip = 0.3f;

    int pixelWidth() const;
    int pixelHeight() const;
    float pixelsPerUnit() const;
    float designWidth() const;
    // Screen pixels from the bottom-left corner, y up.
    Vec2 worldToScreen(Vec3 p) const;
    Vec3 screenToWorld(Vec2 screen, float depth = 0) const;
};

// What of the design space the screen shows, for the scene's camera or, without one, a camera's
// defaults: the layout's size in design units and the band of screen pixels it fills (from the
// bottom-left, y up; the whole screen unless the screen is narrower than the narrowest layout).
struct View {
    Vec2 designSize;
    float pixelsPerUnit = 1;
    Rect pixels;
    bool letterboxed = false;
    bool upright = false;
};
View viewOf(World& w);

// The first active camera of the scene, or nothing.
Camera* mainCamera(World& w);

}  // namespace eng
