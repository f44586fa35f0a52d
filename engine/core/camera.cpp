#include "engine/core/camera.hpp"

#include "engine/core/world.hpp"

namespace eng {

int Camera::pixelWidth() const {
    return world().screenWidth();
}
int Camera::pixelHeight() const {
    return world().screenHeight();
}
float Camera::pixelsPerUnit() const {
    return designHeight > 0 ? pixelHeight() / designHeight : 1.0f;
}
float Camera::designWidth() const {
    return pixelHeight() > 0 ? designHeight * pixelWidth() / pixelHeight() : 0;
}

Vec2 Camera::worldToScreen(Vec3 p) const {
    Vec3 c = object().worldPosition();
    float k = pixelsPerUnit();
    return {(p.x - c.x) * k + pixelWidth() * 0.5f, (p.y - c.y) * k + pixelHeight() * 0.5f};
}

Vec3 Camera::screenToWorld(Vec2 s, float depth) const {
    Vec3 c = object().worldPosition();
    float k = pixelsPerUnit();
    return {(s.x - pixelWidth() * 0.5f) / k + c.x, (s.y - pixelHeight() * 0.5f) / k + c.y, c.z + depth};
}

Camera* mainCamera(World& w) {
    return w.findComponent<Camera>();
}

}  // namespace eng
