#include "game/fx/emit_shine_particles.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"

EmitShineParticles* EmitShineParticles::Instance() {
    if (EmitShineParticles* live = instance.get()) return live;
    eng::World* w = eng::World::current();
    instance = w ? w->findComponent<EmitShineParticles>() : nullptr;
    return instance.get();
}

void EmitShineParticles::registerHandlers(eng::Handlers<EmitShineParticles>& h) {
    h.on("EmitTheParticles", &EmitShineParticles::EmitTheParticles);
    h.on("StopEmittingParticles", &EmitShineParticles::StopEmittingParticles);
}

void EmitShineParticles::onCreate() { instance = this; }

void EmitShineParticles::EmitTheParticles() {
    if (auto* e = object().getComponent<eng::fx::Emitter>()) e->startEmitting();
    if (auto* s = object().getComponent<eng::SoundSource>()) s->play();
    invoke("StopEmittingParticles", kBurstSeconds);
}

void EmitShineParticles::StopEmittingParticles() {
    if (auto* s = object().getComponent<eng::SoundSource>()) s->stop();
    if (auto* e = object().getComponent<eng::fx::Emitter>()) e->stopEmitting();
}
