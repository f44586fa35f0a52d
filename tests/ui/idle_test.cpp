#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/tween.hpp"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// Moves its object one unit along x on every delayed call and every step of its routine, and notes
// the frame of each, so that two worlds can be held frame for frame.
class Mover : public ComponentOf<Mover> {
  public:
    std::vector<long> moves;
    void step() {
        Vec3 p = object().localPosition();
        object().setLocalPosition({p.x + 1, p.y, p.z});
        moves.push_back(world().clock().frameCount);
    }
    static void registerHandlers(Handlers<Mover>& h) { h.on("Step", &Mover::step); }
};

Routine waitsThenSteps(Mover& m, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
        co_await waitSeconds(seconds);
        m.step();
    }
}

Routine stepsEveryFrame(Mover& m, int times) {
    for (int i = 0; i < times; ++i) {
        co_await waitNextFrame();
        m.step();
    }
}

struct Idle {
    World world;
    ui::TweenSystem* tweens;
    Object* thing;
    Mover* mover;
    Idle() {
        auto s = std::make_unique<ui::TweenSystem>();
        tweens = s.get();
        tweens->paced = true;  // as in a window
        world.addSystem(std::move(s));
        thing = &world.create("Thing");
        mover = thing->addComponent<Mover>();
    }
    ui::TweenPosition& tween(float duration, ui::TweenStyle style) {
        auto* t = thing->addComponent<ui::TweenPosition>();
        t->to = {0, 100, 0};
        t->duration = duration;
        t->style = style;
        return *t;
    }
};

struct IdleCase {
    const char* name;
    std::function<void(Idle&)> build;
    float idleLeast, idleMost;  // idleFor() after the first two frames, in seconds
    long mostSteps;             // frame() calls over 900 frames stepping over what rests
};

class IdleFrames : public ::testing::TestWithParam<IdleCase> {};

// Stepped over as one while idleFor() covers them, frames end where they end one by one: the same
// place, the same calls on the same frames; and idleFor() foresees the next frame with work.
TEST_P(IdleFrames, SteppedAsOneEndAsOneByOne) {
    const IdleCase& c = GetParam();
    Idle each, skipping;
    c.build(each);
    c.build(skipping);
    for (int i = 0; i < 2; ++i) {
        each.world.frame(kDt);
        skipping.world.frame(kDt);
    }
    const float idle = skipping.world.idleFor();
    EXPECT_GE(idle, c.idleLeast);
    EXPECT_LE(idle, c.idleMost);
    long steps = 0;
    while (skipping.world.clock().frameCount < 900) {
        const long frames = skipping.world.idleFrames(kDt);
        skipping.world.frame(kDt, frames);
        for (long i = 0; i < frames; ++i) each.world.frame(kDt);
        ++steps;
        ASSERT_EQ(skipping.world.clock().frameCount, each.world.clock().frameCount);
        ASSERT_EQ(skipping.world.clock().time, each.world.clock().time);
        const Vec3 a = each.thing->localPosition(), b = skipping.thing->localPosition();
        ASSERT_EQ(a.x, b.x) << "frame " << each.world.clock().frameCount;
        ASSERT_EQ(a.y, b.y) << "frame " << each.world.clock().frameCount;
    }
    EXPECT_EQ(each.mover->moves, skipping.mover->moves);
    EXPECT_LE(steps, c.mostSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleFrames,
    ::testing::Values(
        IdleCase{"PacedTween",
                 [](Idle& s) {
                     auto& t = s.tween(0.7f, ui::TweenStyle::Loop);
                     t.updatesPerSecond = 15;
                 },
                 0.01f, 1.0f / 15, 480},  // a step, and a frame for what follows it
        IdleCase{"PacedTweenResting",
                 [](Idle& s) {
                     auto& t = s.tween(0.55f, ui::TweenStyle::PingPong);
                     t.updatesPerSecond = 15;
                     t.restsBetweenRounds = true;
                     t.delay = 0.2f;
                     t.resetToBeginning();
                 },
                 0.15f, 0.17f, 300},
        IdleCase{"DelayedCalls",
                 [](Idle& s) {
                     s.mover->invoke("Step", 0.5f);
                     s.mover->invoke("Step", 2.25f);
                     s.mover->invoke("Step", 7);
                 },
                 0.45f, 0.47f, 12},
        IdleCase{"RoutineWaits", [](Idle& s) { s.mover->startRoutine(waitsThenSteps(*s.mover, 1.3f, 4)); },
                 1.25f, 1.27f, 12},
        IdleCase{"TweenLoopDelay",
                 [](Idle& s) {
                     auto& t = s.tween(0.5f, ui::TweenStyle::Loop);
                     t.delay = 3;
                     t.resetToBeginning();
                 },
                 2.95f, 2.97f, 900 - 175},  // then it moves on every frame
        IdleCase{"UnpacedTweenMoves", [](Idle& s) { s.tween(2, ui::TweenStyle::PingPong); }, 0, 0, 900},
        IdleCase{"RoutineWaitsAFrame", [](Idle& s) { s.mover->startRoutine(stepsEveryFrame(*s.mover, 600)); },
                 0, 0, 900},
        IdleCase{"NothingPending", [](Idle&) {}, kIdleForever, kIdleForever, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever is pending, a finger down, input not yet seen, a component that moves in its own update or
// the frame after a call ran has work for the next frame.
TEST(IdleFrames, InputAndOwnUpdatesKeepFramesComing) {
    struct Spinner : ComponentOf<Spinner> {
        void onUpdate() override { object().setLocalRotation(object().localRotation() + 1); }
    };
    Idle s;
    s.mover->invoke("Step", 5);
    s.world.frame(kDt);
    s.world.frame(kDt);
    EXPECT_GT(s.world.idleFor(), 4.9f);
    s.world.input().push({InputEvent::Type::FingerDown, 1, {10, 10}});
    EXPECT_EQ(s.world.idleFor(), 0);
    s.world.frame(kDt);
    EXPECT_EQ(s.world.idleFor(), 0);  // the finger is down
    s.world.input().push({InputEvent::Type::FingerUp, 1, {10, 10}});
    s.world.frame(kDt);
    EXPECT_EQ(s.world.idleFor(), 0);  // it came up in this frame
    s.world.frame(kDt);
    EXPECT_GT(s.world.idleFor(), 4.5f);

    s.world.frame(kDt, s.world.idleFrames(kDt));
    EXPECT_EQ(s.mover->moves.size(), 1u);
    EXPECT_EQ(s.world.idleFor(), 0);  // what the call left is seen to on the next frame
    s.world.frame(kDt);
    EXPECT_EQ(s.world.idleFor(), kIdleForever);

    s.world.create("Spinning").addComponent<Spinner>();
    s.world.frame(kDt);
    EXPECT_EQ(s.world.idleFor(), 0);
    s.world.clock().timeScale = 0;  // paused: delays wait, a component's own update still runs
    EXPECT_EQ(s.world.idleFor(), 0);
}

}  // namespace
