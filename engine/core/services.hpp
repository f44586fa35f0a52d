#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/check.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace eng {

// The game's managers of which a world has one each (navigation, game state, sound...), looked up
// by type. The world's objects own them; whoever builds the scene registers them here, and the
// parts that need one ask their world. Asking for a type never registered is a programmer's error.
class Services {
  public:
    // `component` answers for T from now on, in place of any T registered before.
    template <class T>
    void provide(T& component) {
        provided_[std::type_index(typeid(T))] = Ref<Component>(&component);
    }
    // The registered T while it lives; none once it is gone (its scene or its world ending).
    template <class T>
    T* get() const {
        auto it = provided_.find(std::type_index(typeid(T)));
        if (!ENG_VERIFY(it != provided_.end(), std::string("no service registered: ") + typeid(T).name()))
            return nullptr;
        return static_cast<T*>(it->second.get());
    }
    // The registered T, if any: for a service a scene may lack, whose absence the caller reports.
    template <class T>
    T* find() const {
        auto it = provided_.find(std::type_index(typeid(T)));
        return it == provided_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    bool has() const {
        return provided_.contains(std::type_index(typeid(T)));
    }

  private:
    std::unordered_map<std::type_index, Ref<Component>> provided_;
};

}  // namespace eng
