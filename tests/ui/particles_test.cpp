/*
 * Runs an emitter for a set number of frames and checks how many particles are alive, what reaches
 * the draw list and what is logged. The tests share one set-up and change its fields before they
 * start it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/fx/emitter.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Scene;

namespace {

fx::Emitter& emitter(Scene& s) {
    Object& o = s.world.create("Shine", s.root);
    auto* e = o.addComponent<fx::Emitter>();
    e->rate = 60;
    e->burst = 10;
    e->lifetime = 0.5f;
    return *e;
}

TEST(Emitter, StoppedItsParticlesLiveOutTheirLifetime) {
    Scene s;
    auto& e = emitter(s);
    e.startEmitting();
    EXPECT_EQ(e.aliveCount(), 10);  // the burst
    s.frames(15);
    int alive = e.aliveCount();
    // A quarter of a second adds about 15 to the burst of 10, and none has expired yet.
    EXPECT_GT(alive, 10);
    e.stopEmitting();
    s.frames(1);
    EXPECT_GT(e.aliveCount(), 0);
    EXPECT_LE(e.aliveCount(), alive);
    EXPECT_FALSE(s.render->drawList().empty());
    s.frames(30);  // past every lifetime
    EXPECT_EQ(e.aliveCount(), 0);
    EXPECT_TRUE(s.render->drawList().empty());
}

TEST(Emitter, RateAndLifetimeKeepASteadyCountAndPauseFreezesIt) {
    Scene s;
    auto& e = emitter(s);
    e.burst = 0;
    e.startEmitting();
    s.frames(120);
    EXPECT_NEAR(e.aliveCount(), 30, 2);  // 60 a second living half a second
    // With time stopped, particles neither age nor appear.
    s.world.clock().timeScale = 0;
    int frozen = e.aliveCount();
    s.frames(60);
    EXPECT_EQ(e.aliveCount(), frozen);
}

TEST(Emitter, AMissingTextureWarnsOnceAndDrawsNothing) {
    Scene s;
    Log::Capture log;
    auto& e = emitter(s);
    e.textureName = "UI/no_such_particle";
    e.startEmitting();
    s.frames(5);
    // Several frames ran without the texture, but the warning is not repeated.
    EXPECT_EQ(log.count("Missing particle texture: UI/no_such_particle"), 1);
    EXPECT_TRUE(s.render->drawList().empty());
}

}  // namespace
