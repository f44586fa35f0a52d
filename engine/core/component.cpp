/*
 * Carries out what a component does through others: switching it on or off is reported to the
 * world, timed calls and routines go to the world's scheduler, and named operations are looked up
 * in the class's handler table. Beside that it keeps a program-wide set of operation names, filled
 * as the tables are built, and converts object arguments for handlers.
 */
#include "engine/core/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace eng {

std::string shortTypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                             std::free);
    std::string name = status == 0 && d ? d.get() : t.name();
    std::size_t angle = name.find('<');
    // The search for the last "::" starts at the first '<', so qualifiers inside template
    // arguments are passed over: "eng::Box<eng::Item>" becomes "Box<eng::Item>".
    std::size_t cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

// Arguments of the wrong number or kind come from the code (a binding or a send), never from a player.
void reportBadArguments(std::string_view handler, std::size_t expected, const Args& given) {
    ENG_ASSERT(false, std::string(handler) + " expects " + std::to_string(expected) +
                          " argument(s) of other kinds, got " + std::to_string(given.size()));
}

namespace detail {
bool ArgOf<Object*>::ok(const Value& v) {
    // An empty value is accepted too, and get turns it into a null pointer, so a handler taking an
    // object must expect null.
    return std::holds_alternative<Ref<Object>>(v) || std::holds_alternative<std::monostate>(v);
}
Object* ArgOf<Object*>::get(const Value& v) {
    return std::holds_alternative<Ref<Object>>(v) ? std::get<Ref<Object>>(v).get() : nullptr;
}
bool ArgOf<Ref<Object>>::ok(const Value& v) {
    return ArgOf<Object*>::ok(v);
}
Ref<Object> ArgOf<Ref<Object>>::get(const Value& v) {
    return Ref<Object>(ArgOf<Object*>::get(v));
}
}  // namespace detail

World& Component::world() const {
    // Needs a component already attached to an object, as object_ is null until then. The
    // scheduler calls below rest on the same condition.
    return object_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the component has an object only the flag changes, and there is no world to tell.
    if (object_) object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

namespace {

std::mutex handledMutex;
std::set<std::string, std::less<>>& handledNames() {
    // Built on first use, because handler tables register themselves while the program's statics
    // are still being initialised, possibly before those of this file.
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

void detail::noteHandlers(const HandlerTable& table) {
    std::lock_guard lock(handledMutex);
    // A table also holds the names inherited from base classes; the set absorbs the repeats.
    table.forEachName([](const std::string& name) { handledNames().insert(name); });
}

bool someClassHandles(std::string_view name) {
    std::lock_guard lock(handledMutex);
    return handledNames().count(name) > 0;
}

bool Component::call(std::string_view name, const Args& args) {
    const HandlerTable* t = handlers();
    const HandlerTable::Fn* fn = t ? t->find(name) : nullptr;
    // An unknown name is no error here: the caller learns of it from the result. Neither enabled_
    // nor the object's active state is looked at, so a disabled component still runs the
    // operation.
    if (!fn) return false;
    (*fn)(*this, args);
    return true;
}

void Component::invoke(std::string name, float seconds, Args args) {
    world().scheduler().invoke(*this, std::move(name), seconds, std::move(args));
}

void Component::cancelInvoke(std::string_view name) {
    world().scheduler().cancelInvoke(*this, name);
}

void Component::startRoutine(Routine routine) {
    world().scheduler().startRoutine(*this, std::move(routine));
}

void Component::stopRoutines() {
    world().scheduler().stopRoutines(*this);
}

}  // namespace eng
