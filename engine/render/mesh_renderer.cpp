/*
 * Turns the mesh on the renderer's object into one textured quad for the sink. Queue, visibility
 * and drawing all read the same active material, the renderer's own before the shared one, so a
 * change made through material() shows in all three.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/object.hpp"

namespace eng {

Material* MeshRenderer::material() {
    // Without a shared material this makes an empty one, whose null main texture keeps drawsNow()
    // false until one is set.
    if (!own_) own_ = sharedMaterial ? sharedMaterial->copy() : std::make_shared<Material>();
    return own_.get();
}

int MeshRenderer::renderQueue() const {
    const Material* m = activeMaterial();
    return m ? m->renderQueue() : render::kUiQueue;
}

bool MeshRenderer::drawsNow() const {
    const MeshFilter* f = object().getComponent<MeshFilter>();
    const Material* m = activeMaterial();
    return visible && f && f->hasMesh && m && m->mainTexture();
}

void MeshRenderer::draw(render::DrawSink& sink, const render::DrawState& state) const {
    const MeshFilter* f = object().getComponent<MeshFilter>();
    const Material* m = activeMaterial();
    if (!f || !m) return;
    TexturePtr tex = m->mainTexture();
    if (!tex) return;
    Quad q;
    q.texture = tex.get();
    // Our quads go bottom-left, bottom-right, top-right, top-left; the mesh's corners 0..3 go
    // bottom-left, top-left, top-right, bottom-right.
    const std::size_t order[4] = {0, 3, 2, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        q.corners[i] = state.toTarget.apply(f->corners[order[i]].xy());
        q.uv[i] = f->uv[order[i]];
    }
    q.tint = {1, 1, 1, state.alpha};
    q.clip = state.clip;
    sink.quad(q);
}

}  // namespace eng
