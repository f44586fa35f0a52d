#pragma once

#include <string_view>

#include "engine/core/value.hpp"

namespace eng {

class Object;
class World;

enum class Receiver { Required, Optional };

// Named messages to the operations of objects' components, delivered before the call returns. A
// message reaches only active objects; one that must be received and is not logs its name.
class Messages {
  public:
    explicit Messages(const World& world) : world_(world) {}
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    // To every component of `target` with the operation; true when one had it.
    bool send(Object& target, std::string_view name, const Args& args = {},
              Receiver receiver = Receiver::Required);
    // The same to `target` and each of its ancestors in turn.
    bool sendUpwards(Object& target, std::string_view name, const Args& args = {},
                     Receiver receiver = Receiver::Required);
    // To every live object of the scene, in tree order.
    void broadcast(std::string_view name, const Args& args = {});

  private:
    const World& world_;
};

}  // namespace eng
