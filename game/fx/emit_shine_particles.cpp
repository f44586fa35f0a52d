/*
 * Runs a timed shine effect: starting it turns on the emitter and the sound and schedules the stop
 * that turns both off. One instance at a time is registered as the world's service, and the
 * registration passes on when that instance goes. The builder assembles an object with the
 * emitter, sound and component that this needs.
 */
#include "game/fx/emit_shine_particles.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"

namespace varnique {

void EmitShineParticles::registerHandlers(eng::Handlers<EmitShineParticles>& h) {
    h.on("EmitTheParticles", &EmitShineParticles::emitTheParticles);
    // emitTheParticles passes this same string to invoke, so the two must stay equal.
    h.on("StopEmittingParticles", &EmitShineParticles::stopEmittingParticles);
}

void EmitShineParticles::onCreate() {
    world().services().provide(*this);
}

void EmitShineParticles::onDestroy() {
    // Another shine still in the scene takes over from the one that goes.
    eng::Services& services = world().services();
    // An instance that is not the registered one leaves the registration alone.
    if (services.find<EmitShineParticles>() != this) return;
    for (EmitShineParticles* other : world().findComponents<EmitShineParticles>())
        if (other != this) return services.provide(*other);
}

void EmitShineParticles::emitTheParticles() {
    // Both parts are looked up on each call, and a missing one is skipped.
    if (auto* e = object().getComponent<eng::fx::Emitter>()) e->startEmitting();
    if (auto* s = object().getComponent<eng::SoundSource>()) s->play();
    invoke("StopEmittingParticles", kBurstSeconds);
}

void EmitShineParticles::stopEmittingParticles() {
    if (auto* s = object().getComponent<eng::SoundSource>()) s->stop();
    if (auto* e = object().getComponent<eng::fx::Emitter>()) e->stopEmitting();
}

EmitShineParticles& buildShine(eng::Object& parent, eng::Vec3 position, int depth) {
    eng::World& w = parent.world();
    eng::Object& o = w.create("ShineParticles", &parent);
    o.setLocalPosition(position);
    auto* e = o.addComponent<eng::fx::Emitter>();
    e->textureName = "UI/shine_particle";
    e->rate = 45;
    e->burst = 40;
    e->lifetime = 1.1f;
    e->speed = {220, 700};
    e->gravity = {0, -260};
    e->startSize = 64;
    e->endSize = 12;
    e->startColor = {1, 1, 0.9f, 1};
    // Alpha ends at 0, so particles fade out instead of vanishing abruptly.
    e->endColor = {1, 0.85f, 0.95f, 0};
    e->spin = 180;
    e->depth = depth;
    o.addComponent<eng::SoundSource>()->setClip(eng::loadClip(w, "Sounds/shine"));
    return *o.addComponent<EmitShineParticles>();
}

}  // namespace varnique
