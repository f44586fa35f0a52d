#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace eng {

class Object;
class World;
class Routine;

// What idleFor() says when nothing is pending at all.
inline constexpr float kIdleForever = 1e9f;

std::string shortTypeName(const std::type_info& t);

// A piece of behaviour or data on an object. Hooks, in the engine's timing:
//   onCreate: the first time the object is active in the hierarchy (inside that call);
//   onEnable / onDisable: every switch on / off; onStart: once, before the first onUpdate;
//   onUpdate, onLateUpdate: every frame while active; onPhysicsStep: every fixed step;
//   onDestroy: when destroyed, only if it was created.
class Component : public Trackable {
  public:
    Component() = default;
    Component(const Component& o) : Trackable(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The base hooks note that a class has none of its own (see idleFor).
    virtual void onUpdate() { ownHooks_ &= ~kUpdateHook; }
    virtual void onLateUpdate() { ownHooks_ &= ~kLateUpdateHook; }
    virtual void onPhysicsStep() { ownHooks_ &= ~kPhysicsHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual std::unique_ptr<Component> clone() const = 0;
    virtual std::string typeName() const = 0;
    virtual const HandlerTable* handlers() const { return nullptr; }
    static const HandlerTable* classHandlers() { return nullptr; }

    // Seconds of frames from now until a frame whose hooks change anything seen, heard or later
    // relied on (World::idleFor). Without per-frame hooks of its own: forever; with them, 0
    // unless the class says better.
    virtual float idleFor() const { return ownHooks_ ? 0.0f : kIdleForever; }

    // Runs the named operation of this component; false when it has none by that name.
    bool call(std::string_view name, const Args& args = {});
    // Runs the named operation after `seconds` of game time, unless this component is gone.
    void invoke(std::string name, float seconds, Args args = {});
    void cancelInvoke(std::string_view name = {});
    // Starts a routine owned by this component; it ends when the object is switched off or destroyed.
    void startRoutine(Routine routine);
    void stopRoutines();

    template <class T>
    T* getComponent() const;

  private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startPending_ = false;
    static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kPhysicsHook = 4;
    unsigned ownHooks_ = kUpdateHook | kLateUpdateHook | kPhysicsHook;  // until the base hook runs
};

// Whether some component class of the program has an operation by that name.
bool someClassHandles(std::string_view name);

namespace detail {
void noteHandlers(const HandlerTable& table);
}

template <class T>
concept HasHandlers = requires(Handlers<T>& h) {
    T::registerHandlers(h);
};

// Base of concrete components: copying, the type name and the named operations come from T.
template <class T, class Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string typeName() const override { return shortTypeName(typeid(T)); }
    const HandlerTable* handlers() const override {
        (void)kNown;
        return classHandlers();
    }
    // The operations of T and of every base class, T's winning on equal names.
    static const HandlerTable* classHandlers() {
        if constexpr (HasHandlers<T>) {
            static const HandlerTable kTable = [] {
                HandlerTable t;
                if (const HandlerTable* base = Base::classHandlers()) t = *base;
                Handlers<T> h(t);
                T::registerHandlers(h);
                detail::noteHandlers(t);
                return t;
            }();
            return &kTable;
        } else {
            return Base::classHandlers();
        }
    }

  private:
    // Builds the class's table as the program starts, so someClassHandles knows every class the
    // program can make, made yet or not.
    static inline const bool kNown = (classHandlers(), true);
};

}  // namespace eng
