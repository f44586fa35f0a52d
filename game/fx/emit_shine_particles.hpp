#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// The game's one shine effect: a short burst of sparkles with its sound.
class EmitShineParticles : public eng::ComponentOf<EmitShineParticles> {
  public:
    static constexpr float kBurstSeconds = 1.5f;

    static void registerHandlers(eng::Handlers<EmitShineParticles>& h);
    void onCreate() override;
    void onDestroy() override;

    void emitTheParticles();
    void stopEmittingParticles();
};

// The shine on a new object "ShineParticles" under `parent`: its emitter, its sound and the
// component, the same burst on every screen; only where it stands and its depth differ.
EmitShineParticles& buildShine(eng::Object& parent, eng::Vec3 position, int depth);

}  // namespace varnique
