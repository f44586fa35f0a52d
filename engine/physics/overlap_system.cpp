/*
 * Pairs up overlapping touch areas and tells both objects, in two phases. A step first takes a
 * snapshot of the areas and their corners from the object tree and records the overlapping pairs,
 * then sends messages from that list. Handlers therefore cannot disturb the pair search, and what
 * they move counts from a later step.
 */
#include "engine/physics/overlap_system.hpp"

#include <algorithm>

namespace eng::phys {

void OverlapSystem::collect(Object& o) {
    // Returning here leaves out the object's whole subtree as well.
    if (!o.activeInHierarchy() || o.doomed()) return;
    for (Component* c : o.components())
        if (auto* a = dynamic_cast<TouchArea*>(c); a && a->enabled())
            entries_.push_back({Ref<Object>(&o), Ref<TouchArea>(a), a->worldCorners(), a->reportOverlaps});
    for (Object* k : o.children()) collect(*k);
}

void OverlapSystem::onPhysicsStep(World& world) {
    entries_.clear();
    hits_.clear();
    for (Object* r : world.roots()) collect(*r);
    // j starts after i, so a pair is tested once: four areas give at most six tests.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        for (std::size_t j = i + 1; j < entries_.size(); ++j) {
            const Entry& a = entries_[i];
            const Entry& b = entries_[j];
            if (!(a.reports || b.reports) || a.object == b.object) continue;
            if (quadsOverlap(a.corners, b.corners)) hits_.emplace_back(i, j);
        }
    pairs_ = static_cast<int>(hits_.size());
    reporters_ =
        int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.reports; }));
    // Handlers may switch objects off or destroy them: each delivery checks both sides again.
    for (auto [i, j] : hits_) {
        Ref<Object> a = entries_[i].object, b = entries_[j].object;
        auto live = [](const Ref<TouchArea>& area) { return area && area->isActiveAndEnabled(); };
        if (!live(entries_[i].area) || !live(entries_[j].area)) continue;
        world.messages().send(*a, "OnOverlap", {b}, Receiver::Optional);
        if (!live(entries_[i].area) || !live(entries_[j].area)) continue;
        world.messages().send(*b, "OnOverlap", {a}, Receiver::Optional);
    }
}

}  // namespace eng::phys
