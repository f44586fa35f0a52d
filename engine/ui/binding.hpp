#pragma once

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace eng::ui {

// Where a binding's arguments come from when it fires.
enum class ArgSource {
    Fixed,                // `args` as they are
    Sender,               // the object that fired it (the pressed button)
    SenderName,           // its name
    SenderAndParentName,  // its name and its parent's name (item cells)
};

// A call of a named operation on the components of a target object, kept as data so that a copied
// button calls the copy's handlers (references inside the copied tree are remapped).
struct Binding {
    Ref<Object> target;
    std::string handler;
    ArgSource source = ArgSource::Fixed;
    Args args;
};

Binding bind(Object& target, std::string handler, Args args = {});
Binding bindSender(Object& target, std::string handler);
Binding bindSenderName(Object& target, std::string handler);
Binding bindSenderAndParentName(Object& target, std::string handler);

// Runs the binding's operation on every component of the target that has one by that name; an
// empty target or no such operation is an error line.
void fire(const Binding& b, Object& sender);
void fire(const std::vector<Binding>& bindings, Object& sender);

}  // namespace eng::ui
