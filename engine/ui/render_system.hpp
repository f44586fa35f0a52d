#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/gfx/draw_list.hpp"
#include "engine/gfx/frame_diff.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/render/drawable.hpp"
#include "engine/ui/layering.hpp"

namespace eng::ui {

// When a frame's draw list reaches the renderer: every frame; only when it differs from the picture
// on screen (a window: a still screen costs no drawing); or only when a picture is asked for
// (headless: screenshots and captures).
enum class Redraw { EveryFrame, WhenChanged, OnRequest };
// What of the screen a frame draws: where it differs from the frame before (when the renderer keeps
// that one's picture and a window's frames are drawn when changed), or all of it.
enum class DrawArea { Changed, Whole };

// Walks the live scene every frame, orders what it draws by render::sortKey() and fills the frame's draw
// list in screen pixels; with a renderer set, also draws the list on it as `redraw` says (present()
// stays with the caller, so a capture at the end of the frame sees the finished picture). Steady
// frames allocate nothing: every buffer keeps its capacity.
class RenderSystem : public System {
  public:
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void onRender(World& world) override;
    // Frames are drawn when changed and the last one changed nothing: what follows a move that the
    // last frame drew (a late update reading it) has had its frame.
    float idleFor(const World& world) const override;
    // Builds the draw list of the scene as it is now.
    void fill(World& world);

    void setRedraw(Redraw r) { redraw_ = r; }
    // The window lost its picture (uncovered, resized): the next frame is drawn whatever it shows.
    void invalidate() { shown_ = kept_ = false; }
    // Makes the renderer hold the last filled frame before a capture reads it back: draws that frame
    // when it was skipped (or the scene as it is now, when a texture of it has changed since).
    void ensureDrawn(World& world);
    // The scene as it is now, drawn at once (the runner's screenshots).
    void drawNow(World& world, DrawArea area = DrawArea::Whole);
    // Something was drawn since the last present(): the window has a new picture to show.
    bool needsPresent() const { return unpresented_; }
    // The caller presented: the renderer's back buffer no longer holds the frame.
    void presented();
    // Frames whose list reached the renderer (benchmarks and tests count them).
    long framesDrawn() const { return framesDrawn_; }
    // Screen pixels the last drawn frame cleared and drew again.
    float pixelsLastDrawn() const { return pixelsLastDrawn_; }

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
    void draw(World& world, DrawArea area);
    void stampTextures();
    bool sameAsShown() const;
    static void onTextureDestroyed(std::uint64_t id, void* self);

    struct Stamp {
        const Texture* texture;
        std::uint64_t id, version;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    DrawList list_;
    std::vector<std::unique_ptr<Pass>> passes_;  // one per nesting level of masked panels
    Renderer* renderer_ = nullptr;
    Color clear_{0, 0, 0, 1};
    int panelCount_ = 0;
    int orderCount_ = 0;
    int composites_ = 0;

    Redraw redraw_ = Redraw::EveryFrame;
    std::vector<Stamp> stamps_;  // the texture of every command of list_, as it was when the list was filled
    std::vector<TextureStamp> seen_;  // the same, for comparing frames
    bool stampsLive_ = true;          // no texture of list_ was destroyed since
    bool listDrawn_ = false;          // the renderer's back buffer holds list_
    bool unpresented_ = false;
    bool drewLastFrame_ = true;
    bool shown_ = false;  // the screen shows shownList_
    DrawList shownList_;
    std::vector<Stamp> shownStamps_;
    std::vector<TextureStamp> shownSeen_;
    bool kept_ = false;  // the renderer's picture is shownList_ drawn at keptSize_
    ScreenSize keptSize_, keptOutput_;
    FrameDiff diff_;
    float pixelsLastDrawn_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace eng::ui
