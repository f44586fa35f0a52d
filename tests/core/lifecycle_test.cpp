#include <gtest/gtest.h>

#include <memory>

#include "probe.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace eng;
using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInTheEngineTiming) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& o = w.create("o");
    auto* p = o.addComponent<Probe>("p", &j);
    // Adding to an active object creates and switches on at once; start waits for the frame.
    EXPECT_EQ(j, (Journal{"p:create", "p:enable"}));
    w.frame(kFrame);
    EXPECT_EQ(j.back(), "p:start");
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(p->lateUpdates, 1);
    o.setActive(false);
    o.setActive(true);
    w.frame(kFrame);
    EXPECT_EQ(j, (Journal{"p:create", "p:enable", "p:start", "p:disable", "p:enable"}));
    EXPECT_EQ(p->updates, 2);
    w.destroyNow(o);
    EXPECT_EQ(j.back(), "p:destroy");
}

TEST(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& parent = w.create("parent");
    parent.setActive(false);
    Object& child = w.create("child", &parent);
    child.addComponent<Probe>("c", &j);
    w.frame(kFrame);
    EXPECT_TRUE(j.empty());
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"c:create", "c:enable"}));
    // Switched off again before the frame: no start, and it is never destroyed-without-create.
    parent.setActive(false);
    w.frame(kFrame);
    EXPECT_EQ(j.back(), "c:disable");
    parent.setActive(true);
    w.frame(kFrame);
    EXPECT_EQ(j.back(), "c:start");
}

TEST(Lifecycle, NeverCreatedComponentGetsNoDestroy) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& o = w.create("o");
    o.setActive(false);
    o.addComponent<Probe>("p", &j);
    w.destroyNow(o);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, PhysicsStepsFiftyPerSecondOfGameTime) {
    World w;
    auto* p = w.create("o").addComponent<Probe>();
    for (int i = 0; i < 60; ++i) w.frame(kFrame);
    EXPECT_EQ(p->physicsSteps, 50);
    w.clock().timeScale = 0;
    for (int i = 0; i < 60; ++i) w.frame(kFrame);
    EXPECT_EQ(p->physicsSteps, 50);
    EXPECT_EQ(p->updates, 120);  // frames go on while game time stands still
}

TEST(Lifecycle, SceneLoadDefersHooksUntilEveryObjectExists) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    w.scenes().add("s", [&](World& world) {
        Object& a = world.create("a");
        a.addComponent<Probe>("a", &j);
        EXPECT_TRUE(j.empty() || j.back() != "a:create");
        world.create("b").addComponent<Probe>("b", &j);
    });
    Object& kept = w.create("kept");
    w.scenes().keepAcrossLoads(kept);
    Object& dropped = w.create("dropped");
    Ref<Object> droppedRef(&dropped);
    ASSERT_TRUE(w.scenes().load("s"));
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable"}));
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(w.findByPath("kept"), &kept);
    j.clear();
    ASSERT_TRUE(w.scenes().load("s"));
    EXPECT_EQ(j, (Journal{"a:disable", "a:destroy", "b:disable", "b:destroy", "a:create", "a:enable",
                          "b:create", "b:enable"}));
}

// A root that leaves the roots while its scene loads (destroyed, or moved under another) is no
// longer the load's to switch on: the moved one starts with its new parent.
TEST(Lifecycle, RootsThatLeaveDuringALoadAreNotHeldForIt) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    w.scenes().add("s", [&](World& world) {
        Object& gone = world.create("gone");
        gone.addComponent<Probe>("gone", &j);
        world.destroyNow(gone);
        Object& holder = world.create("holder");
        Object& moved = world.create("moved");
        moved.addComponent<Probe>("moved", &j);
        moved.setParent(&holder, false);
        EXPECT_TRUE(world.scenes().loading());
        EXPECT_TRUE(j.empty());
    });
    ASSERT_TRUE(w.scenes().load("s"));
    EXPECT_FALSE(w.scenes().loading());
    EXPECT_EQ(j, (Journal{"moved:create", "moved:enable"}));
    Object* moved = w.findByPath("holder/moved");
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->activeInHierarchy());
    EXPECT_EQ(w.findByPath("gone"), nullptr);
}

