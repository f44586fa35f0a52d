/*
 * Gathers, for one screen, pairs of a wide and an upright value as small functions, and replays
 * them whenever the screen turns. Each method reads the wide value at the moment it is called, so
 * an object must already stand as built by then. Once all changes are added, `install` hands a
 * copy of the list to the layout component on the screen's root, which calls it with the new
 * orientation.
 */
#include "game/scene/upright_layout_kit.hpp"

#include "engine/core/ref.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/upright_layout.hpp"
#include "engine/ui/widget.hpp"

namespace varnique::menu_layout {

using namespace eng;

namespace {

struct Fitting {
    Vec2 anchor, offset, pivot, cover, contain;
    float largest = 1;
    ui::Insets margins;
};

Fitting fittingOf(const ui::ScreenFit& f) {
    // Filled by position: the order must match the fields of `Fitting`.
    return {f.anchor, f.offset, f.pivot, f.cover, f.contain, f.largest, f.margins};
}

void setFitting(ui::ScreenFit& f, const Fitting& s) {
    f.anchor = s.anchor;
    f.offset = s.offset;
    f.pivot = s.pivot;
    f.cover = s.cover;
    f.contain = s.contain;
    f.largest = s.largest;
    f.margins = s.margins;
}

}  // namespace

void UprightChanges::place(Object& o, Vec3 upright) {
    changes_.push_back([r = Ref<Object>(&o), wide = o.localPosition(), upright](bool up) {
        if (Object* p = r.get()) p->setLocalPosition(up ? upright : wide);
    });
}

void UprightChanges::resize(Object& o, Vec2 upright) {
    auto* w = o.getComponent<ui::Widget>();
    // Without a widget there is nothing to turn, so no change is recorded.
    if (!w) return;
    changes_.push_back([r = Ref<ui::Widget>(w), wide = w->size, upright](bool up) {
        if (ui::Widget* p = r.get()) p->size = up ? upright : wide;
    });
}

void UprightChanges::scale(Object& o, float upright) {
    changes_.push_back([r = Ref<Object>(&o), wide = o.localScale(), upright](bool up) {
        // Only x and y take the upright scale; z stays as built.
        if (Object* p = r.get()) p->setLocalScale(up ? Vec3{upright, upright, wide.z} : wide);
    });
}

void UprightChanges::refit(Object& o, std::function<void(ui::ScreenFit&)> upright) {
    auto* f = o.getComponent<ui::ScreenFit>();
    if (!f) return;
    changes_.push_back(
        [r = Ref<ui::ScreenFit>(f), wide = fittingOf(*f), upright = std::move(upright)](bool up) {
            ui::ScreenFit* p = r.get();
            if (!p) return;
            // The built fitting comes back first even on the way to upright, so `upright` starts
            // from the same values each time: one that adds 10 to an offset still adds 10 after
            // two calls, not 20.
            setFitting(*p, wide);
            if (up) upright(*p);
        });
}

void UprightChanges::bob(Object& o, Vec3 from, Vec3 to) {
    auto* t = o.getComponent<ui::TweenPosition>();
    if (!t) return;
    changes_.push_back(
        [r = Ref<ui::TweenPosition>(t), wideFrom = t->from, wideTo = t->to, from, to](bool up) {
            if (ui::TweenPosition* p = r.get()) {
                p->from = up ? from : wideFrom;
                p->to = up ? to : wideTo;
            }
        });
}

void UprightChanges::arrange(bool upright) const {
    // Run in the order added, so of two changes to the same value the later one wins.
    for (const auto& change : changes_) change(upright);
}

void UprightChanges::install(Object& root) const {
    // The list is copied here: a change added after this call does not reach the installed layout.
    root.addComponent<ui::UprightLayout>()->arrange = [changes = *this](bool upright) {
        changes.arrange(upright);
    };
}

}  // namespace varnique::menu_layout
