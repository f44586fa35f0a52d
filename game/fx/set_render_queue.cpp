#include "game/fx/set_render_queue.hpp"

#include "engine/core/object.hpp"
#include "engine/fx/emitter.hpp"

namespace varnique {

namespace {

// Steps shared by both: the renderer gets a copy of its shared material with the queue. A
// particle emitter is its own renderer: it takes the queue and the copy stands for its material.
eng::MaterialPtr giveOwnMaterial(eng::Object& o, int queue, eng::Ref<eng::MeshRenderer>& ren) {
    ren = o.getComponent<eng::MeshRenderer>();
    if (eng::MeshRenderer* r = ren.get()) {
        auto m = r->sharedMaterial ? r->sharedMaterial->copy() : std::make_shared<eng::Material>();
        m->setRenderQueue(queue);
        r->setMaterial(m);
        return m;
    }
    if (auto* e = o.getComponent<eng::fx::Emitter>()) {
        auto m = std::make_shared<eng::Material>("Particles", queue);
        e->queue = queue;
        return m;
    }
    return nullptr;
}

void showMainTexture(eng::ui::TextureWidget* image, const eng::MeshRenderer* r) {
    if (!image) return;
    image->clearTexture();
    const eng::Material* m = r ? r->activeMaterial() : nullptr;
    if (m) image->setTexture(m->mainTexture());
}

}  // namespace

void SetRenderQueue::registerHandlers(eng::Handlers<SetRenderQueue>& h) {
    h.on("ReassignNailTexture", &SetRenderQueue::reassignNailTexture);
}

void SetRenderQueue::onCreate() {
    material_ = giveOwnMaterial(object(), renderQueue, renderer_);
    showMainTexture(nailTex.get(), renderer_.get());
}

void SetRenderQueue::onDestroy() {
    material_.reset();
}

void SetRenderQueue::reassignNailTexture() {
    renderer_ = object().getComponent<eng::MeshRenderer>();
    showMainTexture(nailTex.get(), renderer_.get());
}

void SetRenderQueueParticles::onCreate() {
    material_ = giveOwnMaterial(object(), renderQueue, renderer_);
}

void SetRenderQueueParticles::onDestroy() {
    material_.reset();
}

}  // namespace varnique
