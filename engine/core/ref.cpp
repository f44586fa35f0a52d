/*
 * Keeps the tables behind Ref. A reference stores a registry's place and serial plus a slot's
 * index and generation, and reads as empty as soon as one of them no longer matches. A
 * thread-local pointer holds the remap that copied references consult while a tree is copied.
 */
#include "engine/core/ref.hpp"

namespace eng {
namespace {
thread_local const RefRemap* gRemap = nullptr;
}

Registry* Registry::table_[Registry::kMaxRegistries] = {};

Registry::Registry() {
    static std::uint32_t serials = 0;
    // Serials start at 1, so the 0 of an empty Ref matches no registry, and a new registry in a
    // reused place is told from the old one.
    serial_ = ++serials;
    for (std::uint16_t i = 0; i < kMaxRegistries; ++i) {
        if (!table_[i]) {
            table_[i] = this;
            tableIndex_ = i;
            return;
        }
    }
    // More live worlds than the table holds: references into this one read as empty.
}

Registry::~Registry() {
    if (tableIndex_ < kMaxRegistries) table_[tableIndex_] = nullptr;
}

Handle Registry::add(Trackable* t) {
    Handle h = reserve();
    fill(h, t);
    return h;
}

// Slot 0 exists from the start and is not handed out, because index 0 means nothing.
Handle Registry::reserve() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    return {index, slots_[index].generation};
}

void Registry::fill(Handle h, Trackable* t) {
    if (h.index == 0 || h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
    slots_[h.index].ptr = t;
    t->registry_ = this;
    t->handle_ = h;
}

void Registry::remove(Handle h) {
    if (h.index == 0 || h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
    Slot& s = slots_[h.index];
    s.ptr = nullptr;
    // Outdates every handle to the slot: after {5, 1} is removed, the next user of slot 5 gets {5,
    // 2}.
    ++s.generation;
    free_.push_back(h.index);
}

const RefRemap* RefRemap::active() {
    return gRemap;
}
// Remembers the outer remap, so scopes can nest if they end in reverse order.
RefRemap::Scope::Scope(const RefRemap& r) : previous_(gRemap) {
    gRemap = &r;
}
RefRemap::Scope::~Scope() {
    gRemap = previous_;
}

}  // namespace eng
