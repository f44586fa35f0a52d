/*
 * Finds the nearest quad collider under a screen point by casting a ray along +z. raycast turns
 * the point into a world origin, flattens a collider's corners to xy and asks quadCoordinates
 * where the origin falls between them. The resulting pair (s, t) then weights the corners' depths
 * and their texture coordinates alike.
 */
#include "engine/physics/mesh_collider.hpp"

#include <cmath>

#include "engine/core/camera.hpp"
#include "engine/core/world.hpp"

namespace eng::phys {

namespace {
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

// Crossing both sides with E + t*G removes s and leaves k2*t^2 + k1*t + k0 = 0. For the corners
// (0,0), (0,1), (1,1), (1,0) and p = (0.25, 0.5), G is zero, k1 = 1 and k0 = -0.5, so t = 0.5 and
// s = 0.25.
std::optional<Vec2> quadCoordinates(const std::array<Vec2, 4>& c, Vec2 p) {
    // p = A + s*E + t*F + s*t*G, with A = c0, s towards c3, t towards c1.
    Vec2 a = c[0], e = c[3] - c[0], f = c[1] - c[0];
    Vec2 g = c[0] - c[3] + c[2] - c[1];
    Vec2 h = p - a;
    float k2 = cross(g, f), k1 = cross(e, f) + cross(h, g), k0 = cross(h, e);
    float s = 0, t = 0;
    constexpr float kEps = 1e-6f;
    // A parallelogram has G = 0 and so k2 = 0, where the quadratic formula would divide by zero.
    if (std::fabs(k2) < kEps * std::max(1.0f, std::fabs(k1))) {
        if (std::fabs(k1) < 1e-12f) return std::nullopt;
        t = -k0 / k1;
    } else {
        float disc = k1 * k1 - 4 * k0 * k2;
        if (disc < 0) return std::nullopt;
        float w = std::sqrt(disc);
        t = (-k1 - w) / (2 * k2);
        if (t < -kEps || t > 1 + kEps) t = (-k1 + w) / (2 * k2);
    }
    Vec2 den = e + g * t;
    // Divides by the larger component, since the other may be zero.
    if (std::fabs(den.x) > std::fabs(den.y)) {
        s = (h.x - f.x * t) / den.x;
    } else if (den.y != 0) {
        s = (h.y - f.y * t) / den.y;
    } else {
        return std::nullopt;
    }
    if (s < -kEps || s > 1 + kEps || t < -kEps || t > 1 + kEps) return std::nullopt;
    return Vec2{std::clamp(s, 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f)};
}

std::optional<RayHit> raycast(World& world, Vec2 screenPoint, std::uint32_t layerMask) {
    Camera* cam = mainCamera(world);
    Vec3 origin = cam ? cam->screenToWorld(screenPoint) : Vec3{screenPoint.x, screenPoint.y, 0};
    std::optional<RayHit> best;
    float bestDepth = 0;
    world.forEachLive([&](Object& o) {
        // Shifting by a layer outside 0 to 31 would be undefined.
        if (o.layer() < 0 || o.layer() > 31 || !(layerMask & (1u << o.layer()))) return true;
        for (Component* c : o.components()) {
            auto* mc = dynamic_cast<MeshCollider*>(c);
            if (!mc || !mc->enabled()) continue;
            std::array<Vec2, 4> flat;
            for (std::size_t i = 0; i < 4; ++i) flat[i] = mc->corners[i].xy();
            auto st = quadCoordinates(flat, origin.xy());
            if (!st) continue;
            float s = st->x, t = st->y;
            float w0 = (1 - s) * (1 - t), w1 = (1 - s) * t, w2 = s * t, w3 = s * (1 - t);
            float z =
                w0 * mc->corners[0].z + w1 * mc->corners[1].z + w2 * mc->corners[2].z + w3 * mc->corners[3].z;
            float depth = z - origin.z;
            // Quads behind the origin are dropped; at equal depth the one found first stays.
            if (depth < 0 || (best && depth >= bestDepth)) continue;
            auto lerp = [&](std::size_t i) { return mc->uv[i]; };
            Vec2 uv = lerp(0) * w0 + lerp(1) * w1 + lerp(2) * w2 + lerp(3) * w3;
            best = RayHit{&o, mc, {origin.x, origin.y, z}, uv};
            bestDepth = depth;
        }
        return true;
    });
    return best;
}

}  // namespace eng::phys
