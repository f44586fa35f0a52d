/*
 * Lets a component's methods be called by name with arguments whose types are known only at run
 * time. Handlers<T> wraps member functions of T and stores them in a HandlerTable, from which a
 * caller fetches one with find() and runs it on a component. On each call of a typed handler,
 * ArgOf checks every expected argument before any is unpacked. A mismatch goes to
 * reportBadArguments() and the method is not run.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/ref.hpp"

namespace eng {

class Object;
class Component;

// An argument of a named message, a delayed call or a button binding.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
using Args = std::vector<Value>;

namespace detail {

// Left undefined on purpose of the specializations below: a handler with a parameter type that has
// none does not compile.
template <class A>
struct ArgOf;
template <>
struct ArgOf<bool> {
    static bool ok(const Value& v) { return std::holds_alternative<bool>(v); }
    static bool get(const Value& v) { return std::get<bool>(v); }
};
template <>
struct ArgOf<int> {
    static bool ok(const Value& v) { return std::holds_alternative<int>(v); }
    static int get(const Value& v) { return std::get<int>(v); }
};
// The one numeric conversion among the plain types: an int 3 reaches a float handler as 3.0f,
// while an int handler refuses a float.
template <>
struct ArgOf<float> {
    static bool ok(const Value& v) {
        return std::holds_alternative<float>(v) || std::holds_alternative<int>(v);
    }
    static float get(const Value& v) {
        return std::holds_alternative<int>(v) ? float(std::get<int>(v)) : std::get<float>(v);
    }
};
template <>
struct ArgOf<std::string> {
    static bool ok(const Value& v) { return std::holds_alternative<std::string>(v); }
    static std::string get(const Value& v) { return std::get<std::string>(v); }
};
// Defined where Object is complete (component.cpp).
template <>
struct ArgOf<Object*> {
    static bool ok(const Value& v);
    static Object* get(const Value& v);
};
template <>
struct ArgOf<Ref<Object>> {
    static bool ok(const Value& v);
    static Ref<Object> get(const Value& v);
};

}  // namespace detail

// The named operations of one component class: messages, delayed calls and button
// bindings reach a component through these names.
class HandlerTable {
  public:
    using Fn = std::function<void(Component&, const Args&)>;
    // Adding a name again replaces its earlier handler.
    void add(std::string name, Fn fn) { fns_.insert_or_assign(std::move(name), std::move(fn)); }
    // Gives nullptr for an unknown name. The pointer survives the adding of other names, as the
    // map does not move its elements.
    const Fn* find(std::string_view name) const {
        auto it = fns_.find(std::string(name));
        return it == fns_.end() ? nullptr : &it->second;
    }
    template <class F>
    void forEachName(F&& fn) const {
        for (const auto& [name, f] : fns_) fn(name);
    }

  private:
    std::unordered_map<std::string, Fn> fns_;
};

void reportBadArguments(std::string_view handler, std::size_t expected, const Args& given);

template <class T>
class Handlers {
  public:
    // The table must outlive this object, but the stored functions do not refer back to it, so it
    // may be a temporary.
    explicit Handlers(HandlerTable& t) : t_(t) {}

    template <class... A>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): it is moved into the table
    void on(std::string name, void (T::*fn)(A...)) {
        // Copied before name is moved away, for use in the report of bad arguments.
        std::string label = name;
        // The cast to T is unchecked, so the table may be used only with components that are a T.
        t_.add(std::move(name), [fn, label](Component& c, const Args& args) {
            call(static_cast<T&>(c), fn, args, label, std::index_sequence_for<A...>{});
        });
    }
    // A handler that takes the raw arguments.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): it is moved into the table
    void onArgs(std::string name, void (T::*fn)(const Args&)) {
        t_.add(std::move(name), [fn](Component& c, const Args& args) { (static_cast<T&>(c).*fn)(args); });
    }

  private:
    template <class... A, std::size_t... I>
    static void call(T& self, void (T::*fn)(A...), const Args& args, const std::string& label,
                     std::index_sequence<I...>) {
        // The count is tested first, so args[I] stays in range. Extra arguments are ignored: a
        // handler taking one int, given 5 and a string, receives 5. With no parameters the check
        // comes down to true.
        if (args.size() < sizeof...(A) ||
            !(detail::ArgOf<std::remove_cvref_t<A>>::ok(args[I]) && ... && true)) {
            reportBadArguments(label, sizeof...(A), args);
            return;
        }
        (self.*fn)(detail::ArgOf<std::remove_cvref_t<A>>::get(args[I])...);
    }
    HandlerTable& t_;
};

}  // namespace eng
