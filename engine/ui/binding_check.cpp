/*
 * Walks the object trees and reports the bindings that could not reach an operation, without
 * firing any of them. The walk picks out the components that hold binding lists and hands each
 * list to check(), which looks the handler up in the target's components. Lines come out parent
 * before child, with the scene before the templates.
 */
#include "engine/ui/binding_check.hpp"

#include <functional>

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"

namespace eng::ui {

namespace {

void check(const Object& owner, const char* list, const std::vector<Binding>& bindings,
           std::vector<std::string>& out) {
    for (const Binding& b : bindings) {
        const std::string where = owner.path() + ": " + list + " " + b.handler;
        const Object* target = b.target.get();
        if (!target) {
            out.push_back(where + " has no target");
            continue;
        }
        bool handled = false;
        for (const Component* c : target->components()) {
            const HandlerTable* table = c->handlers();
            // One component with the operation is enough; those without a handler table are passed
            // over.
            handled = handled || (table && table->find(b.handler));
        }
        if (!handled) out.push_back(where + ": no component of " + target->path() + " has it");
    }
}

}  // namespace

std::vector<std::string> unresolvedBindings(const World& world) {
    std::vector<std::string> out;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const Object&)> visit = [&](const Object& o) {
        for (const Component* c : o.components()) {
            if (const auto* b = dynamic_cast<const Button*>(c)) {
                check(o, "onClick", b->onClick, out);
                check(o, "onPress", b->onPress, out);
                check(o, "onRelease", b->onRelease, out);
            } else if (const auto* s = dynamic_cast<const SpringMotion*>(c)) {
                check(o, "onFinished", s->onFinished, out);
            } else if (const auto* l = dynamic_cast<const CenterOnChild*>(c)) {
                check(o, "onCentered", l->onCentered, out);
            } else if (const auto* t = dynamic_cast<const TweenBase*>(c)) {
                check(o, "onFinished", t->onFinished, out);
            }
        }
        for (const Object* child : o.children()) visit(*child);
    };
    for (const Object* o : world.roots()) visit(*o);
    // Templates are listed apart from the scene's roots, so they need their own pass.
    for (const Object* o : world.templates()) visit(*o);
    return out;
}

}  // namespace eng::ui
