/*
 * Animates values by moving a factor between 0 and 1, shaping it with a curve and handing it to
 * the subclass's apply(). Enabling a tween registers it with TweenSystem, which advances its list
 * after late update and shares one beat round and one pace clock among the tweens. A Once tween
 * that finishes disables itself and so leaves the list. idleFor() uses the same state to tell how
 * long the picture will stand still.
 */
#include "engine/ui/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

// Curves run from 0 at t = 0 to 1 at t = 1. Overshoot goes past 1 on the way, to about 1.08 at t =
// 0.7, so apply() must cope with values above 1.
float ease(Ease curve, float t) {
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOut:
            return t * t * (3 - 2 * t);
        case Ease::Overshoot: {
            constexpr float kS = 1.70158f;
            float u = t - 1;
            return u * u * ((kS + 1) * u + kS) + 1;
        }
    }
    return t;
}

// Keeps the factor, so turning round midway continues from the current place. The delay starts
// again when the tween gets enabled or still stands at the end it is about to leave.
void TweenBase::play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    if (!enabled()) {
        setEnabled(true);
    } else if ((forward && factor_ <= 0) || (!forward && factor_ >= 1)) {
        delayLeft_ = delay;
    }
}

// The start depends on the direction: 0 forwards, 1 in reverse. The value is applied at once,
// without waiting for the delay.
void TweenBase::resetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    resting_ = false;
    apply(ease(curve, factor_));
}

void TweenBase::setFactor(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
    apply(ease(curve, factor_));
}

void TweenBase::onEnable() {
    delayLeft_ = delay;
    resting_ = false;
    if (auto* s = world().system<TweenSystem>()) s->add(*this);
}

void TweenBase::onDisable() {
    if (auto* s = world().system<TweenSystem>()) s->remove(*this);
}

void TweenBase::advance(float dt) {
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time beyond the delay counts towards the movement: with 0.1 s left and a frame of 0.25
        // s, the tween advances by 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (resting_) {
        // At the start until the next beats: the picture stands still.
        if (!beats_) return;
        resting_ = false;
    }
    // Without a duration, a step of 2 carries a Once tween past its end in a single frame.
    float step = duration > 0 ? dt / duration : 2.0f;
    factor_ += direction_ * step;
    bool finished = false;
    if (style == TweenStyle::Once) {
        if (factor_ >= 1 || factor_ <= 0) {
            factor_ = std::clamp(factor_, 0.0f, 1.0f);
            finished = true;
        }
    } else if (style == TweenStyle::Loop) {
        bool wrapped = factor_ >= 1 || factor_ < 0;
        // Wraps in both directions and keeps the excess: 1.2 becomes 0.2, and -0.3 becomes 0.7.
        factor_ -= std::floor(factor_);
        // A rest waits at the start: 0 forwards, 1 in reverse.
        if (wrapped && cycleEnded()) factor_ = direction_ > 0 ? 0.0f : 1.0f;
    } else {
        // A cycle of a pulse is there and back again: it ends on the bounce at 0.
        while (factor_ > 1 || factor_ < 0) {
            bool atStart = factor_ < 0;
            factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
            direction_ = -direction_;
            if (atStart && cycleEnded()) {
                factor_ = 0;
                break;
            }
        }
    }
    if (paced_ && updatesPerSecond > 0 && !finished && !resting_) {
        // Only on a frame that crosses a step of the shared clock (small slack: steps of 1/60 s add
        // up to a little under a twentieth of a second).
        const double rate = updatesPerSecond;
        // The factor has already moved, so a skipped frame loses no time. At 20 updates a second,
        // going from 0.04 to 0.06 crosses a step and applies; 0.06 to 0.08 does not. Finishing or
        // resting tweens bypass this, so their last value is applied.
        if (std::floor(paceTo_ * rate + 1e-4) == std::floor(paceFrom_ * rate + 1e-4)) return;
    }
    apply(ease(curve, factor_));
    applied_ = true;
    if (finished) {
        // Disabled before the callback runs, so a handler can start the tween again. The Ref
        // covers the object being destroyed in the meantime.
        Ref<Object> self(&object());
        setEnabled(false);
        if (self) fire(onFinished, *self);
    }
}

double TweenBase::untilNextPicture(bool beats, double toBeats, double paceNow, double scale) const {
    // Time as this tween counts it, in seconds of frames; stood still, it never moves.
    auto frames = [&](double own) { return scale > 0 ? own / scale : double(kIdleForever); };
    // Converts tween time to frame time: a delay of 0.5 s at scale 0.5 lasts 1 s.
    if (delayLeft_ > 0) return frames(delayLeft_);
    if (resting_) return beats ? 0.0 : toBeats;
    // Without pacing the picture may change on the next frame, so there is no time to idle.
    if (!paced_ || updatesPerSecond <= 0 || duration <= 0) return 0;
    // A paced tween changes its picture on the frame that crosses its next step (with the slack of
    // advance()), or where it turns, wraps or ends.
    const double rate = updatesPerSecond;
    // At pace 1.02 and 20 updates a second, the next step is at about 1.05, which leaves 0.03 s.
    const double nextStep = (std::floor(paceNow * rate + 1e-4) + 1 - 1e-4) / rate - paceNow;
    const double toEdge = frames((direction_ > 0 ? 1 - factor_ : factor_) * duration);
    return std::max(0.0, std::min(nextStep, toEdge));
}

