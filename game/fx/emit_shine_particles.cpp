#include "game/fx/emit_shine_particles.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"

EmitShineParticles* EmitShineParticles::Instance() {
    return eng::World::rememberedOrFirst<EmitShineParticles>();
}

void EmitShineParticles::registerHandlers(eng::Handlers<EmitShineParticles>& h) {
    h.on("EmitTheParticles", &EmitShineParticles::EmitTheParticles);
    h.on("StopEmittingParticles", &EmitShineParticles::StopEmittingParticles);
}

void EmitShineParticles::onCreate() {
    world().remember(*this);
}

void EmitShineParticles::EmitTheParticles() {
    if (auto* e = object().getComponent<eng::fx::Emitter>()) e->startEmitting();
    if (auto* s = object().getComponent<eng::SoundSource>()) s->play();
    invoke("StopEmittingParticles", kBurstSeconds);
}

void EmitShineParticles::StopEmittingParticles() {
    if (auto* s = object().getComponent<eng::SoundSource>()) s->stop();
    if (auto* e = object().getComponent<eng::fx::Emitter>()) e->stopEmitting();
}
