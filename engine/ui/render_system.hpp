#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/gfx/draw_list.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/render/drawable.hpp"
#include "engine/ui/layering.hpp"

namespace eng::ui {

// Walks the live scene every frame, orders what it draws by render::sortKey() and fills the frame's draw
// list in screen pixels; with a renderer set, also draws the list on it (present() stays with the
// caller, so a capture at the end of the frame sees the finished picture). Steady frames allocate
// nothing: every buffer keeps its capacity.
class RenderSystem : public System {
  public:
    void onRender(World& world) override;
    // Builds the draw list of the scene as it is now.
    void fill(World& world);

    const DrawList& drawList() const { return list_; }
    void setRenderer(Renderer* r) { renderer_ = r; }
    void setClearColor(Color c) { clear_ = c; }
    // Masked panels recomposited in the last frame.
    int compositesLastFrame() const { return composites_; }

  private:
    struct Item {
        render::SortKey key;
        const render::Drawable* drawable = nullptr;  // or:
        Panel* masked = nullptr;
        Affine2 world;
        float alpha = 1;
        int clip = -1;
    };
    struct Pass {
        std::vector<Item> items;
        std::vector<Rect> clips;
        Affine2 toTarget;     // the pass's root space -> target pixels
        Affine2 rootInverse;  // world -> the pass's root space
    };
    void walk(Object& o, const Affine2& parentWorld, const LayerContext& ctx, Pass& pass, const Panel* root);
    void emit(Pass& pass, DrawList& out, int level);
    void composite(Panel& panel, int level);
    Pass& passAt(int level);

    DrawList list_;
    std::vector<std::unique_ptr<Pass>> passes_;  // one per nesting level of masked panels
    Renderer* renderer_ = nullptr;
    Color clear_{0, 0, 0, 1};
    int panelCount_ = 0;
    int orderCount_ = 0;
    int composites_ = 0;
};

}  // namespace eng::ui
