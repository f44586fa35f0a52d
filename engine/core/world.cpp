/*
 * Owns a tree of objects with their components and runs them frame by frame. Hooks such as
 * onEnable() may destroy, move or switch off the very things being walked, so the walks hold Refs
 * and look again after a hook. destroy() only marks and queues; flushDestroyed() at the end of
 * frame() does the work through destroyNow(), which switches off, calls onDestroy(), unlinks and
 * then frees. idleFor() and idleFrames() work out how many coming frames have nothing to do, a
 * count that frame() can take as one.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/settings.hpp"

namespace eng {

World::World() {
    registry_.world_ = this;
}

World::~World() {
    scheduler_.stopAll();
    // Refs are gathered first because destroyNow() changes roots_ and templates_, and a hook may
    // destroy a root that is still waiting its turn.
    std::vector<Ref<Object>> all;
    for (Object* o : roots_) all.emplace_back(o);
    for (Object* o : templates_) all.emplace_back(o);
    for (auto& r : all)
        if (Object* o = r.get()) destroyNow(*o);
    // The onDisable() and onDestroy() hooks may have scheduled something new.
    scheduler_.stopAll();
}

Settings& World::settings() {
    if (settings_) return *settings_;
    if (!defaultSettings_) defaultSettings_ = std::make_unique<Settings>();
    return *defaultSettings_;
}

Resources& World::resources() {
    if (resources_) return *resources_;
    if (!defaultResources_) defaultResources_ = std::make_unique<Resources>();
    return *defaultResources_;
}

// The new object is owned but in no list yet: the caller must link it to a parent, roots_ or
// templates_. ownedIndex_ remembers its slot so that releaseObject() need not search.
Object& World::newObject(std::string name) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& o = *owned;
    ownedIndex_[&o] = owned_.size();
    owned_.push_back(std::move(owned));
    registry_.add(&o);
    return o;
}

// Only unlinks: the template and active flags stay as they are for the caller to settle. An object
// without a parent may be in either list, and erasing from the one it is not in does nothing.
void World::detach(Object& o) {
    auto removeFrom = [&](std::vector<Object*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &o), list.end());
    };
    if (o.parent_) {
        removeFrom(o.parent_->children_);
    } else {
        removeFrom(roots_);
        removeFrom(templates_);
        scenes_.release(o);
    }
    o.parent_ = nullptr;
}

// No hook runs here, as the object has no components yet. A child takes over its parent's template
// flag and is active only when the parent is.
Object& World::create(std::string name, Object* parent) {
    Object& o = newObject(std::move(name));
    if (parent) {
        o.parent_ = parent;
        o.template_ = parent->template_;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = o.activeSelf_ && parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
        // While a scene loads, a new root is handed to scenes_ instead of being switched on here.
        if (scenes_.loading()) {
            scenes_.hold(o);
        } else {
            o.activeInHierarchy_ = true;
        }
    }
    return o;
}

// A template is not switched on, and since the frame walks only roots_, its components get no
// updates.
Object& World::createTemplate(std::string name) {
    Object& o = newObject(std::move(name));
    o.template_ = true;
    templates_.push_back(&o);
    return o;
}

// `parent` must not be the object itself or lie below it, as the recursive walks would then never
// end.
void World::reparent(Object& o, Object* parent) {
    bool was = o.activeInHierarchy_;
    detach(o);
    o.parent_ = parent;
    // Without a parent, the object keeps the template flag it had and returns to the matching
    // list.
    bool tmpl = parent ? parent->template_ : o.template_;
    if (parent) {
        parent->children_.push_back(&o);
    } else if (tmpl) {
        templates_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    std::function<void(Object&)> mark = [&](Object& x) {
        x.template_ = tmpl;
        for (Object* c : x.children_) mark(*c);
    };
    mark(o);
    // Hooks run only when the active state really changes; a move from one active parent to
    // another calls none.
    bool now = o.activeSelf_ && o.parentLive();
    if (was && !now) {
        deactivateTree(o);
    } else if (!was && now) {
        activateTree(o);
    }
}

// Creates, switches on and queues the start of one component of an active object; false when
// a hook took the component away or switched its object off.
bool World::bringUp(Component& c) {
    Object& o = c.object();
    Ref<Object> self(&o);
    Ref<Component> cref(&c);
    // self is tested before o is touched, because the hook may have freed the object.
    auto stillThere = [&] { return self && cref && o.activeInHierarchy_; };
    if (!c.created_) {
        // The flag is set before the hook, here and for live_, so that a hook leading back into
        // bringUp() does not run it twice.
        c.created_ = true;
        c.onCreate();
        if (!stillThere()) return false;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.onEnable();
        if (!stillThere()) return false;
    }
    // onStart() is not called here but waits for runPendingStarts(). startPending_ keeps a
    // component that is switched off and on again from being queued twice.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStart_.push_back(cref);
    }
    return true;
}

// Parents come up before their children, so a child's onCreate() finds the components of its
// parent created.
void World::activateTree(Object& root) {
    Ref<Object> self(&root);
    root.activeInHierarchy_ = true;
    // Goes by index and reads the size each time, since a hook may add components and move the
    // vector's storage.
    for (std::size_t i = 0; i < root.components_.size(); ++i)
        if (!bringUp(*root.components_[i])) return;
    std::vector<Ref<Object>> kids(root.children_.begin(), root.children_.end());
    for (auto& k : kids) {
        if (!self || !root.activeInHierarchy_) return;
        Object* o = k.get();
        // An earlier hook may have destroyed this child, moved it elsewhere, switched it off or
        // already activated it.
        if (o && o->parent_ == &root && o->activeSelf_ && !o->activeInHierarchy_) activateTree(*o);
    }
}

// Also runs from parent to child. created_ and started_ are kept, so switching on again calls
// onEnable() but neither onCreate() nor onStart() a second time.
void World::deactivateTree(Object& root) {
    Ref<Object> self(&root);
    root.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i];
        // Routines are stopped for disabled components too, not just for live ones.
        scheduler_.stopRoutines(*c);
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
            if (!self) return;
        }
    }
    std::vector<Ref<Object>> kids(root.children_.begin(), root.children_.end());
    for (auto& k : kids) {
        if (!self) return;
        Object* o = k.get();
        if (o && o->parent_ == &root && o->activeInHierarchy_) deactivateTree(*o);
    }
}

void World::componentAdded(Component& c) {
    // On an inactive object nothing happens yet; activateTree() will create the component later.
    if (c.object().activeInHierarchy_) bringUp(c);
}

// On an inactive object only the enabled flag matters, and bringUp() reads it at activation.
// Unlike deactivateTree(), disabling one component does not stop its routines here.
void World::componentEnabledChanged(Component& c) {
    if (!c.object().activeInHierarchy_) return;
    if (c.enabled_) {
        bringUp(c);
    } else if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
}

// First pass of instantiate(): copies the objects and their plain fields and only reserves handles
// for the components. Both kinds of handle are entered in remap, from old to new, and comps lists
// the components still to be cloned.
Object& World::copyTree(const Object& src, Object* parent, RefRemap& remap,
                        std::vector<std::pair<const Component*, Handle>>& comps) {
    Object& o = newObject(src.name_);
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    o.position_ = src.position_;
    o.rotation_ = src.rotation_;
    o.scale_ = src.scale_;
    o.parent_ = parent;
    if (parent) parent->children_.push_back(&o);
    remap.map[src.handle().key()] = o.handle();
    for (const Component* c : src.components_) {
        Handle h = registry_.reserve();
        remap.map[c->handle().key()] = h;
        comps.emplace_back(c, h);
    }
    for (const Object* child : src.children_) copyTree(*child, &o, remap, comps);
    return o;
}

// Works in three steps: copyTree() builds the objects, the components are cloned into them, then
// the copy is linked and switched on.
Object& World::instantiate(const Object& source, Object* parent) {
    RefRemap remap;
    std::vector<std::pair<const Component*, Handle>> comps;
    Object& copy = copyTree(source, nullptr, remap, comps);
    {
        // remap must be complete before the first clone(), because a component may refer to an
        // object or component further on in the tree.
        RefRemap::Scope scope(remap);
        for (auto& [src, h] : comps) {
            std::unique_ptr<Component> c = src->clone();
            // The source owner's handle, translated, leads to the owner's copy, which receives the
            // clone.
            Object* target = static_cast<Object*>(registry_.resolve(remap.translate(src->object().handle())));
            Component* raw = c.get();
            raw->object_ = target;
            target->owned_.push_back(std::move(c));
            target->components_.push_back(raw);
            // The handle reserved by copyTree() now resolves to the clone.
            registry_.fill(h, raw);
        }
    }
    copy.template_ = false;
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
        std::function<void(Object&)> mark = [&](Object& x) {
            x.template_ = parent->template_;
            for (Object* c : x.children_) mark(*c);
        };
        mark(copy);
    } else {
        roots_.push_back(&copy);
    }
    // Hooks run last, when the tree is complete and linked, so onCreate() can already use the
    // copied children and their components.
    if (copy.activeSelf_ && copy.parentLive()) activateTree(copy);
    return copy;
}

// Queues only the top object but marks everything below it, so destroying a child afterwards adds
// nothing. Tag searches skip the marked objects at once, while their components keep updating
// until flushDestroyed().
void World::destroy(Object& o) {
    if (o.destroyed_ || o.doomed_) return;
    std::function<void(Object&)> mark = [&](Object& x) {
        x.doomed_ = true;
        for (Object* c : x.children_) mark(*c);
    };
    mark(o);
    doomed_.emplace_back(&o);
}

void World::destroy(Component& c) {
    // Queuing a component twice does no harm: after the first removal, the second Ref gives null.
    doomedComponents_.emplace_back(&c);
}

// destroyed_ is set on the whole tree before any hook, so a hook that destroys part of it again
// returns at once. onDisable() and onDestroy() run while the tree is still linked; memory is freed
// only after both.
void World::destroyNow(Object& o) {
    if (o.destroyed_) return;
    Ref<Object> self(&o);
    std::function<void(Object&)> mark = [&](Object& x) {
        x.destroyed_ = true;
        x.doomed_ = true;
        for (Object* c : x.children_) mark(*c);
    };
    mark(o);
    if (o.activeInHierarchy_) deactivateTree(o);
    if (!self) return;
    destroyTree(o);
    if (!self) return;
    detach(o);
    releaseObject(o);
}

void World::destroyTree(Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i];
        scheduler_.stopRoutines(*c);
        // A component that was never created gets no onDestroy(). Clearing the flag first keeps
        // the hook from running twice.
        if (c->created_) {
            c->created_ = false;
            c->onDestroy();
        }
    }
    // Copied because an onDestroy() further down may change the list of children.
    std::vector<Object*> kids = o.children_;
    for (Object* k : kids) destroyTree(*k);
}

// Frees the children first. Handles leave the registry before the memory goes, so that Refs to the
// object stop resolving.
void World::releaseObject(Object& o) {
    for (Object* k : o.children_) {
        k->parent_ = nullptr;
        releaseObject(*k);
    }
    o.children_.clear();
    for (Component* c : o.components_) registry_.remove(c->handle());
    registry_.remove(o.handle());
    auto it = ownedIndex_.find(&o);
    if (it == ownedIndex_.end()) return;
    std::size_t idx = it->second;
    ownedIndex_.erase(it);
    // Holding the object here delays its destructor to the end of the function, when owned_ and
    // ownedIndex_ agree again.
    std::unique_ptr<Object> doomed = std::move(owned_[idx]);
    // The last entry fills the gap: freeing slot 1 of 5 moves slot 4 into 1, corrects its index
    // and drops the end, without shifting the rest.
    if (idx + 1 != owned_.size()) {
        owned_[idx] = std::move(owned_.back());
        ownedIndex_[owned_[idx].get()] = idx;
    }
    owned_.pop_back();
}

// Visits parents before children until fn returns false. An inactive or doomed object hides
// everything below it. The lists are walked directly, so fn must not create, move or destroy
// objects.
void World::forEachLive(const std::function<bool(Object&)>& fn) const {
    std::function<bool(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy_ || o.doomed_) return true;
        if (!fn(o)) return false;
        for (Object* c : o.children_)
            if (!walk(*c)) return false;
        return true;
    };
    for (Object* r : roots_)
        if (!walk(*r)) return;
}

Object* World::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    forEachLive([&](Object& o) {
        if (o.tag_ == tag) found = &o;
        // Stops at the first match, in hierarchy order.
        return !found;
    });
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachLive([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

int World::countWithTag(std::string_view tag) const {
    return static_cast<int>(findAllWithTag(tag).size());
}

Object* World::findByPath(std::string_view path) const {
    // For "A/B/C", head is "A" and rest goes from "B/C" to "C" to empty. Several roots may share a
    // name, so when the rest of the path fails under one, the next is tried. Inactive objects are
    // found as well.
    auto search = [&](const std::vector<Object*>& list) -> Object* {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (Object* r : list) {
            if (r->name_ != head || r->destroyed_) continue;
            Object* cur = r;
            std::string_view rest =
                slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            while (cur && !rest.empty()) {
                std::size_t s = rest.find('/');
                cur = cur->findChild(rest.substr(0, s));
                rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
            }
            if (cur) return cur;
        }
        return nullptr;
    };
    // Objects in the world win over templates of the same path.
    if (Object* o = search(roots_)) return o;
    return search(templates_);
}

// Takes a snapshot as Refs, so hooks may add or destroy components while it is being run through.
// A component that goes live meanwhile waits for the next snapshot.
void World::collectLiveComponents() {
    liveComponents_.clear();
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy_ || o.destroyed_) return;
        for (Component* c : o.components_)
            if (c->live_) liveComponents_.emplace_back(c);
        for (Object* k : o.children_) walk(*k);
    };
    for (Object* r : roots_) walk(*r);
}

void World::runPendingStarts() {
    std::vector<Ref<Component>> pending;
    // Swapped out first, so that components queued by an onStart() wait for the next frame instead
    // of growing the list being walked.
    pending.swap(pendingStart_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        // startPending_ stays set for a component put back, so bringUp() does not queue it again.
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(r);  // starts when it is next active
            continue;
        }
        c->startPending_ = false;
        c->started_ = true;
        c->onStart();
    }
}

void World::flushDestroyed() {
    ENG_ASSERT(!flushing_, "the end-of-frame destruction was started again from inside itself");
    flushing_ = true;
    // Repeats until both lists are empty, because onDisable() and onDestroy() may doom more.
    // Objects go first; components that went with them are then found as empty Refs.
    while (!doomed_.empty() || !doomedComponents_.empty()) {
        std::vector<Ref<Object>> objs;
        objs.swap(doomed_);
        for (auto& r : objs)
            if (Object* o = r.get()) destroyNow(*o);
        std::vector<Ref<Component>> comps;
        comps.swap(doomedComponents_);
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            Object& o = c->object();
            scheduler_.stopRoutines(*c);
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
            // Either hook may have destroyed the component or its object, so the Ref is tested
            // again before c is used.
            if (!r) continue;
            if (c->created_) {
                c->created_ = false;
                c->onDestroy();
            }
            if (!r) continue;
            // The plain pointer and the handle go before the owner's entry, whose erasure frees c.
            o.components_.erase(std::remove(o.components_.begin(), o.components_.end(), c),
                                o.components_.end());
            registry_.remove(c->handle());
            auto it = std::find_if(o.owned_.begin(), o.owned_.end(), [&](auto& p) { return p.get() == c; });
            if (it != o.owned_.end()) o.owned_.erase(it);
        }
    }
    flushing_ = false;
}

// The order of one frame.
void World::frame(float dt, long frames) {
    auto tick = [&] {
        clock_.unscaledDeltaTime = dt;
        clock_.unscaledTime += dt;
        clock_.deltaTime = dt * clock_.timeScale;
        clock_.time += clock_.deltaTime;
        ++clock_.frameCount;
    };
    // With frames at 4, three frames only advance the clocks and tell the systems, and the fourth
    // runs in full.
    for (long skipped = 1; skipped < frames; ++skipped) {
        tick();
        // Physics steps fall where they would; idle, they have nothing to do.
        clock_.fixedAccumulator += clock_.deltaTime;
        while (clock_.fixedAccumulator >= clock_.fixedDeltaTime - 1e-7) {
            clock_.fixedAccumulator -= clock_.fixedDeltaTime;
            clock_.fixedTime += clock_.fixedDeltaTime;
        }
        for (auto& s : systems_) s->onSkippedFrame(*this);
    }
    // Compared at the end of the frame to learn whether the scheduler ran anything.
    const long runsBefore = scheduler_.runs();
    tick();
    // Kept so that idleFor() notices a change of screen size since this frame.
    framedW_ = screenW_, framedH_ = screenH_;

    input_.beginFrame();
    for (auto& s : systems_) s->onInput(*this);

    clock_.fixedAccumulator += clock_.deltaTime;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 is carried over. The 1e-7 lets
    // a step through that rounding left just short. fixedDeltaTime must be above 0 for the loop to
    // end.
    while (clock_.fixedAccumulator >= clock_.fixedDeltaTime - 1e-7) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        // Collected anew for each step, as the one before may have changed what is live.
        collectLiveComponents();
        for (auto& r : liveComponents_)
            if (Component* c = r.get(); c && c->live_ && c->started_) c->onPhysicsStep();
        for (auto& s : systems_) s->onPhysicsStep(*this);
    }

    // Comes before the updates, so a component has its onStart() before its first onUpdate(), both
    // in one frame. Physics steps ran earlier and skip it until the next frame.
    runPendingStarts();

    collectLiveComponents();
    for (auto& r : liveComponents_)
        if (Component* c = r.get(); c && c->live_ && c->started_) c->onUpdate();

    // Delayed calls and timed routines see the results of onUpdate(), and onLateUpdate() sees
    // theirs.
    scheduler_.runDelayedCalls();
    scheduler_.resumeRoutines(Routine::Wait::Seconds);

    collectLiveComponents();
    for (auto& r : liveComponents_)
        if (Component* c = r.get(); c && c->live_ && c->started_) c->onLateUpdate();

    for (auto& s : systems_) s->onAfterLateUpdate(*this);
    for (auto& s : systems_) s->onRender(*this);

    scheduler_.resumeRoutines(Routine::Wait::EndOfFrame);
    // Destruction comes after rendering and the end-of-frame routines, so an object doomed during
    // the frame stays valid until here.
    flushDestroyed();
    ranScheduled_ = scheduler_.runs() != runsBefore;
}

// Gives the time in real seconds until something may need a full frame: 0 when work is already
// waiting, else the shortest wait among the scheduler, the systems and the started live
// components.
float World::idleFor() const {
    if (ranScheduled_ || !input_.idle() || !doomed_.empty() || !doomedComponents_.empty()) return 0;
    if (screenW_ != framedW_ || screenH_ != framedH_) return 0;
    for (const auto& r : pendingStart_)
        if (const Component* c = r.get(); c && !c->started_ && c->isActiveAndEnabled()) return 0;
    // Game time stands still at a time scale of 0: what waits on it waits for ever.
    double idle = kIdleForever;
    // The scheduler counts game time: a call due in 2 seconds at a time scale of 0.5 is 4 real
    // seconds away.
    if (clock_.timeScale > 0) idle = scheduler_.idleFor() / clock_.timeScale;
    for (const auto& s : systems_) {
        idle = std::min(idle, double(s->idleFor(*this)));
        if (idle <= 0) return 0;
    }
    forEachLive([&](Object& o) {
        for (const Component* c : o.components_)
            if (c->live_ && c->started_) idle = std::min(idle, double(c->idleFor()));
        // Once the wait is down to 0, no other component can shorten it, so the walk ends.
        return idle > 0;
    });
    return float(std::clamp(idle, 0.0, double(kIdleForever)));
}

long World::idleFrames(float dt) const {
    if (dt <= 0) return 1;
    // A wake-up is due on the first frame that reaches its time, the last of the frames ended as one
    // (the slack only takes in rounding: a frame before it is never reached).
    double frames = std::ceil(double(idleFor()) / dt - 1e-2);
    // At least one frame runs, and the cap of a million keeps the conversion to long in range.
    return std::max(1L, long(std::min(frames, 1e6)));
}

}  // namespace eng
