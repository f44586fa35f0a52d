#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/binding.hpp"

namespace eng::ui {

enum class Ease { Linear, In, Out, InOut, Overshoot };
enum class TweenStyle { Once, Loop, PingPong };

float ease(Ease curve, float t);

// A value animated from `from` to `to` over `duration` seconds after `delay`, shaped by `curve`.
// Switched on, it advances (forwards or in reverse) once per frame in the tween phase, on game
// time unless `realTime`; switched off, it keeps its place. A Once tween switches itself off at
// its end and fires `onFinished`.
class TweenBase : public Component {
  public:
    float duration = 1;
    float delay = 0;
    Ease curve = Ease::Linear;
    TweenStyle style = TweenStyle::Once;
    bool realTime = false;
    // Loop and PingPong: plays whole cycles only in the beats of the tween system's rounds, and
    // stands at its start through their rests.
    bool restsBetweenRounds = false;
    // Where the tween system paces tweens, the picture changes this many times a second (0: every
    // frame), on the same frames as every other paced tween of that rate; the time runs on every
    // frame all the same. A gentle invitation needs fewer pictures than the eye follows in an
    // answer to a touch.
    float updatesPerSecond = 0;
    std::vector<Binding> onFinished;

    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // Back to the start of the current direction, waiting for the delay again.
    void resetToBeginning();
    // Plays in the other direction from where it is.
    void toggle() { play(direction_ < 0); }
    float factor() const { return factor_; }
    bool resting() const { return resting_; }
    bool forward() const { return direction_ > 0; }
    void setFactor(float f);

    void advance(float dt);
    void onEnable() override;
    void onDisable() override;

  protected:
    virtual void apply(float eased) = 0;

  private:
    float factor_ = 0;
    float direction_ = 1;
    float delayLeft_ = 0;
    bool resting_ = false;
    bool beats_ = true;                 // this frame is in the beats of a round
    bool paced_ = false;                // updatesPerSecond holds
    bool applied_ = false;              // advance() changed the picture
    double paceFrom_ = 0, paceTo_ = 0;  // the tween system's pacing clock before and after this frame
    // A whole cycle ended: true when a rest begins.
    bool cycleEnded() {
        resting_ = restsBetweenRounds && !beats_;
        return resting_;
    }
    // Seconds of frames until it next changes its picture: `beats` tells whether the round is in its
    // beats, `toBeats` the time until the next beats begin, `scale` the rate of its own time.
    double untilNextPicture(bool beats, double toBeats, double paceNow, double scale) const;
    friend class TweenSystem;
};

// Advances every switched-on tween once per frame, after the late updates. Time runs in rounds of
// `roundBeats` seconds of beats and `roundRest` seconds of rest, the first from the start and a new
// one at every touch: the hints of a screen that rest between rounds move together and stand still
// together, an invitation that does not fidget (and a still screen draws nothing).
class TweenSystem : public System {
  public:
    float roundBeats = 3, roundRest = 6;
    // Tweens change their picture only updatesPerSecond times a second (a window; a headless run's
    // screenshots show every frame's value).
    bool paced = false;

    void onAfterLateUpdate(World& world) override;
    void onSkippedFrame(World& world) override { onAfterLateUpdate(world); }
    // Until the next picture of a paced tween, the end of a delay, a rest or a cycle; 0 while an
    // unpaced tween moves.
    float idleFor(const World& world) const override;
    void add(TweenBase& t);
    void remove(TweenBase& t);
    int running() const;

  private:
    std::vector<Ref<TweenBase>> tweens_;
    bool applied_ = false;  // a tween changed its picture in the last frame: its followers' turn
    double round_ = 0;      // seconds into the current round (summed exactly: rests end on a known frame)
    // Real seconds since the start: paced tweens of one rate change their pictures together, so
    // that two invitations on a screen cost one redrawn frame a step, not two.
    double pace_ = 0;
};

template <class T>
class TweenOf : public ComponentOf<T, TweenBase> {
  public:
    static void registerHandlers(Handlers<T>& h) {
        h.on("PlayForward", static_cast<void (T::*)()>(&T::playForward));
        h.on("PlayReverse", static_cast<void (T::*)()>(&T::playReverse));
        h.on("ResetToBeginning", static_cast<void (T::*)()>(&T::resetToBeginning));
        h.on("Toggle", static_cast<void (T::*)()>(&T::toggle));
    }
};

// The alpha of the object's panel, or else of its widget.
class TweenAlpha : public TweenOf<TweenAlpha> {
  public:
    float from = 0, to = 1;
    float value() const;
    // Starts a tween of the object's alpha from where it is to `to` (adding the component if needed).
    static TweenAlpha& start(Object& o, float duration, float to);

  protected:
    void apply(float t) override;
};

class TweenScale : public TweenOf<TweenScale> {
  public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};

  protected:
    void apply(float t) override;
};

class TweenPosition : public TweenOf<TweenPosition> {
  public:
    Vec3 from, to;

  protected:
    void apply(float t) override;
};

}  // namespace eng::ui
