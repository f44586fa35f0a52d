/*
 * Swaps the running scene for one built by a registered function. load() destroys the roots not
 * marked persistent, then runs the builder between beginLoading() and endLoading(). Roots given to
 * hold() in between stay pending until endLoading() unmarks them all and only then activates them,
 * while release() takes a root out of that wait.
 */
#include "engine/core/scenes.hpp"

#include <algorithm>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace eng {

void Scenes::add(std::string name, std::function<void(World&)> build) {
    builders_[std::move(name)] = std::move(build);
}

bool Scenes::load(const std::string& name) {
    auto it = builders_.find(name);
    // Scenes are named by the code that adds them, never by what a player gives.
    if (!ENG_VERIFY(it != builders_.end(), "No scene named " + name)) return false;
    // Held as refs, because destroying one root may destroy another in this list, and get() is
    // tested again before each use.
    std::vector<Ref<Object>> old;
    for (Object* r : world_.roots())
        if (!r->persistent_) old.emplace_back(r);
    for (auto& r : old)
        if (Object* o = r.get()) world_.destroyNow(*o);
    beginLoading();
    it->second(world_);
    endLoading();
    return true;
}

void Scenes::keepAcrossLoads(Object& o) {
    Object* root = &o;
    if (o.parent_) {
        logWarning("keepAcrossLoads works on root objects only: " + o.path());
        while (root->parent_) root = root->parent_;
    }
    root->persistent_ = true;
}

void Scenes::beginLoading() {
    loading_ = true;
}

void Scenes::endLoading() {
    loading_ = false;
    // Refs and fresh tests are needed because activating one root may destroy, switch off or
    // reparent a later one.
    std::vector<Ref<Object>> loaded(loadingRoots_.begin(), loadingRoots_.end());
    for (Object* o : loadingRoots_) o->pendingLoad_ = false;
    loadingRoots_.clear();
    for (auto& r : loaded)
        if (Object* o = r.get(); o && !o->parent_ && o->activeSelf_ && !o->activeInHierarchy_)
            world_.activateTree(*o);
}

void Scenes::hold(Object& root) {
    root.pendingLoad_ = true;
    loadingRoots_.push_back(&root);
}

void Scenes::release(Object& root) {
    loadingRoots_.erase(std::remove(loadingRoots_.begin(), loadingRoots_.end(), &root), loadingRoots_.end());
    root.pendingLoad_ = false;
}

}  // namespace eng
