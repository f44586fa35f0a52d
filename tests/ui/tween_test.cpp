#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Scene;

namespace {

// The expected x is a percentage of the way as well, since the tween goes from 0 to 100.
struct TweenCase {
    const char* name;
    ui::Ease curve;
    float delay;
    int frames;  // of 1/60 s, on a 1 s tween from 0 to 100 (x of the position)
    enum { Forward, Reverse, ForwardThenReset, ReverseFromEnd } how;
    float x;
};

class TweenValues : public ::testing::TestWithParam<TweenCase> {};

TEST_P(TweenValues, ReachTheirValueAfterTheFrames) {
    const TweenCase& c = GetParam();
    Scene s;
    Object& o = s.world.create("Moving", s.root);
    auto* t = o.addComponent<ui::TweenPosition>();
    // A new tween would start by itself. Switched off, it waits for the play call of the case.
    t->setEnabled(false);
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = 1;
    t->delay = c.delay;
    t->curve = c.curve;
    switch (c.how) {
        case TweenCase::Forward:
            t->playForward();
            break;
        case TweenCase::Reverse:
            t->playReverse();
            break;  // from where it is (the start): nothing to do
        case TweenCase::ForwardThenReset:
            t->playForward();
            s.frames(30);
            // Half the way is done by now. After the reset the 15 frames count from the start and
            // give 25; without it they would give 75.
            t->resetToBeginning();
            break;
        case TweenCase::ReverseFromEnd:
            // Puts the tween at its end without running it, so that the way back has something to
            // cover.
            t->setFactor(1);
            t->playReverse();
            break;
    }
    s.frames(c.frames);
    EXPECT_NEAR(o.localPosition().x, c.x, 0.2f);
}

// Halfway, easing in gives 25, which is 0.5 squared, and easing out mirrors it with 75. The run of
// 90 frames goes past the 1 s duration to show that the value stops at the end. For the 0.5 s
// delay, 29 frames are still inside it, and 60 leave half a second of movement.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenValues,
    ::testing::Values(TweenCase{"HalfwayLinear", ui::Ease::Linear, 0, 30, TweenCase::Forward, 50},
                      TweenCase{"EndsAtTo", ui::Ease::Linear, 0, 90, TweenCase::Forward, 100},
                      TweenCase{"HalfwayEaseIn", ui::Ease::In, 0, 30, TweenCase::Forward, 25},
                      TweenCase{"HalfwayEaseOut", ui::Ease::Out, 0, 30, TweenCase::Forward, 75},
                      TweenCase{"DelayHoldsTheStart", ui::Ease::Linear, 0.5f, 29, TweenCase::Forward, 0},
                      TweenCase{"DelayThenRuns", ui::Ease::Linear, 0.5f, 60, TweenCase::Forward, 50},
                      TweenCase{"ReverseAtTheStartStays", ui::Ease::Linear, 0, 30, TweenCase::Reverse, 0},
                      TweenCase{"ReverseFromTheEnd", ui::Ease::Linear, 0, 15, TweenCase::ReverseFromEnd, 75},
                      TweenCase{"ResetRestarts", ui::Ease::Linear, 0, 15, TweenCase::ForwardThenReset, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// Time spent switched off doesn't count: 30 frames before and 15 after make 0.75 s, so the alpha
// is 0.25. Had the pause counted, the fade would be over.
TEST(Tween, SwitchedOffItKeepsItsPlaceAndOnItGoesOn) {
    Scene s;
    Object& o = s.world.create("Fading", s.root);
    auto* w = o.addComponent<ui::TextureWidget>();
    auto* t = o.addComponent<ui::TweenAlpha>();
    t->from = 1;
    t->to = 0;
    t->duration = 1;
    s.frames(30);
    EXPECT_NEAR(w->alpha, 0.5f, 0.02f);
    t->setEnabled(false);
    s.frames(30);
    EXPECT_NEAR(w->alpha, 0.5f, 0.02f);
    t->setEnabled(true);
    s.frames(15);
    EXPECT_NEAR(w->alpha, 0.25f, 0.02f);
}

// The duration is 15 frames, and the five beyond it would reveal a binding that fires again. The
// recorder on the same object turns the bound call into a "click".
TEST(Tween, OnceEndsSwitchedOffAndFiresItsFinishBinding) {
    Scene s;
    Object& o = s.world.create("Growing", s.root);
    auto* rec = o.addComponent<uitest::Recorder>();
    auto* t = o.addComponent<ui::TweenScale>();
    t->from = {1, 1, 1};
    t->to = {2, 2, 2};
    t->duration = 0.25f;
    t->onFinished = {ui::bind(o, "OnClick")};
    s.frames(20);
    EXPECT_FLOAT_EQ(o.localScale().x, 2);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(rec->count("click"), 1);
}

// Both tweens are alike except for their clock. With game time stopped, 30 frames move only the
// one on real time, by half of its way.
TEST(Tween, RunsOnGameTimeUnlessAskedForRealTime) {
    Scene s;
    Object& a = s.world.create("Game", s.root);
    Object& b = s.world.create("Real", s.root);
    for (Object* o : {&a, &b}) {
        auto* t = o->addComponent<ui::TweenPosition>();
        t->to = {100, 0, 0};
        // True for the second object only.
        t->realTime = o == &b;
    }
    s.world.clock().timeScale = 0;
    s.frames(30);
    EXPECT_EQ(a.localPosition().x, 0);
    EXPECT_NEAR(b.localPosition().x, 50, 0.2f);
}

// After 1.5 s the tween has been to 100 and is halfway back. It also passes 50 on the way out, so
// the direction is checked as well.
TEST(Tween, PingPongTurnsAtTheEnds) {
    Scene s;
    Object& o = s.world.create("Pulse", s.root);
    auto* t = o.addComponent<ui::TweenPosition>();
    t->to = {100, 0, 0};
    t->style = ui::TweenStyle::PingPong;
    s.frames(90);
    EXPECT_NEAR(o.localPosition().x, 50, 0.2f);
    EXPECT_FALSE(t->forward());
    EXPECT_TRUE(t->enabled());
}

// Hints of different lengths that rest between rounds: each ends its cycle after the beats, all
// stand at their start through the rest and start again together, at once when the screen is touched.
TEST(Tween, HintsRestTogetherBetweenRoundsAndATouchStartsOne) {
    Scene s;
    // The hints differ in name and duration only; each one-way trip lasts the duration, so a cycle
    // is twice that.
    auto hint = [&](const char* name, float duration) {
        Object& o = s.world.create(name, s.root);
        auto* t = o.addComponent<ui::TweenPosition>();
        t->to = {100, 0, 0};
        t->duration = duration;
        t->style = ui::TweenStyle::PingPong;
        t->restsBetweenRounds = true;
        return t;
    };
    ui::TweenPosition* pulse = hint("Pulse", 0.55f);  // cycles of 1.1 s: the third ends at 3.3 s
    ui::TweenPosition* slide = hint("Slide", 0.8f);   // of 1.6 s: the second ends at 3.2 s
    auto x = [](ui::TweenPosition* t) { return t->object().localPosition().x; };
    // Chosen to fall between the two ends: Slide finished at 3.2 s and waits at its start, while
    // Pulse has 0.05 s of its last way back to go.
    s.frames(195);  // 3.25 s
    EXPECT_TRUE(slide->resting());
    EXPECT_FLOAT_EQ(x(slide), 0);
    EXPECT_FALSE(pulse->resting());
    EXPECT_GT(x(pulse), 0);
    s.frames(340);  // 8.9 s: the rest ends at 9 s
    EXPECT_TRUE(pulse->resting());
    EXPECT_FLOAT_EQ(x(pulse), 0);
    EXPECT_FLOAT_EQ(x(slide), 0);
    // 550 frames in all, about 9.17 s: both are on their way out in the new round.
    s.frames(15);
    EXPECT_GT(x(pulse), 0);
    EXPECT_GT(x(slide), 0);

    s.frames(300);  // 5 s into the round: resting
    ASSERT_TRUE(pulse->resting());
    // Nothing in this scene has a touch area, so a press that hits no object is enough. The next
    // round would otherwise be seconds away, so movement within three frames comes from the touch.
    s.down(0, {5, 5});
    s.frames(3);
    EXPECT_GT(x(pulse), 0);
    EXPECT_GT(x(slide), 0);
}

// Paced, a tween of 20 pictures a second moves on every third frame, to where the unpaced one is on
// that frame, and still comes to rest at its start; unpaced (a headless run) it moves every frame.
TEST(Tween, PacedItChangesItsPictureAtItsOwnRateOnTheSameTime) {
    Scene paced, every;
    paced.world.system<ui::TweenSystem>()->paced = true;
    auto pulse = [](Scene& s) {
        Object& o = s.world.create("Pulse", s.root);
        auto* t = o.addComponent<ui::TweenPosition>();
        t->to = {100, 0, 0};
        t->duration = 0.5f;
        t->style = ui::TweenStyle::PingPong;
        t->restsBetweenRounds = true;
        t->updatesPerSecond = 20;
        return &o;
    };
    Object *a = pulse(paced), *b = pulse(every);
    int changes = 0, everyChanges = 0;
    float last = a->localPosition().x, lastEvery = b->localPosition().x;
    for (int frame = 1; frame <= 300; ++frame) {
        paced.frames();
        every.frames();
        const float x = a->localPosition().x;
        if (x != last) {
            ++changes;
            EXPECT_FLOAT_EQ(x, b->localPosition().x) << "frame " << frame;
        }
        everyChanges += b->localPosition().x != lastEvery;
        last = x;
        lastEvery = b->localPosition().x;
    }
    // The beats, then the rest at the start, from 3 s on (the third cycle ends with the beats).
    EXPECT_EQ(everyChanges, 180);
    EXPECT_NEAR(changes, everyChanges / 3, 2);
    EXPECT_FLOAT_EQ(a->localPosition().x, 0);
    EXPECT_FLOAT_EQ(b->localPosition().x, 0);
}

// Paced tweens of one rate change their pictures on the same frames however far apart they began,
// so that two invitations on a screen redraw it once a step, not twice.
TEST(Tween, PacedTweensOfOneRateStepOnTheSameFrames) {
    Scene s;
    s.world.system<ui::TweenSystem>()->paced = true;
    auto bob = [&](const char* name) {
        Object& o = s.world.create(name, s.root);
        auto* t = o.addComponent<ui::TweenPosition>();
        t->to = {100, 0, 0};
        t->duration = 0.7f;
        t->style = ui::TweenStyle::Loop;
        t->updatesPerSecond = 15;
        return &o;
    };
    Object* a = bob("A");
    s.frames(2);
    Object* b = bob("B");
    int steps = 0;
    float lastA = a->localPosition().x, lastB = b->localPosition().x;
    for (int frame = 1; frame <= 120; ++frame) {
        s.frames();
        const bool movedA = a->localPosition().x != lastA, movedB = b->localPosition().x != lastB;
        EXPECT_EQ(movedA, movedB) << "frame " << frame;
        steps += movedA;
        lastA = a->localPosition().x;
        lastB = b->localPosition().x;
    }
    EXPECT_NEAR(steps, 30, 1);
}

// No starting value is given: it is the panel's own 0, which leads to 0.5 after half a second. The
// 40 further frames go past the end, so the last check can be exact.
TEST(Tween, AlphaTweenStartsFromTheCurrentAlphaOfThePanel) {
    Scene s;
    Object& o = ui::panel(*s.root, {.name = "Screen", .alpha = 0});
    ui::TweenAlpha::start(o, 1, 1);
    s.frames(30);
    EXPECT_NEAR(o.getComponent<ui::Panel>()->alpha, 0.5f, 0.02f);
    s.frames(40);
    EXPECT_FLOAT_EQ(o.getComponent<ui::Panel>()->alpha, 1);
}

}  // namespace
