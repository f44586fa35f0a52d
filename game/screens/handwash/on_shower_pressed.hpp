#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/fx/emitter.hpp"

namespace varnique {

// The shower sprays water exactly while it is held.
class OnShowerPressed : public eng::ComponentOf<OnShowerPressed> {
  public:
    eng::Ref<eng::fx::Emitter> showerParticles;

    void onPress(bool isPressed);
    static void registerHandlers(eng::Handlers<OnShowerPressed>& h) {
        h.on("OnPress", &OnShowerPressed::onPress);
    }
};

}  // namespace varnique
