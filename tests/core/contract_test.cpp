/*
 * Checks what a broken contract reports, how the calling code carries on, and how references and
 * scene loading react. Handler objects on the stack record or throw for as long as their scope
 * lasts, so contracts can be broken without ending the process; the last test keeps the default
 * reaction and therefore needs a death test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/check.hpp"
#include "probe.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace eng;

namespace {

int messagesBuilt = 0;

// Counts its calls to show that ENG_VERIFY evaluates the message only on failure: itemAt(2) leaves
// the count at 0.
std::string why(int k) {
    ++messagesBuilt;
    return "no item " + std::to_string(k);
}

// A site with a safe way out where the build goes on.
int itemAt(int k) {
    // kVerifyLine finds this line by counting three back from its own, so a line added between
    // them must change that 3.
    if (!ENG_VERIFY(k >= 0 && k < 3, why(k))) return -1;
    return k * 10;
}
const int kVerifyLine = __LINE__ - 3;

TEST(Contract, ABrokenOneReachesTheHandlerWithWhereAndWhyAndTheSiteFallsBack) {
    RecordBrokenContracts contracts;
    messagesBuilt = 0;
    EXPECT_EQ(itemAt(2), 20);
    EXPECT_EQ(messagesBuilt, 0) << "a held contract builds no message";
    EXPECT_TRUE(contracts.broken.empty());

    EXPECT_EQ(itemAt(3), -1);
    ASSERT_EQ(contracts.broken.size(), 1u);
    const BrokenContract& c = contracts.broken[0];
    EXPECT_TRUE(std::string(c.file).ends_with("contract_test.cpp")) << c.file;
    EXPECT_EQ(c.line, kVerifyLine);
    EXPECT_EQ(c.message, "no item 3");
    EXPECT_STREQ(c.condition, "k >= 0 && k < 3");
}

TEST(Contract, AHandlerIsRestoredWhenItsScopeEnds) {
    RecordBrokenContracts outer;
    {
        RecordBrokenContracts inner;
        itemAt(-1);
        EXPECT_EQ(inner.messages(), std::vector<std::string>{"no item -1"});
    }
    // The outer recorder sees this one alone; "no item -1" went to the inner handler and was not
    // passed on.
    itemAt(7);
    EXPECT_EQ(outer.messages(), std::vector<std::string>{"no item 7"});
}

TEST(Contract, AGoneObjectDereferencedStopsTheCall) {
    World w;
    Object& o = w.create("o");
    auto* p = o.addComponent<Probe>();
    Ref<Probe> ref(p);
    w.destroyNow(o);
    ThrowOnBrokenContract contracts;
    EXPECT_THROW((void)ref->updates, ContractBrokenError);
    EXPECT_EQ(ref.get(), nullptr) << "get() is the way to ask";
}

TEST(Contract, ASceneNeverRegisteredIsNotLoadedAndTheWorldStaysAsItWas) {
    World w;
    w.scenes().add("Menu", [](World& world) { world.create("menu"); });
    Object& kept = w.create("kept");
    RecordBrokenContracts contracts;
    // One letter off the registered name. The check comes before the old scene is cleared, so
    // "kept" survives.
    EXPECT_FALSE(w.scenes().load("Manu"));
    EXPECT_EQ(contracts.messages(), std::vector<std::string>{"No scene named Manu"});
    EXPECT_EQ(w.findByPath("kept"), &kept);
}

TEST(ContractDeathTest, ByDefaultACheckedBuildStopsAtOnceSayingWhereAndWhy) {
    if (!checkedBuild()) GTEST_SKIP() << "this build logs broken contracts and goes on";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        ENG_ASSERT(1 + 1 == 3, "arithmetic on purpose"),
        "error: broken contract at .*contract_test\\.cpp:[0-9]+: arithmetic on purpose \\(1 \\+ 1 == 3\\)");
}

}  // namespace
