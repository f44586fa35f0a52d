/*
 * Keeps two lists, delayed calls and suspended coroutines, and runs what is ready against the game
 * clock. A delayed call is moved out of its list before it runs; a coroutine runs to its first
 * wait in startRoutine() and is then stepped by resumeRoutines(), both through resume(). User code
 * may start or stop routines from inside a step, so entries are only blanked in place and erased
 * at the end of a resumeRoutines() pass. Each coroutine handle in the list is owned here and must
 * be destroyed exactly once.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace eng {

void Scheduler::invoke(Component& c, std::string name, float seconds, Args args) {
    delayed_.push_back(
        {Ref<Component>(&c), std::move(name), clock_.time + seconds, std::move(args), delayedOrder_++});
}

void Scheduler::cancelInvoke(Component& c, std::string_view name) {
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [&](const DelayedCall& d) {
                                      return d.target.get() == &c && (name.empty() || d.name == name);
                                  }),
                   delayed_.end());
}

void Scheduler::runDelayedCalls() {
    // Due calls leave delayed_ before the first one runs, so a called operation may invoke or
    // cancel without upsetting this loop. What it adds waits for the next run, even with a delay
    // of zero.
    std::vector<DelayedCall> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (!it->target) {
            it = delayed_.erase(it);
        } else if (it->due <= clock_.time) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& d : due) {
        Component* c = d.target.get();
        // An earlier call of this batch may have destroyed the target.
        if (!c) continue;
        ++runs_;
        if (!c->call(d.name, d.args))
            logError("Delayed call " + d.name + " has no receiver on " + c->typeName());
    }
}

void Scheduler::startRoutine(Component& c, Routine r) {
    // Ownership of the coroutine passes from `r` to this scheduler, so each way out below must
    // either store the handle or destroy it.
    Routine::Handle h = r.release();
    if (!h) return;
    if (!c.object().activeInHierarchy()) {
        logWarning("A routine cannot start on the switched-off object " + c.object().path());
        h.destroy();
        return;
    }
    routines_.push_back({Ref<Component>(&c), h});
    std::size_t index = routines_.size() - 1;
    if (!resume(routines_[index])) {
        // resume() may have grown the list; find the entry again by handle.
        for (auto& e : routines_)
            if (e.handle == h) e.handle = {};
    }
}

bool Scheduler::resume(RunningRoutine& r) {
    // The handle is copied first because h.resume() may start another routine and reallocate
    // routines_, leaving `r` dangling; `r` is not touched after this line.
    Routine::Handle h = r.handle;
    ++runs_;
    // A routine may start another one, which nests resume(); the outer handle is put back
    // afterwards.
    Routine::Handle previous = runningRoutine_;
    runningRoutine_ = h;
    cancelRunning_ = false;
    h.resume();
    runningRoutine_ = previous;
    bool cancelled = cancelRunning_;
    cancelRunning_ = false;
    auto& p = h.promise();
    if (h.done() || cancelled) {
        if (p.failure) {
            try {
                std::rethrow_exception(p.failure);
            } catch (const std::exception& e) {
                logError(std::string("A routine failed: ") + e.what());
            } catch (...) {
                logError("A routine failed");
            }
        }
        h.destroy();
        return false;
    }
    // wakeAt is a game time for Seconds but a frame number for NextFrame: a routine that suspends
    // in frame 10 stores 10 and is ready once frameCount exceeds it, in frame 11.
    if (p.wait == Routine::Wait::Seconds) p.wakeAt = clock_.time + p.seconds;
    if (p.wait == Routine::Wait::NextFrame) p.wakeAt = static_cast<double>(clock_.frameCount);
    return true;
}

void Scheduler::resumeRoutines(Routine::Wait phase) {
    // The count is fixed up front, so routines started during this pass, which already ran to
    // their first wait, are not stepped again in it.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        Component* owner = routines_[i].owner.get();
        if (!owner || !owner->object().activeInHierarchy()) {
            routines_[i].handle = {};
            h.destroy();
            continue;
        }
        auto& p = h.promise();
        bool ready = false;
        if (phase == Routine::Wait::EndOfFrame) {
            ready = p.wait == Routine::Wait::EndOfFrame;
        } else {
            ready =
                (p.wait == Routine::Wait::Seconds && clock_.time >= p.wakeAt) ||
                (p.wait == Routine::Wait::NextFrame && static_cast<double>(clock_.frameCount) > p.wakeAt) ||
                p.wait == Routine::Wait::None;
        }
        if (!ready) continue;
        // A copy, since the vector may reallocate while the routine runs.
        RunningRoutine copy = routines_[i];
        bool alive = resume(copy);
        // The list may have grown while the routine ran; index i still names it.
        if (!alive && i < routines_.size() && routines_[i].handle == h) routines_[i].handle = {};
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
        routines_.end());
}

void Scheduler::stopRoutines(const Component& c) {
    for (auto& r : routines_) {
        if (!r.handle || r.owner.get() != &c) continue;
        if (r.handle == runningRoutine_) {
            cancelRunning_ = true;  // it is running now: resume() ends it when it suspends
        } else {
            r.handle.destroy();
        }
        // Cleared for the running routine too: resume() keeps its own copy of the handle and
        // destroys the coroutine through that.
        r.handle = {};
    }
}

double Scheduler::idleFor() const {
    double idle = kIdleForever;
    for (const DelayedCall& d : delayed_)
        if (d.target) idle = std::min(idle, d.due - clock_.time);
    for (const RunningRoutine& r : routines_) {
        if (!r.handle) continue;
        const auto& p = r.handle.promise();
        if (p.wait != Routine::Wait::Seconds) return 0;
        // At time 10, a call due at 12.5 and a routine waking at 11 give 1; anything overdue goes
        // negative and is raised to 0 below.
        idle = std::min(idle, p.wakeAt - clock_.time);
    }
    return std::max(idle, 0.0);
}

void Scheduler::stopAll() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

}  // namespace eng
