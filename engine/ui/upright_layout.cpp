#include "engine/ui/upright_layout.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screen_fit.hpp"

namespace eng::ui {

namespace {

void fitAll(Object& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* fit = o.getComponent<ScreenFit>(); fit && fit->enabled()) fit->apply();
    for (Object* k : o.children()) fitAll(*k);
}

}  // namespace

void UprightLayout::onEnable() {
    if (Camera* c = mainCamera(world())) {
        ++c->uprightLayouts;
        camera_ = c;
    }
    // Shown again as it was left (a nail opened again), it keeps its lists where they were.
    turn();
}

void UprightLayout::onDisable() {
    if (Camera* c = camera_.get(); c && c->uprightLayouts > 0) --c->uprightLayouts;
    camera_ = {};
}

float UprightLayout::idleFor() const {
    return (viewOf(world()).upright ? 1 : 0) == shown_ ? kIdleForever : 0.0f;
}

void UprightLayout::turn() {
    const int now = viewOf(world()).upright ? 1 : 0;
    if (now == shown_) return;
    shown_ = now;
    if (arrange) arrange(now == 1);
    fitAll(object());
}

}  // namespace eng::ui
