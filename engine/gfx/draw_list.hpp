#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/texture.hpp"

namespace eng {

// One corner of a drawn triangle: screen pixels from the bottom-left, y up; texture
// coordinates with v = 0 at the texture's bottom row; a straight-alpha colour that
// multiplies the texture (or is the colour itself when there is no texture).
struct Vertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

// A quad: corners in the order bottom-left, bottom-right, top-right, top-left of the
// picture, anywhere on screen, so rotation and scale come free.
struct Quad {
    const Texture* texture = nullptr;  // none: a solid quad of `tint`
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    Color tint;
    const Rect* clip = nullptr;  // screen pixels; a quad wholly outside it, or an empty one, is dropped

    // The corners of `local` (a rectangle in some y-up space) mapped through `m`.
    static std::array<Vec2, 4> cornersOf(Rect local, const Affine2& m = {});
};

// A run of triangles sharing one texture and one clip rectangle; consecutive draws that
// share both are merged into one command.
struct DrawCommand {
    const Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The ordered drawing of one frame, filled by the UI layer and executed by a Renderer.
// clear() keeps every buffer's capacity, so a steady frame allocates nothing.
class DrawList {
  public:
    void clear();
    void setClearColor(Color c) { clearColor_ = c; }
    Color clearColor() const { return clearColor_; }

    void add(const Quad& q);
    // Triangles by index into `vertices`; indices out of range drop the whole mesh.
    void addMesh(const Texture* texture, std::span<const Vertex> vertices,
                 std::span<const std::uint32_t> indices, const Rect* clip = nullptr);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    bool empty() const { return commands_.empty(); }

  private:
    DrawCommand& commandFor(const Texture* texture, const Rect* clip);

    Color clearColor_{0, 0, 0, 1};
    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace eng
