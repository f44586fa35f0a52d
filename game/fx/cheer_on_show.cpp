#include "game/fx/cheer_on_show.hpp"

#include <functional>

#include "engine/core/object.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/tween.hpp"

namespace varnique {

void CheerOnShow::onEnable() {
    if (auto* pop = object().getComponent<eng::ui::TweenScale>()) {
        pop->resetToBeginning();
        pop->playForward();
    }
    if (auto* sound = object().getComponent<eng::SoundSource>()) sound->play();
    due_ = true;
}

// The emitters under it are switched on after it: they burst in its first update.
void CheerOnShow::onUpdate() {
    if (!due_) return;
    due_ = false;
    std::function<void(eng::Object&)> burst = [&](eng::Object& o) {
        for (eng::fx::Emitter* e : o.getComponents<eng::fx::Emitter>()) {
            e->startEmitting();
            e->stopEmitting();  // one burst; its pieces live out their flight
        }
        for (eng::Object* c : o.children()) burst(*c);
    };
    burst(object());
}

}  // namespace varnique
