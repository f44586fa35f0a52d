/*
 * Builds bindings and fires them: the source decides which arguments are made from the sender,
 * then the named operation is called on each component of the target that still exists. Sender and
 * target are watched through Refs, because a handler may destroy either one midway.
 */
#include "engine/ui/binding.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace eng::ui {

Binding bind(Object& target, std::string handler, Args args) {
    return {Ref<Object>(&target), std::move(handler), ArgSource::Fixed, std::move(args)};
}
Binding bindSender(Object& target, std::string handler) {
    return {Ref<Object>(&target), std::move(handler), ArgSource::Sender, {}};
}
Binding bindSenderName(Object& target, std::string handler) {
    return {Ref<Object>(&target), std::move(handler), ArgSource::SenderName, {}};
}
Binding bindSenderAndParentName(Object& target, std::string handler) {
    return {Ref<Object>(&target), std::move(handler), ArgSource::SenderAndParentName, {}};
}

void fire(const Binding& b, Object& sender) {
    Object* target = b.target.get();
    if (!target) {
        logError("A binding of " + sender.path() + " to " + b.handler + " has no target");
        return;
    }
    Args args;
    switch (b.source) {
        case ArgSource::Fixed:
            args = b.args;
            break;
        case ArgSource::Sender:
            args = {Ref<Object>(&sender)};
            break;
        case ArgSource::SenderName:
            args = {sender.name()};
            break;
        case ArgSource::SenderAndParentName:
            // A sender without a parent passes an empty second name, so the handler still gets two
            // arguments.
            args = {sender.name(), sender.parent() ? sender.parent()->name() : std::string()};
            break;
    }
    Ref<Object> keep(target);
    // A handler may add or remove components, so the loop walks a copied list and skips the
    // entries that have become null.
    std::vector<Ref<Component>> comps(target->components().begin(), target->components().end());
    bool received = false;
    // The call stands before the ||, so later components are still called after one has received
    // it.
    for (auto& r : comps)
        if (Component* c = r.get()) received = c->call(b.handler, args) || received;
    if (!received)
        logError("Binding " + b.handler + " has no receiver on " + (keep ? keep->path() : "a gone object"));
}

void fire(const std::vector<Binding>& bindings, Object& sender) {
    Ref<Object> self(&sender);
    std::vector<Binding> copy = bindings;  // a handler may change or destroy the button
    for (const Binding& b : copy) {
        // Once a handler has destroyed the sender, the remaining bindings are dropped.
        if (!self) return;
        fire(b, *self);
    }
}

}  // namespace eng::ui