float TweenSystem::idleFor(const World& world) const {
    // The last update changed a picture, so the next frame is wanted straight away.
    if (applied_) return 0;
    const GameClock& clock = world.clock();
    const double period = double(roundBeats) + roundRest;
    const bool beats = round_ < roundBeats;
    const double toBeats = period > 0 ? period - round_ : 0;
    double idle = kIdleForever;
    for (const auto& r : tweens_) {
        const TweenBase* t = r.get();
        if (!t || !t->isActiveAndEnabled()) continue;
        // paced_ is this frame's setting: a tween added since has not been told yet.
        if (t->paced_ != paced) return 0;
        idle =
            std::min(idle, t->untilNextPicture(beats, toBeats, pace_, t->realTime ? 1.0 : clock.timeScale));
        if (idle <= 0) return 0;
    }
    return float(idle);
}

// Registering twice has no effect; otherwise a tween would advance twice in a frame.
void TweenSystem::add(TweenBase& t) {
    for (auto& r : tweens_)
        if (r.get() == &t) return;
    tweens_.emplace_back(&t);
}

// Empties the slot instead of erasing it, because a tween can disable itself while
// onAfterLateUpdate() is stepping through the list by index.
void TweenSystem::remove(TweenBase& t) {
    for (auto& r : tweens_)
        if (r.get() == &t) r.reset();
}

int TweenSystem::running() const {
    return int(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Ref<TweenBase>& r) { return bool(r); }));
}

void TweenSystem::onAfterLateUpdate(World& world) {
    const GameClock& clock = world.clock();
    bool touched = std::any_of(world.input().touches().begin(), world.input().touches().end(),
                               [](const Touch& t) { return t.phase == TouchPhase::Began; });
    // A new touch restarts the round at its beats. Otherwise the round runs on unscaled time, so
    // pausing the game does not stop it.
    round_ = touched ? 0.0 : round_ + clock.unscaledDeltaTime;
    const double period = double(roundBeats) + roundRest;
    // Keeps the excess: with 3 of beats and 2 of rest, 5.5 becomes 0.5.
    if (period > 0 && round_ >= period) round_ -= period * std::floor(round_ / period);
    const bool beats = round_ < roundBeats;
    const double paceFrom = pace_;
    pace_ += double(clock.unscaledDeltaTime);
    // The count is fixed up front, so tweens added by callbacks first advance on the next frame.
    std::size_t n = tweens_.size();
    applied_ = false;
    for (std::size_t i = 0; i < n; ++i) {
        TweenBase* t = tweens_[i].get();
        if (!t || !t->isActiveAndEnabled()) continue;
        t->beats_ = beats;
        t->paced_ = paced;
        t->paceFrom_ = paceFrom;
        t->paceTo_ = pace_;
        t->applied_ = false;
        t->advance(t->realTime ? clock.unscaledDeltaTime : clock.deltaTime);
        applied_ = applied_ || t->applied_;
    }
    // Clears the slots emptied during the loop, along with tweens that are no longer active.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Ref<TweenBase>& r) { return !r || !r->isActiveAndEnabled(); }),
                  tweens_.end());
}

// A Panel takes precedence over a Widget, and apply() chooses in the same order, so reading and
// writing meet the same field.
float TweenAlpha::value() const {
    if (auto* p = object().getComponent<Panel>()) return p->alpha;
    if (auto* w = object().getComponent<Widget>()) return w->alpha;
    return 1;
}

void TweenAlpha::apply(float t) {
    float a = from + (to - from) * t;
    if (auto* p = object().getComponent<Panel>()) {
        p->alpha = a;
    } else if (auto* w = object().getComponent<Widget>()) {
        w->alpha = a;
    }
}

TweenAlpha& TweenAlpha::start(Object& o, float duration, float to) {
    TweenAlpha* t = o.getComponent<TweenAlpha>();
    if (!t) {
        t = o.addComponent<TweenAlpha>();
        // Switched off first so that playForward() below enables it, and onEnable() then picks up
        // the zero delay.
        t->setEnabled(false);
    }
    t->style = TweenStyle::Once;
    // Starts from the alpha shown now, so a fade that interrupts another does not jump.
    t->from = t->value();
    t->to = to;
    t->duration = duration;
    t->delay = 0;
    // The direction must be forward before resetToBeginning(), which would otherwise start from
    // factor 1.
    t->playForward();
    t->resetToBeginning();
    return *t;
}

// The blend is not clamped, so an Overshoot curve briefly scales past `to`.
void TweenScale::apply(float t) {
    object().setLocalScale(from + (to - from) * t);
}
void TweenPosition::apply(float t) {
    object().setLocalPosition(from + (to - from) * t);
}

}  // namespace eng::ui
