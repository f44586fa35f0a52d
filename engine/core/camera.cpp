/*
 * Converts between screen pixels, design units and world positions. The layout rule lives in
 * viewFor, which depends on its arguments alone; the Camera methods and viewOf all take their
 * scale from it, so layout and coordinate conversion agree. Nothing is cached: a call reads the
 * screen size from the world anew, so a resize needs no notice here.
 */
#include "engine/core/camera.hpp"

#include "engine/core/world.hpp"

namespace eng {

namespace {

View viewFor(int width, int height, float designHeight, float narrowestAspect, float uprightAspect) {
    View v;
    // Without a usable size the scale keeps its default of 1, so callers can still divide by it;
    // the pixel band stays empty.
    if (width <= 0 || height <= 0 || designHeight <= 0) {
        v.designSize = {designHeight * narrowestAspect, designHeight};
        return v;
    }
    const float w = float(width), h = float(height);
    // Tested before the letterbox, which such a narrow screen would also match. With the defaults,
    // 1080x1920 has aspect 0.5625, so the scale is 1 and the design size 1080 by 1920.
    if (uprightAspect > 0 && w / h <= uprightAspect) {
        v.upright = true;
        v.pixelsPerUnit = w / designHeight;
        v.designSize = {designHeight, h / v.pixelsPerUnit};
        v.pixels = {0, 0, w, h};
        return v;
    }
    v.letterboxed = narrowestAspect > 0 && w / h < narrowestAspect;
    // With the defaults a 900x900 screen is letterboxed: 900 / 1440 gives scale 0.625, a band 675
    // pixels high, starting at y 112.5.
    v.pixelsPerUnit = v.letterboxed ? w / (designHeight * narrowestAspect) : h / designHeight;
    v.designSize = {w / v.pixelsPerUnit, designHeight};
    const float band = designHeight * v.pixelsPerUnit;
    v.pixels = {0, (h - band) * 0.5f, w, band};
    return v;
}

float uprightFor(const Camera* cam) {
    return cam && cam->uprightLayouts > 0 ? cam->uprightAspect : 0;
}

}  // namespace

int Camera::pixelWidth() const {
    return world().screenWidth();
}
int Camera::pixelHeight() const {
    return world().screenHeight();
}
float Camera::pixelsPerUnit() const {
    return viewFor(pixelWidth(), pixelHeight(), designHeight, narrowestAspect, uprightFor(this))
        .pixelsPerUnit;
}
float Camera::designWidth() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelsPerUnit() : 0;
}

Vec2 Camera::worldToScreen(Vec3 p) const {
    Vec3 c = object().worldPosition();
    float k = pixelsPerUnit();
    return {(p.x - c.x) * k + static_cast<float>(pixelWidth()) * 0.5f,
            (p.y - c.y) * k + static_cast<float>(pixelHeight()) * 0.5f};
}

Vec3 Camera::screenToWorld(Vec2 s, float depth) const {
    Vec3 c = object().worldPosition();
    float k = pixelsPerUnit();
    // Undoes worldToScreen for x and y; z is not projected, merely set `depth` away from the
    // camera's own.
    return {(s.x - static_cast<float>(pixelWidth()) * 0.5f) / k + c.x,
            (s.y - static_cast<float>(pixelHeight()) * 0.5f) / k + c.y, c.z + depth};
}

View viewOf(World& w) {
    const Camera* cam = mainCamera(w);
    return viewFor(w.screenWidth(), w.screenHeight(), cam ? cam->designHeight : Camera::kDesignHeight,
                   cam ? cam->narrowestAspect : Camera::kNarrowestAspect, uprightFor(cam));
}

Camera* mainCamera(World& w) {
    return w.findComponent<Camera>();
}

}  // namespace eng
