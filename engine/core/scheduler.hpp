#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_clock.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/value.hpp"

namespace eng {

class Component;
class World;

// The delayed calls and routines of a world's components, on its game clock. Each belongs to its
// component: a delayed call ends when the component is destroyed, a routine when its object is
// switched off or destroyed. The world runs them at their places in the frame.
class Scheduler {
  public:
    explicit Scheduler(const GameClock& clock) : clock_(clock) {}
    ~Scheduler() { stopAll(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The named operation of `c`, called `seconds` of game time from now.
    void invoke(Component& c, std::string name, float seconds, Args args);
    // Drops the delayed calls of `c` by that name; every one of them for an empty name.
    void cancelInvoke(Component& c, std::string_view name);
    // Runs to its first wait at once; a switched-off object starts none.
    void startRoutine(Component& c, Routine r);
    // A routine running now ends when it next waits.
    void stopRoutines(const Component& c);
    // Game time from now to the next delayed call or routine due (0: one waits for a frame);
    // kIdleForever when none is pending.
    double idleFor() const;
    // Calls and routine steps run so far: a frame that ran one may have left work for the next.
    long runs() const { return runs_; }

  private:
    friend class World;
    struct DelayedCall {
        Ref<Component> target;
        std::string name;
        double due;
        Args args;
        long order;
    };
    struct RunningRoutine {
        Ref<Component> owner;
        Routine::Handle handle;
    };

    // Due calls in the order they fall due, the earlier asked first among equals.
    void runDelayedCalls();
    // Those waiting for `phase`: the end of the frame, or else game time and the next frame.
    void resumeRoutines(Routine::Wait phase);
    bool resume(RunningRoutine& r);
    void stopAll();

    const GameClock& clock_;
    std::vector<DelayedCall> delayed_;
    long delayedOrder_ = 0;
    std::vector<RunningRoutine> routines_;
    Routine::Handle runningRoutine_;
    bool cancelRunning_ = false;
    long runs_ = 0;
};

}  // namespace eng
