/*
 * Sends a named operation to the components of one object, of an object and its ancestors, or of
 * all live objects. The three ways share deliver, which does the lookup and the calls. Handlers
 * may change the scene while a message is under way, so targets are first gathered as Refs and
 * each is checked again just before its turn.
 */
#include "engine/core/messages.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace eng {

namespace {
bool deliver(Object& o, std::string_view name, const Args& args) {
    if (!o.activeInHierarchy() || o.doomed()) return false;
    // A copy, as a handler may add or remove components: those added now miss this message, and
    // those gone come back null and are skipped.
    std::vector<Ref<Component>> comps(o.components().begin(), o.components().end());
    bool received = false;
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        const HandlerTable* t = c->handlers();
        if (const HandlerTable::Fn* fn = t ? t->find(name) : nullptr) {
            // Set by the handler's existence; what the call does with the arguments has no
            // influence.
            received = true;
            (*fn)(*c, args);
        }
    }
    return received;
}
}  // namespace

bool Messages::send(Object& target, std::string_view name, const Args& args, Receiver receiver) {
    bool received = deliver(target, name, args);
    if (!received && receiver == Receiver::Required)
        logError("SendMessage " + std::string(name) + " has no receiver! (" + target.path() + ")");
    return received;
}

bool Messages::sendUpwards(Object& target, std::string_view name, const Args& args, Receiver receiver) {
    std::vector<Ref<Object>> chain;
    // The chain is fixed before the first delivery, so a handler that changes a parent does not
    // redirect the message.
    for (Object* o = &target; o; o = o->parent()) chain.emplace_back(o);
    bool received = false;
    // deliver stands left of the || so that it still runs for ancestors after an earlier object
    // has received the message.
    for (auto& r : chain)
        if (Object* o = r.get()) received = deliver(*o, name, args) || received;
    if (!received && receiver == Receiver::Required)
        logError("SendMessage " + std::string(name) + " has no receiver! (" + target.path() + ")");
    return received;
}

void Messages::broadcast(std::string_view name, const Args& args) {
    std::vector<Ref<Object>> all;
    world_.forEachLive([&](Object& o) {
        all.emplace_back(&o);
        return true;
    });
    // Having no receiver is normal for a broadcast, so the results are dropped and nothing is
    // logged.
    for (auto& r : all)
        if (Object* o = r.get()) deliver(*o, name, args);
}

}  // namespace eng
