#include "game/core/hint.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

namespace {

struct Hints {
    std::vector<eng::Ref<Hint>> on;
    long switchedOn = 0;
    long keptOutUntil = -1;  // the last frame drawn without hints
};

}  // namespace

void Hint::keepOutOfPicture(eng::World& world) {
    Hints& hints = world.perWorld<Hints>();
    // The picture is of this frame or, asked for between two frames, of the next one.
    hints.keptOutUntil = world.clock().frameCount + 1;
    for (const eng::Ref<Hint>& h : hints.on)
        if (Hint* hint = h.get()) hint->setDrawn(false);
}

Hint* Hint::shown(eng::World& world) {
    Hints& hints = world.perWorld<Hints>();
    if (world.clock().frameCount <= hints.keptOutUntil) return nullptr;
    Hint* last = nullptr;
    for (const eng::Ref<Hint>& h : hints.on)
        if (Hint* hint = h.get(); hint && hint->object().activeInHierarchy() && !hint->object().doomed())
            if (!last || hint->order_ > last->order_) last = hint;
    return last;
}

void Hint::onEnable() {
    Hints& hints = world().perWorld<Hints>();
    order_ = ++hints.switchedOn;
    std::erase_if(hints.on, [](const eng::Ref<Hint>& h) { return !h.get(); });
    hints.on.emplace_back(this);
    setDrawn(false);  // until the late update has seen every hint switched on in this frame
}

void Hint::onDisable() {
    std::erase_if(world().perWorld<Hints>().on, [this](const eng::Ref<Hint>& h) { return h.get() == this; });
}

void Hint::onLateUpdate() {
    setDrawn(shown(world()) == this);
}

float Hint::idleFor() const {
    eng::World& w = world();
    // Kept out of a picture, it comes back on the frame after it.
    if (w.clock().frameCount <= w.perWorld<Hints>().keptOutUntil) return 0;
    const auto* widget = object().getComponent<eng::ui::Widget>();
    return !widget || widget->visible == (shown(w) == this) ? eng::kIdleForever : 0.0f;
}

void Hint::setDrawn(bool on) {
    if (auto* w = object().getComponent<eng::ui::Widget>()) w->visible = on;
}

}  // namespace varnique
