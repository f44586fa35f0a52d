#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/gfx/draw_list.hpp"

namespace eng::render {

// The render queue of the UI itself; renderers with a higher queue draw over all of it.
inline constexpr int kUiQueue = 3000;

// Where a drawable's triangles go: the screen's draw list, or a panel's CPU composite.
class DrawSink {
  public:
    virtual ~DrawSink() = default;
    virtual void quad(const Quad& q) = 0;
    virtual void mesh(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const std::uint32_t> indices, const Rect* clip) = 0;
};

// What a drawable needs to draw itself: its object's local space mapped to the target's pixels,
// the alpha its panels multiply in, and the clip rectangle in target pixels (or none).
struct DrawState {
    Affine2 toTarget;  // the object's local space -> target pixels
    Affine2 worldToTarget;
    float alpha = 1;
    const Rect* clip = nullptr;
};

// Anything the render system draws: widgets, particle emitters, the painting canvas.
class Drawable : public Component {
  public:
    using Component::Component;
    virtual int renderQueue() const { return kUiQueue; }
    virtual int drawDepth() const { return 0; }
    virtual bool drawsNow() const { return true; }
    // Non-drawing work before the frame's sorting (resolving sprites, rasterising text).
    virtual void prepareDraw() {}
    virtual void draw(DrawSink& sink, const DrawState& state) const = 0;
};

// The one place that orders drawing: render queue, then the panel's depth (then the panel's place
// in the tree), then the depth inside the panel, then the place in the tree. Higher draws later.
struct SortKey {
    int queue = kUiQueue;
    int panelDepth = 0;
    int panelOrder = 0;
    int depth = 0;
    int order = 0;
    friend auto operator<=>(const SortKey&, const SortKey&) = default;
};
SortKey sortKey(int queue, int panelDepth, int panelOrder, int depth, int order);

}  // namespace eng::render
