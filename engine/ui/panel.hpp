#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/texture.hpp"
#include "engine/gfx/draw_list.hpp"

namespace eng::ui {

// A container that orders, fades and clips everything below it. Its depth orders it among all
// panels; its alpha multiplies the alpha of its whole subtree. With clipping on, its subtree is
// cut to the clip region; with a clip texture, the subtree is composited on the CPU into one
// picture masked by the texture's alpha (again only when something in it changed).
class Panel : public ComponentOf<Panel> {
  public:
    int depth = 0;
    float alpha = 1;
    bool clipping = false;
    // The clip region in the panel's local space: its size, its centre, and the offset a scroll
    // view adds so that the region stays put on screen while the panel moves.
    Vec2 clipSize;
    Vec2 clipCenter;
    Vec2 clipOffset;
    // Touch areas the clip cuts take no touches at all: a list's cells are whole or not touchable.
    bool touchWholeOnly = false;

    const TexturePtr& clipTexture() const { return clipTexture_; }
    void setClipTexture(TexturePtr t) { clipTexture_ = std::move(t); }
    bool masked() const { return clipTexture_ != nullptr; }

    // The clip (or mask) region in local space; a masked panel without a clip size takes the
    // clip texture's size in pixels.
    Rect clipRegion() const;

    // The last composite of a masked panel (none before its first frame).
    const TexturePtr& composite() const { return cache_.texture; }
    int compositeUpdates() const { return cache_.updates; }

  private:
    friend class RenderSystem;
    // A copied panel composites for itself: the cache is never shared.
    struct Cache {
        Cache() = default;
        Cache(const Cache&) {}
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, so self is safe
        Cache& operator=(const Cache&) { return *this; }
        struct Seen {
            const Texture* texture;
            std::uint64_t id, version;
        };
        TexturePtr texture;
        DrawList recorded;
        std::uint64_t layout = 0;
        std::vector<Seen> versions, lastVersions;  // the recorded textures' versions, now and before
        int updates = 0;
    };
    TexturePtr clipTexture_;
    Cache cache_;
};

}  // namespace eng::ui
