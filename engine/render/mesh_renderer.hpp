#pragma once

#include <array>

#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"

namespace eng {

// A quad mesh in the object's space with texture coordinates: what a renderer draws and what
// a mesh collider can be built from.
class MeshFilter : public ComponentOf<MeshFilter> {
  public:
    bool hasMesh = false;
    std::array<Vec3, 4> corners{};
    std::array<Vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    void clear() { hasMesh = false; }
    void setQuad(const std::array<Vec3, 4>& c, const std::array<Vec2, 4>& u) {
        corners = c;
        uv = u;
        hasMesh = true;
    }
};

// Draws its object's mesh with the main texture of its material, placed among the UI by the
// material's render queue. The shared material belongs to whoever made it; material() gives the
// renderer its own copy the first time it is asked for, which later changes leave unshared.
class MeshRenderer : public ComponentOf<MeshRenderer, render::Drawable> {
  public:
    MeshRenderer() = default;
    // A copied renderer gets its own copy of its own material, never a share of it.
    MeshRenderer(const MeshRenderer& o)
        : ComponentOf<MeshRenderer, render::Drawable>(o),
          sharedMaterial(o.sharedMaterial),
          visible(o.visible),
          own_(o.own_ ? o.own_->copy() : nullptr) {}

    MaterialPtr sharedMaterial;
    bool visible = true;

    Material* material();
    const Material* activeMaterial() const { return own_ ? own_.get() : sharedMaterial.get(); }
    void setMaterial(MaterialPtr m) { own_ = std::move(m); }
    bool hasOwnMaterial() const { return own_ != nullptr; }

    int renderQueue() const override;
    bool drawsNow() const override;
    void draw(render::DrawSink& sink, const render::DrawState& state) const override;

  private:
    MaterialPtr own_;
};

}  // namespace eng
