#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/check.hpp"

namespace eng {

class World;
class Registry;

struct Handle {
    std::uint32_t index = 0;  // 0: nothing
    std::uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
    std::uint64_t key() const { return (std::uint64_t(index) << 32) | generation; }
};

// Base of everything a Ref can point at (objects and components). Copying a trackable
// never copies its identity: a copy gets a handle of its own when it is registered.
class Trackable {
  public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, so self is safe
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    Handle handle() const { return handle_; }
    Registry* registry() const { return registry_; }

  private:
    friend class Registry;
    Registry* registry_ = nullptr;
    Handle handle_;
};

// Generational slots: a handle whose slot was freed or reused reads as nothing.
class Registry {
  public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // A registry by its place in the table of live registries; nothing once it is gone, so
    // a reference kept in a static outlives its world safely.
    static Registry* lookup(std::uint16_t index, std::uint32_t serial) {
        if (index >= kMaxRegistries) return nullptr;
        Registry* r = table_[index];
        return r && r->serial_ == serial ? r : nullptr;
    }
    std::uint16_t tableIndex() const { return tableIndex_; }
    std::uint32_t serial() const { return serial_; }

    Handle add(Trackable* t);
    Handle reserve();                   // a slot for a trackable that is made later
    void fill(Handle h, Trackable* t);  // puts a trackable into a reserved slot
    void remove(Handle h);
    Trackable* resolve(Handle h) const {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.ptr : nullptr;
    }
    World* world() const { return world_; }

  private:
    friend class World;
    struct Slot {
        Trackable* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    static constexpr std::uint16_t kMaxRegistries = 64;
    static Registry* table_[kMaxRegistries];
    World* world_ = nullptr;
    std::uint16_t tableIndex_ = kMaxRegistries;
    std::uint32_t serial_ = 0;
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
};

// While a tree is copied, references to objects and components inside the copied tree are
// translated to their copies; references to anything else stay as they are.
class RefRemap {
  public:
    std::unordered_map<std::uint64_t, Handle> map;
    static const RefRemap* active();
    Handle translate(Handle h) const {
        auto it = map.find(h.key());
        return it == map.end() ? h : it->second;
    }

    class Scope {
      public:
        explicit Scope(const RefRemap& r);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        const RefRemap* previous_;
    };
};

// A non-owning reference that reads as empty once its target is gone.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, fields are assigned from pointers
        if (p && p->registry()) {
            regIndex_ = p->registry()->tableIndex();
            regSerial_ = p->registry()->serial();
            h_ = p->handle();
        }
    }
    Ref(const Ref& o) : regIndex_(o.regIndex_), regSerial_(o.regSerial_), h_(o.h_) { remap(); }
    Ref& operator=(const Ref& o) {
        regIndex_ = o.regIndex_;
        regSerial_ = o.regSerial_;
        h_ = o.h_;
        remap();
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const {
        Registry* reg = Registry::lookup(regIndex_, regSerial_);
        if (!reg) return nullptr;
        Trackable* t = reg->resolve(h_);
        if (!t) return nullptr;
        return dynamic_cast<T*>(t);
    }
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        regIndex_ = 0xFFFF;
        regSerial_ = 0;
        h_ = {};
    }
    Handle handle() const { return h_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

  private:
    T* live() const {
        T* p = get();
        ENG_ASSERT(p, "a reference to a gone object was dereferenced; test it or use get()");
        return p;
    }
    void remap() {
        if (const RefRemap* r = RefRemap::active(); r && h_.index) h_ = r->translate(h_);
    }
    std::uint16_t regIndex_ = 0xFFFF;
    std::uint32_t regSerial_ = 0;
    Handle h_;
};

}  // namespace eng
