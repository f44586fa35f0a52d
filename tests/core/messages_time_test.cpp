/*
 * Checks messages called by name, and delays and routines that follow game time. The small
 * components register handlers under string names and note each call in a list, so the tests
 * compare both what ran and in which order. RenderMark adds an entry when a frame is drawn, which
 * places the other entries before or after drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "probe.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace eng;

namespace {

struct Receiverish : ComponentOf<Receiverish> {
    std::vector<std::string> got;
    static void registerHandlers(Handlers<Receiverish>& h) {
        h.on("Ping", &Receiverish::ping);
        h.on("Count", &Receiverish::count);
        h.on("Named", &Receiverish::named);
        h.on("Pair", &Receiverish::pair);
    }
    void ping() { got.push_back(object().name() + ":ping"); }
    void count(int n) { got.push_back(object().name() + ":" + std::to_string(n)); }
    void named(Object* o) { got.push_back(o ? o->name() : "none"); }
    void pair(std::string a, const std::string& b) { got.push_back(a + "/" + b); }
};

// Registers just its own handler; naming Receiverish as the base in ComponentOf is what keeps the
// inherited ones reachable.
struct Derived : ComponentOf<Derived, Receiverish> {
    static void registerHandlers(Handlers<Derived>& h) { h.on("Extra", &Derived::extra); }
    void extra() { got.push_back("extra"); }
};

struct Waiter : ComponentOf<Waiter> {
    // Has to be set before a delay or routine fires, as the methods below use it unchecked.
    std::vector<std::string>* journal = nullptr;
    static void registerHandlers(Handlers<Waiter>& h) { h.on("Later", &Waiter::later); }
    void later() { journal->push_back("later@" + std::to_string(world().clock().frameCount)); }
    Routine waitThenNote(float s) {
        co_await waitSeconds(s);
        journal->push_back("waited@" + std::to_string(world().clock().frameCount));
        co_await waitEndOfFrame();
        journal->push_back("endOfFrame");
    }
    Routine fail() {
        // Waiting first makes the exception come up while a frame resumes the routine.
        co_await waitNextFrame();
        throw std::runtime_error("broken picture");
    }
};

struct RenderMark : System {
    std::vector<std::string>* journal;
    explicit RenderMark(std::vector<std::string>* j) : journal(j) {}
    void onRender(World&) override { journal->push_back("render"); }
};

}  // namespace

TEST(Messages, DeliveryToOneUpwardsAndBroadcast) {
    World w;
    Log::Capture log;
    Object& root = w.create("root");
    auto* rr = root.addComponent<Receiverish>();
    Object& mid = w.create("mid", &root);
    Object& leaf = w.create("leaf", &mid);
    auto* lr = leaf.addComponent<Receiverish>();
    Object& off = w.create("off");
    auto* offr = off.addComponent<Receiverish>();
    off.setActive(false);

    EXPECT_TRUE(w.messages().send(leaf, "Count", {3}));
    // mid has no receiver, and send tries neither its parent nor its child, so it returns false
    // and logs a warning.
    EXPECT_FALSE(w.messages().send(mid, "Ping"));
    EXPECT_TRUE(log.contains("SendMessage Ping has no receiver!"));
    // Optional still returns false but logs nothing, so the count below stays at 1.
    EXPECT_FALSE(w.messages().send(mid, "Ping", {}, Receiver::Optional));
    EXPECT_EQ(log.count("no receiver"), 1);
    // Goes on past the first receiver: leaf and root both get the ping, with the empty mid between
    // them.
    EXPECT_TRUE(w.messages().sendUpwards(leaf, "Ping"));
    // Reaches both active receivers but not the switched-off one. The Ref arrives in the handler
    // as a plain Object pointer.
    w.messages().broadcast("Named", {Ref<Object>(&mid)});
    w.messages().send(leaf, "Pair", {std::string("Gems"), std::string("Gem3")});
    {
        RecordBrokenContracts contracts;
        w.messages().send(leaf, "Count",
                          {std::string("three")});  // wrong kind: a broken contract, not called
        EXPECT_EQ(contracts.messages(),
                  std::vector<std::string>{"Count expects 1 argument(s) of other kinds, got 1"});
    }
    EXPECT_EQ(lr->got, (std::vector<std::string>{"leaf:3", "leaf:ping", "mid", "Gems/Gem3"}));
    EXPECT_EQ(rr->got, (std::vector<std::string>{"root:ping", "mid"}));
    EXPECT_TRUE(offr->got.empty());
}

TEST(Messages, DerivedClassesKeepTheirBasesOperations) {
    World w;
    auto* d = w.create("d").addComponent<Derived>();
    EXPECT_TRUE(d->call("Ping"));
    EXPECT_TRUE(d->call("Extra"));
    EXPECT_FALSE(d->call("Nope"));
    EXPECT_EQ(d->got, (std::vector<std::string>{"d:ping", "extra"}));
}

TEST(Time, DelayedCallsAndRoutinesFollowGameTime) {
    std::vector<std::string> j;
    World w;
    w.addSystem(std::make_unique<RenderMark>(&j));
    auto* wt = w.create("w").addComponent<Waiter>();
    wt->journal = &j;
    wt->invoke("Later", 0.05f);
    wt->startRoutine(wt->waitThenNote(0.05f));
    for (int i = 0; i < 3; ++i) w.frame(kFrame);  // 0.05 s of game time after three frames
    // A fourth frame shows that the delayed call and the routine each fire only once: it adds
    // nothing but "render".
    w.frame(kFrame);
    // Both fire in frame 3 (time 0.05), the routine after the delayed call; end of frame after drawing.
    EXPECT_EQ(j, (std::vector<std::string>{"render", "render", "later@3", "waited@3", "render", "endOfFrame",
                                           "render"}));
}

TEST(Time, ScaleZeroStopsDelaysAndTheyEndWithTheirOwner) {
    std::vector<std::string> j;
    World w;
    Object& o = w.create("w");
    auto* wt = o.addComponent<Waiter>();
    wt->journal = &j;
    w.clock().timeScale = 0;
    wt->invoke("Later", 0.1f);
    wt->startRoutine(wt->waitThenNote(0.1f));
    for (int i = 0; i < 30; ++i) w.frame(kFrame);
    EXPECT_TRUE(j.empty());
    // Switching the object off ends its routines but not its delayed calls.
    o.setActive(false);
    w.clock().timeScale = 1;
    for (int i = 0; i < 10; ++i) w.frame(kFrame);
    // The 30 frozen frames still count in frameCount; 0.1 s then takes 6 more, hence 36. The
    // missing "waited" entry shows that the routine ended with the switch-off.
    EXPECT_EQ(j, (std::vector<std::string>{"later@36"}));
    // A destroyed component's delayed call never runs.
    o.setActive(true);
    wt->invoke("Later", 0.05f);
    w.destroy(*wt);
    // Five frames go beyond the three that the delay needs, so a surviving call would have shown
    // up.
    for (int i = 0; i < 5; ++i) w.frame(kFrame);
    EXPECT_EQ(j.size(), 1u);
}

TEST(Time, FailingRoutineIsLoggedAndTheGameGoesOn) {
    std::vector<std::string> j;
    World w;
    Log::Capture log;
    auto* wt = w.create("w").addComponent<Waiter>();
    wt->journal = &j;
    wt->startRoutine(wt->fail());
    w.frame(kFrame);
    w.frame(kFrame);
    EXPECT_TRUE(log.contains("A routine failed: broken picture"));
    // One more frame after the failure must still run without throwing.
    w.frame(kFrame);
}
