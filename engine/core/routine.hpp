/*
 * Defines a coroutine type whose waits are only recorded, not timed. Awaiting a WaitSeconds or
 * WaitFrame writes the request into the promise and suspends; whoever holds the handle reads it
 * and decides when to resume. A Routine owns its coroutine frame until release() gives it away.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

// A routine: a coroutine owned by a component that waits for game time or the end of the
// frame. Write `co_await waitSeconds(1)` or `co_await waitEndOfFrame()`; `co_return` ends it.
class Routine {
  public:
    enum class Wait { None, Seconds, EndOfFrame, NextFrame };
    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;  // game time, for Wait::Seconds
        float seconds = 0;
        std::exception_ptr failure;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body does not start when the coroutine is called, but at the first resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame, and with it `failure`, readable; the frame
        // must then be destroyed explicitly.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The exception is kept here and does not leave resume(), so the code that resumes must
        // look at it.
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            // Destroys the frame held so far, which would otherwise leak; the self-check keeps a
            // routine from destroying its own.
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // From here on the caller must destroy the frame, as this object's destructor no longer does.
    Handle release() { return std::exchange(h_, {}); }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        // Only the duration is stored; wakeAt is left for the resuming side. Even zero seconds
        // suspends.
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    Routine::Wait kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = kind; }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float s) {
    return {s};
}
inline WaitFrame waitEndOfFrame() {
    return {Routine::Wait::EndOfFrame};
}
inline WaitFrame waitNextFrame() {
    return {Routine::Wait::NextFrame};
}

}  // namespace eng
