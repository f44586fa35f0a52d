#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

// Base of the scene components of which exactly one may exist. Instance finds it, makes one
// when the scene has none, and hands out nothing once the application is shutting down.
template <class T>
class Singleton : public eng::ComponentOf<T> {
  public:
    static inline eng::Ref<T> _instance;
    // Re-entrant: the instance's own creation reads Instance while Instance is making it.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;

    static T* Instance() {
        const std::string name = eng::shortTypeName(typeid(T));
        if (applicationIsQuitting) {
            eng::logWarning("[Singleton] Instance '" + name +
                            "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(_lock);
        eng::World* world = eng::World::current();
        if (!world) return nullptr;
        if (world != world_) {
            // The remembered handle belongs to a world that is gone: never resolve it.
            _instance.reset();
            world_ = world;
        }
        if (T* live = _instance.get()) return live;

        _instance = world->findComponent<T>();
        if (world->findComponents<T>().size() > 1) {
            eng::logError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return _instance.get();
        }
        if (!_instance) {
            eng::Object& made = world->create("(singleton) " + name);
            _instance = made.addComponent<T>();
            world->keepAcrossLoads(made);
            eng::logInfo("[Singleton] An instance of " + name + " is needed in the scene, so '" +
                         made.name() + "' was created with keepAcrossLoads.");
        } else {
            eng::logInfo("[Singleton] Using instance already created: " + _instance->object().name());
        }
        return _instance.get();
    }

    // A new run of the application: forget the instance and the shutdown flag. Each run
    // of the game makes one world, so only tests that make several worlds need this.
    static void beginRun() {
        std::lock_guard guard(_lock);
        _instance.reset();
        world_ = nullptr;
        applicationIsQuitting = false;
    }

    void onDestroy() override { applicationIsQuitting = true; }

  private:
    static inline eng::World* world_ = nullptr;
};
