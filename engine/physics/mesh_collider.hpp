#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class World;
}

namespace eng::phys {

// A quad that rays can hit (the painting canvas): four corners in world space with their texture
// coordinates, in the order of a strip around the quad. The object's layer decides which ray
// masks see it.
class MeshCollider : public ComponentOf<MeshCollider> {
  public:
    std::array<Vec3, 4> corners{};
    std::array<Vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
};

struct RayHit {
    Object* object = nullptr;
    MeshCollider* collider = nullptr;
    Vec3 point;
    Vec2 uv;  // interpolated bilinearly between the corners
};

// A ray into the screen through a screen point (pixels from the bottom-left) against every
// active mesh collider whose object's layer is in `layerMask`; the nearest hit wins.
std::optional<RayHit> raycast(World& world, Vec2 screenPoint, std::uint32_t layerMask);

// The bilinear coordinates (s along corner 0->3, t along corner 0->1) of `p` inside the quad, or
// nothing when `p` lies outside it.
std::optional<Vec2> quadCoordinates(const std::array<Vec2, 4>& corners, Vec2 p);

}  // namespace eng::phys
