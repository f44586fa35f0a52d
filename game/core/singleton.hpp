#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace varnique {

// Base of the scene components of which exactly one may exist. Instance finds it, makes one
// when the scene has none, and hands out nothing once the application is shutting down. What
// it remembers belongs to the running world, so a new world starts with none.
template <class T>
class Singleton : public eng::ComponentOf<T> {
  public:
    // Re-entrant: the instance's own creation reads Instance while Instance is making it.
    static inline std::recursive_mutex _lock;

    static T* Instance() {
        eng::World* world = eng::World::current();
        if (!world) return nullptr;
        const std::string name = eng::shortTypeName(typeid(T));
        State& state = world->perWorld<State>();
        if (state.applicationIsQuitting) {
            eng::logWarning("[Singleton] Instance '" + name +
                            "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(_lock);
        if (T* live = state.instance.get()) return live;

        state.instance = world->findComponent<T>();
        if (world->findComponents<T>().size() > 1) {
            eng::logError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return state.instance.get();
        }
        if (!state.instance) {
            eng::Object& made = world->create("(singleton) " + name);
            state.instance = made.addComponent<T>();
            world->keepAcrossLoads(made);
            eng::logInfo("[Singleton] An instance of " + name + " is needed in the scene, so '" +
                         made.name() + "' was created with keepAcrossLoads.");
        } else {
            eng::logInfo("[Singleton] Using instance already created: " + state.instance->object().name());
        }
        return state.instance.get();
    }

    // Whether the running world's application is shutting down (its instance went away).
    static bool applicationIsQuitting() {
        eng::World* world = eng::World::current();
        return world && world->perWorld<State>().applicationIsQuitting;
    }

    void onDestroy() override { applicationQuits(); }

  protected:
    // From now on this world hands out no instance of T.
    void applicationQuits() { this->world().template perWorld<State>().applicationIsQuitting = true; }

  private:
    struct State {
        eng::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
};

}  // namespace varnique
