#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_clock.hpp"
#include "engine/core/input.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scenes.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/services.hpp"
#include "engine/core/value.hpp"

namespace eng {

class Settings;
class Resources;
class World;

// Engine-wide work that is not a component: touch dispatch, overlaps, tweens, drawing.
class System {
  public:
    virtual ~System() = default;
    virtual void onInput(World&) {}
    virtual void onPhysicsStep(World&) {}
    virtual void onAfterLateUpdate(World&) {}
    virtual void onRender(World&) {}
    // A frame stepped over by World::frame(dt, frames): only what keeps time runs.
    virtual void onSkippedFrame(World&) {}
    // Seconds of frames from now until this system's next frame with work (World::idleFor).
    virtual float idleFor(const World&) const { return kIdleForever; }
};

// The running game: every object (scene and templates) and the frame loop over them, with its
// parts: the scenes, the messages, the scheduler, the clock, input, the stored settings, the
// resources, engine systems and services.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. A new root object is active, unless a scene is loading (then it waits for the
    // end of the load) or it is made under a template.
    Object& create(std::string name, Object* parent = nullptr);
    // A template: configured like an object, but nothing of it runs until it is copied.
    Object& createTemplate(std::string name);
    // A deep copy of `source` (a template or a live object) under `parent`, with every
    // component and its state; references inside the copied tree point at the copy.
    Object& instantiate(const Object& source, Object* parent = nullptr);
    void destroy(Object& o);     // at the end of this frame
    void destroyNow(Object& o);  // at once
    void destroy(Component& c);

    const std::vector<Object*>& roots() const { return roots_; }
    const std::vector<Object*>& templates() const { return templates_; }
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    int countWithTag(std::string_view tag) const;
    Object* findByPath(std::string_view path) const;  // "a/b/c" from a root, active or not
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachLive([&](Object& o) {
            if (!found) found = o.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        forEachLive([&](Object& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // State that belongs to this world alone: one T of each type, made on first use and
    // gone with the world, so a new world starts clean.
    template <class T>
    T& perWorld() {
        std::shared_ptr<void>& slot = perWorld_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // Visits active, not doomed scene objects in tree order until fn returns false.
    void forEachLive(const std::function<bool(Object&)>& fn) const;

    // Named builders of scenes, and loading one.
    Scenes& scenes() { return scenes_; }
    // Named messages to the components' operations.
    Messages& messages() { return messages_; }

    // One frame of `dt` seconds of real time; the order of the frame is stated here. With `frames`
    // > 1, that many frames of `dt` end in this one: the frames before it only keep time (the
    // clock, the physics steps' count, the tweens), which is the same as stepping them one by one
    // while idleFor() covers them.
    void frame(float dt, long frames = 1);
    // Seconds of frames from now during which stepping the world would change nothing seen or
    // heard: the first frame that reaches this time has work (a delayed call, a routine's wait, a
    // paced tween's step fall due), the frames before it none; 0 when the next frame has work;
    // kIdleForever when nothing is pending.
    float idleFor() const;
    // How many frames of `dt` one frame(dt, n) may end now (at least 1): the last of them the one
    // with work.
    long idleFrames(float dt) const;

    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    // Delayed calls and routines of the components.
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    void setScreenSize(int w, int h) { screenW_ = w, screenH_ = h; }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // The folder of the game's persistent data (the stored settings live there too).
    void setDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
    const std::string& dataFolder() const { return dataFolder_; }

    void setSettings(Settings* s) { settings_ = s; }
    Settings& settings();
    void setResources(Resources* r) { resources_ = r; }
    Resources& resources();

    void addSystem(std::unique_ptr<System> s) { systems_.push_back(std::move(s)); }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Services the backends offer (audio, capture, links...), looked up by type.
    template <class T>
    void setService(T* s) {
        services_[std::type_index(typeid(T))] = s;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The game's managers this world owns, registered by the scene that makes them.
    Services& services() { return managers_; }
    const Services& services() const { return managers_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    friend class Object;
    friend class Component;
    friend class Scenes;
    void reparent(Object& o, Object* parent);
    void activateTree(Object& root);
    void deactivateTree(Object& root);
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c);
    Registry& registry() { return registry_; }
    bool bringUp(Component& c);
    Object& newObject(std::string name);
    void detach(Object& o);  // out of its parent's children, or of the root lists
    void destroyTree(Object& o);
    void collectLiveComponents();
    void runPendingStarts();
    void flushDestroyed();
    void releaseObject(Object& o);
    Object& copyTree(const Object& src, Object* parent, RefRemap& remap,
                     std::vector<std::pair<const Component*, Handle>>& comps);

    Registry registry_;
    std::vector<std::unique_ptr<Object>> owned_;  // unordered; index kept in ownedIndex_
    std::unordered_map<const Object*, std::size_t> ownedIndex_;
    std::vector<Object*> roots_;
    std::vector<Object*> templates_;
    std::vector<Ref<Object>> doomed_;
    std::vector<Ref<Component>> doomedComponents_;
    bool flushing_ = false;
    std::vector<Ref<Component>> liveComponents_;  // snapshot of the current pass
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, void*> services_;
    Services managers_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> perWorld_;
    GameClock clock_;
    Scheduler scheduler_{clock_};
    Input input_;
    Scenes scenes_{*this};
    Messages messages_{*this};
    Settings* settings_ = nullptr;
    Resources* resources_ = nullptr;
    std::unique_ptr<Settings> defaultSettings_;
    std::unique_ptr<Resources> defaultResources_;
    std::string dataFolder_;
    int screenW_ = 1280, screenH_ = 720;
    bool quitRequested_ = false;
    bool ranScheduled_ = false;        // the last frame ran a delayed call or a routine
    int framedW_ = -1, framedH_ = -1;  // the screen's size in the last frame
};

}  // namespace eng