TEST(Lifecycle, TemplatesNeverRun) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& t = w.createTemplate("t");
    t.addComponent<Probe>("t", &j);
    Object& child = w.create("child", &t);
    child.setTag("Found");
    t.setActive(false);
    t.setActive(true);
    w.frame(kFrame);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(w.findWithTag("Found"), nullptr);
    EXPECT_EQ(w.findComponent<Probe>(), nullptr);
    EXPECT_TRUE(child.isTemplate());
}

TEST(Lifecycle, FindAndCountSeeOnlyActiveLiveObjects) {
    World w;
    Object& a = w.create("a");
    a.setTag("T");
    Object& b = w.create("b");
    b.setTag("T");
    Object& c = w.create("c", &b);
    c.setTag("T");
    c.addComponent<Probe>();
    EXPECT_EQ(w.countWithTag("T"), 3);
    b.setActive(false);
    EXPECT_EQ(w.countWithTag("T"), 1);
    EXPECT_EQ(w.findComponent<Probe>(), nullptr);
    w.destroy(a);  // doomed objects are already out of the finds
    EXPECT_EQ(w.countWithTag("T"), 0);
    EXPECT_EQ(w.findByPath("b/c"), &c);
}

TEST(Lifecycle, TransformKeepsWorldPlacementWhenReparented) {
    World w;
    Object& p = w.create("p");
    p.setLocalPosition({100, 50, 0});
    p.setLocalScale({2, 2, 1});
    p.setLocalRotation(90);
    Object& o = w.create("o");
    o.setLocalPosition({10, 20, 0});
    o.setParent(&p, true);
    Vec3 wp = o.worldPosition();
    EXPECT_NEAR(wp.x, 10, 1e-3);
    EXPECT_NEAR(wp.y, 20, 1e-3);
    EXPECT_NEAR(o.localScale().x, 0.5f, 1e-6);
    EXPECT_NEAR(o.worldRotation(), 0, 1e-4);
    o.setParent(nullptr, false);
    EXPECT_NEAR(o.localScale().x, 0.5f, 1e-6);
}

TEST(Lifecycle, PerWorldStateEndsWithItsWorld) {
    struct Kept {
        int n = 0;
        std::shared_ptr<int> token = std::make_shared<int>();
    };
    std::weak_ptr<int> token;
    {
        World w;
        w.perWorld<Kept>().n = 3;
        EXPECT_EQ(w.perWorld<Kept>().n, 3);  // the same one on every read
        token = w.perWorld<Kept>().token;
        {
            World inner;  // a second world has its own
            EXPECT_EQ(inner.perWorld<Kept>().n, 0);
        }
        EXPECT_EQ(w.perWorld<Kept>().n, 3);
        EXPECT_FALSE(token.expired());
    }
    EXPECT_TRUE(token.expired());
    World fresh;
    EXPECT_EQ(fresh.perWorld<Kept>().n, 0);
}

// Each world answers with its own service, and only while that service lives; asking for one never
// registered breaks a contract.
TEST(Lifecycle, ServicesBelongToTheirWorld) {
    Journal j;  // outlives the worlds, whose end still reports hooks
    World a;
    World b;
    auto* inA = a.create("a").addComponent<Probe>("a", &j);
    Object& objectB = b.create("b");
    auto* inB = objectB.addComponent<Probe>("b", &j);
    a.services().provide(*inA);
    b.services().provide(*inB);
    EXPECT_EQ(a.services().get<Probe>(), inA);
    EXPECT_EQ(b.services().get<Probe>(), inB);
    b.destroyNow(objectB);
    EXPECT_EQ(b.services().get<Probe>(), nullptr);
    EXPECT_EQ(a.services().get<Probe>(), inA);
    RecordBrokenContracts contracts;
    World bare;
    EXPECT_EQ(bare.services().get<Probe>(), nullptr);
    ASSERT_EQ(contracts.broken.size(), 1u);
    EXPECT_NE(contracts.messages()[0].find("no service registered"), std::string::npos);
}
