/*
 * Checks two kinds of effect in small worlds built by hand: a shine burst with its sound, timed by
 * the world's clock, and components that give a renderer or a particle emitter its own render
 * queue. The burst is watched by stepping the world at 60 frames a second. The queue tests fill in
 * a template first and then instantiate it, so the fields are set before the live copy starts.
 */
#include <gtest/gtest.h>

#include "engine/audio/device.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/sound/sound_source.hpp"
#include "game/fx/emit_shine_particles.hpp"
#include "game/fx/set_render_queue.hpp"

using namespace eng;
using namespace varnique;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Rounds to whole frames, so 0.15 s is 9 frames. Adding 0.5 keeps a product that lands just below
// a whole number, such as 83.99, from being cut to 83.
void run(World& w, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) w.frame(kFrame);
}
}  // namespace

TEST(Shine, BurstLastsOneAndAHalfSecondsOfGameTime) {
    // Declared before the world and so destroyed after it, since the world is given only its
    // address.
    NullAudioDevice audio;
    World w;
    w.setService<AudioDevice>(&audio);
    EmitShineParticles* shine = &buildShine(w.create("Stage"), {}, 0);
    auto* emitter = shine->getComponent<fx::Emitter>();
    auto* sound = shine->getComponent<SoundSource>();
    auto clip = std::make_shared<AudioClip>();  // three seconds, longer than the burst
    clip->name = "shine";
    clip->samples.assign(44100 * 2 * 3, 0.1f);
    sound->setClip(clip);
    EXPECT_EQ(w.services().get<EmitShineParticles>(), shine);
    w.frame(kFrame);

    shine->emitTheParticles();
    EXPECT_TRUE(emitter->emitting());
    EXPECT_TRUE(sound->isPlaying());
    run(w, 1.4f);
    EXPECT_TRUE(emitter->emitting());
    // This brings the total to 1.55 s, so the stop must fall between 1.4 and 1.55.
    run(w, 0.15f);
    EXPECT_FALSE(emitter->emitting());
    EXPECT_FALSE(sound->isPlaying());

    // Paused game time: the burst does not end.
    shine->emitTheParticles();
    w.clock().timeScale = 0;
    // 180 frames go by, but at time scale 0 they add no game time, so the burst still has its full
    // length to run.
    run(w, 3);
    EXPECT_TRUE(emitter->emitting());
    w.clock().timeScale = 1;
    run(w, 1.6f);
    EXPECT_FALSE(emitter->emitting());

    // A second burst within 1.5 s is ended early by the first one's stop.
    shine->emitTheParticles();
    run(w, 1.0f);
    shine->emitTheParticles();
    // 1.6 s since the first burst but only 0.6 s since the second, so it is the first one's stop,
    // due at 1.5 s, that ends it.
    run(w, 0.6f);
    EXPECT_FALSE(emitter->emitting());
}

TEST(RenderQueue, OwnMaterialWithTheQueueAndTheNailShowsItsTexture) {
    World w;
    auto shared = std::make_shared<Material>("CanvasNail", 3000);
    auto tex = std::make_shared<Texture>(2, 2, "nail");
    shared->setMainTexture(tex);
    Object& nail = w.create("NailImage");
    auto* image = nail.addComponent<ui::TextureWidget>();
    Object& canvas = w.createTemplate("Canvas");
    canvas.addComponent<MeshFilter>();
    auto* r = canvas.addComponent<MeshRenderer>();
    r->sharedMaterial = shared;
    auto* q = canvas.addComponent<SetRenderQueue>();
    q->renderQueue = 3100;
    q->nailTex = image;
    Object& live = w.instantiate(canvas);
    auto* lr = live.getComponent<MeshRenderer>();
    auto* lq = live.getComponent<SetRenderQueue>();
    ASSERT_TRUE(lq->material());
    EXPECT_EQ(lr->renderQueue(), 3100);
    EXPECT_EQ(shared->renderQueue(), 3000);  // the shared material is never changed
    EXPECT_EQ(image->texture(), tex);
    auto newer = std::make_shared<Texture>(2, 2, "painted");
    // The new texture goes on the live renderer's own material, and the nail image takes it over
    // when reassignNailTexture() is called.
    lr->material()->setMainTexture(newer);
    lq->reassignNailTexture();
    EXPECT_EQ(image->texture(), newer);
}

TEST(RenderQueue, ParticlesTakeTheQueueAndBareObjectsKeepNothing) {
    World w;
    Object& p = w.createTemplate("Sparkles");
    auto* e = p.addComponent<fx::Emitter>();
    p.addComponent<SetRenderQueueParticles>()->renderQueue = 3200;
    (void)e;
    Object& live = w.instantiate(p);
    EXPECT_EQ(live.getComponent<fx::Emitter>()->renderQueue(), 3200);
    // With neither a renderer nor an emitter beside it, the component must cope and answer null
    // for both.
    Object& bare = w.create("Bare");
    auto* none = bare.addComponent<SetRenderQueueParticles>();
    EXPECT_FALSE(none->material());
    EXPECT_FALSE(none->renderer());
}
