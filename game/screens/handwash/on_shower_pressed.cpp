/*
 * Starts or stops the linked emitter on each press event; without an emitter it does nothing.
 */
#include "game/screens/handwash/on_shower_pressed.hpp"

namespace varnique {

void OnShowerPressed::onPress(bool isPressed) {
    eng::fx::Emitter* e = showerParticles.get();
    if (!e) return;
    if (isPressed)
        e->startEmitting();
    else
        e->stopEmitting();
}

}  // namespace varnique
