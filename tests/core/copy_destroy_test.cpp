#include <gtest/gtest.h>

#include "probe.hpp"

using namespace eng;
using Journal = std::vector<std::string>;

namespace {

struct Holder : ComponentOf<Holder> {
    Ref<Object> inside;
    Ref<Object> outside;
    std::vector<Ref<Object>> list;
    Ref<Holder> self;
    int counter = 0;
};

// Destroys its own object from a hook and goes on using its fields.
bool gFinishedAfterDooming = false;
struct SelfDestroyer : ComponentOf<SelfDestroyer> {
    void onUpdate() override {
        world().destroy(object());
        gFinishedAfterDooming = object().doomed() && object().activeInHierarchy();
    }
};

struct DestroyInOnDestroy : ComponentOf<DestroyInOnDestroy> {
    Ref<Object> other;
    void onDestroy() override {
        if (other) world().destroyNow(*other);
    }
};

}  // namespace

TEST(Copy, DeepCopyRemapsReferencesInsideTheTree) {
    World w;
    Object& outside = w.create("outside");
    Object& tmpl = w.createTemplate("screen");
    Object& part = w.create("part", &tmpl);
    w.create("leaf", &part);
    auto* h = tmpl.addComponent<Holder>();
    h->inside = &part;
    h->outside = &outside;
    h->list = {Ref<Object>(&part), Ref<Object>(&outside)};
    h->self = h;
    h->counter = 7;

    Object& copy = w.instantiate(tmpl);
    auto* hc = copy.getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(hc->inside.get(), copy.findChild("part"));
    EXPECT_NE(hc->inside.get(), &part);
    EXPECT_EQ(hc->outside.get(), &outside);
    EXPECT_EQ(hc->list[0].get(), copy.findChild("part"));
    EXPECT_EQ(hc->list[1].get(), &outside);
    EXPECT_EQ(hc->self.get(), hc);
    EXPECT_EQ(hc->counter, 7);
    ASSERT_NE(copy.findDescendant("leaf"), nullptr);
    EXPECT_EQ(copy.findDescendant("leaf")->path(), "screen/part/leaf");
    // The template is untouched.
    EXPECT_EQ(h->inside.get(), &part);
}

TEST(Copy, CopyOfSwitchedOffTemplateWaitsForActivation) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& tmpl = w.createTemplate("t");
    tmpl.addComponent<Probe>("p", &j);
    tmpl.setActive(false);
    Object& parent = w.create("parent");
    Object& copy = w.instantiate(tmpl, &parent);
    EXPECT_TRUE(j.empty());
    copy.setActive(true);
    EXPECT_EQ(j, (Journal{"p:create", "p:enable"}));
}

TEST(Copy, LiveCopyKeepsCurrentState) {
    World w;
    Object& live = w.create("live");
    live.addComponent<Holder>()->counter = 3;
    live.getComponent<Holder>()->counter = 11;
    Object& copy = w.instantiate(live);
    EXPECT_EQ(copy.getComponent<Holder>()->counter, 11);
}

TEST(Destroy, HandlesReadEmptyOnceTheTargetIsGone) {
    World w;
    Object& o = w.create("o");
    Object& child = w.create("child", &o);
    auto* p = child.addComponent<Probe>();
    Ref<Object> ro(&o), rc(&child);
    Ref<Probe> rp(p);
    w.destroy(o);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    w.destroy(o);     // idempotent
    w.frame(kFrame);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.get(), nullptr);
    // A new object in a reused slot is not mistaken for the old one.
    Object& fresh = w.create("fresh");
    EXPECT_FALSE(ro);
    EXPECT_NE(ro.get(), &fresh);
}

TEST(Destroy, DoomedObjectFinishesTheHookThatDoomedIt) {
    World w;
    Ref<SelfDestroyer> r(w.create("s").addComponent<SelfDestroyer>());
    w.frame(kFrame);
    EXPECT_TRUE(gFinishedAfterDooming);
    EXPECT_FALSE(r);
}

TEST(Destroy, NowTakesTheSubtreeAndIsSafeToRepeatFromHooks) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& a = w.create("a");
    Object& b = w.create("b", &a);
    b.addComponent<Probe>("b", &j);
    Object& other = w.create("other");
    other.addComponent<Probe>("other", &j);
    a.addComponent<DestroyInOnDestroy>()->other = &other;
    Ref<Object> ra(&a);
    j.clear();
    w.destroy(a);     // doomed for the end of the frame...
    w.destroyNow(a);  // ...and gone at once: the end of the frame finds nothing left to do
    EXPECT_FALSE(ra);
    w.frame(kFrame);
    EXPECT_EQ(j, (Journal{"b:disable", "other:disable", "other:destroy", "b:destroy"}));
    EXPECT_TRUE(w.roots().empty());
}

TEST(Destroy, ComponentAtTheEndOfTheFrame) {
    Journal j;  // outlives the world, whose end still reports hooks
    World w;
    Object& o = w.create("o");
    auto* p = o.addComponent<Probe>("p", &j);
    Ref<Probe> r(p);
    w.destroy(*p);
    EXPECT_TRUE(r);
    w.frame(kFrame);
    EXPECT_FALSE(r);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_EQ(j.back(), "p:destroy");
}

TEST(Destroy, ReferenceKeptPastItsWorldReadsEmpty) {
    static Ref<Object> kept;
    {
        World w;
        kept = &w.create("o");
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
    World other;
    other.create("o");
    EXPECT_FALSE(kept);
}

// Reading a gone handle is normal; dereferencing it is a programmer's mistake that a checked build
// stops at once, saying where, instead of reading freed memory.
TEST(ContractDeathTest, DereferencingAGoneHandleStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World w;
    Object& o = w.create("o");
    Ref<Object> r(&o);
    w.destroyNow(o);
    EXPECT_FALSE(r);
    EXPECT_DEATH(static_cast<void>(r->name()), "broken contract at .*ref.hpp.*gone object");
}
