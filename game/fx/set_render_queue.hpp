#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

// Gives the renderer on its object its own material with a fixed render queue, so it draws in
// the right place among the UI layers, and shows the material's main texture on a UI image.
class SetRenderQueue : public eng::ComponentOf<SetRenderQueue> {
  public:
    int renderQueue = 3000;
    eng::Ref<eng::ui::TextureWidget> nailTex;

    static void registerHandlers(eng::Handlers<SetRenderQueue>& h);
    void onCreate() override;
    void onDestroy() override;
    void reassignNailTexture();
    // The material made for this object; none for an object with nothing to draw.
    const eng::MaterialPtr& material() const { return material_; }

  private:
    eng::MaterialPtr material_;
    eng::Ref<eng::MeshRenderer> renderer_;
};

// The same for particle effects, without the UI image.
class SetRenderQueueParticles : public eng::ComponentOf<SetRenderQueueParticles> {
  public:
    int renderQueue = 3000;

    void onCreate() override;
    void onDestroy() override;
    const eng::MaterialPtr& material() const { return material_; }
    const eng::Ref<eng::MeshRenderer>& renderer() const { return renderer_; }

  private:
    eng::MaterialPtr material_;
    eng::Ref<eng::MeshRenderer> renderer_;
};

}  // namespace varnique
