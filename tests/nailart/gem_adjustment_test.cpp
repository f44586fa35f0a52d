/*
 * Holds down buttons that shrink, enlarge and turn the current gem by one step a frame, and checks
 * the sizes and angles that result. The fixture builds a world with a manager, one gem and four
 * buttons, each given one of the named settings. The buttons reach the gem through the manager's
 * currentlyClickedGem, so a test can take it away or delete it. A press by itself changes no size
 * or angle; a frame has to run first.
 */
#include "game/screens/nailart/gem_adjustment.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"

using namespace varnique;

using eng::ui::TextureWidget;

// A manager, one placed gem as the current gem, and the four buttons.
class GemButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<eng::World>();
        manager = world->create("GameManager").addComponent<GameManager>();
        eng::Object& g = world->create("Gem");
        gem = g.addComponent<TextureWidget>();
        manager->currentlyClickedGem = &g;
        eng::Object& bar = world->create("GemControls");
        shrink = button(bar, gem_buttons::ApplyContration);
        enlarge = button(bar, gem_buttons::ApplyExpand);
        left = button(bar, gem_buttons::ApplyLeftRotation);
        right = button(bar, gem_buttons::ApplyRightRotation);
    }
    GemAdjustment* button(eng::Object& bar, const GemAdjustSetting& setting) {
        auto* b = world->create(setting.name, &bar).addComponent<GemAdjustment>();
        b->setting = setting;
        return b;
    }
    void TearDown() override { world.reset(); }

    // As the toolkit reports a press or a release: by the operation's name.
    void press(eng::Component& button, bool down) { ASSERT_TRUE(button.call("OnPress", {down})); }
    void frame() { world->frame(1.0f / 60); }
    // Each entry is the height after a frame has run, so the starting height is not in the list:
    // from 54 with shrink held, the list opens with 52.
    std::vector<int> heightsOver(int frames) {
        std::vector<int> out;
        for (int k = 0; k < frames; ++k) {
            frame();
            out.push_back(int(gem->size.y));
        }
        return out;
    }

    eng::Log::Capture log;
    std::unique_ptr<eng::World> world;
    GameManager* manager = nullptr;
    TextureWidget* gem = nullptr;
    GemAdjustment* shrink = nullptr;
    GemAdjustment* enlarge = nullptr;
    GemAdjustment* left = nullptr;
    GemAdjustment* right = nullptr;
};

// A height of exactly 50 does not stop a running shrink: it takes one more step, to 48, and halts
// there. The afterPressed mark is then set, and releasing and pressing again does not get the
// button going.
TEST_F(GemButtons, ShrinkingStopsOneStepBelowFiftyAndStaysStoppedUntilTheGemGrowsPastIt) {
    gem->size = {80, 54};
    press(*shrink, true);
    EXPECT_EQ(heightsOver(5), (std::vector<int>{52, 50, 48, 48, 48}));
    EXPECT_TRUE(shrink->afterPressed);
    EXPECT_FALSE(shrink->changing);

    press(*shrink, false);
    press(*shrink, true);
    EXPECT_EQ(heightsOver(2), (std::vector<int>{48, 48}));
    press(*shrink, false);

    // Exactly 50 is not above the limit; 52 is.
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{50}));
    press(*enlarge, false);
    // Shrink last halted at its limit, so at 50 it stays stopped. Growing to 52 frees it, and the
    // next press takes the gem back to 50.
    press(*shrink, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{50}));
    press(*shrink, false);
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{52}));
    press(*enlarge, false);
    press(*shrink, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{50}));
}

// The mirror of shrinking: 296 runs through 298 and 300 to 302. From there one step down to 300
// does not free the button, but a second one to 298 does, after which a press grows the gem to 300
// again.
TEST_F(GemButtons, EnlargingStopsOneStepAboveThreeHundredAndReArmsOnlyBelowIt) {
    gem->size = {80, 296};
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(5), (std::vector<int>{298, 300, 302, 302, 302}));
    EXPECT_TRUE(enlarge->afterPressed);
    press(*enlarge, false);
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{302}));
    press(*enlarge, false);

    press(*shrink, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{300}));
    press(*shrink, false);
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{300})) << "300 is not below the limit";
    press(*enlarge, false);
    press(*shrink, true);
    heightsOver(1);
    press(*shrink, false);
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{300}));
}

TEST_F(GemButtons, ReleasingStopsTheChangeFromTheNextFrameOn) {
    gem->size = {80, 100};
    press(*enlarge, true);
    EXPECT_EQ(heightsOver(2), (std::vector<int>{102, 104}));
    press(*enlarge, false);
    EXPECT_EQ(heightsOver(2), (std::vector<int>{104, 104}));

    press(*left, true);
    frame();
    press(*left, false);
    frame();
    EXPECT_FLOAT_EQ(gem->object().localRotation(), 8);
}

TEST_F(GemButtons, RotationTurnsEightDegreesAFrameAndAFullTurnLeavesZero) {
    eng::Object& g = gem->object();
    press(*left, true);
    // 44 steps of 8 degrees make 352. The 45th would make 360, which has to come out as 0, so that
    // the angle does not add up over many turns.
    for (int k = 0; k < 44; ++k) frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 352);
    frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 0) << "45 steps make one turn";
    frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 8) << "and it keeps turning while held";
    press(*left, false);

    g.setLocalRotation(0);
    press(*right, true);
    for (int k = 0; k < 44; ++k) frame();
    EXPECT_FLOAT_EQ(g.localRotation(), -352);
    frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 0);
    EXPECT_FALSE(right->afterPressed);
}

// Eight taps of grow, each a press and a release a frame later, then as many of shrink.
TEST_F(GemButtons, GrowingAndShrinkingKeepTheGemsProportions) {
    struct Case {
        const char* what;
        int pictureW, pictureH;
        eng::Vec2 start;
    };
    const Case cases[] = {
        {"a square gem", 128, 128, {128, 128}},
        {"a wide gem", 160, 80, {160, 80}},
        {"a tall gem, shown smaller than its picture", 60, 120, {45, 90}},
    };
    for (const Case& c : cases) {
        gem->setTexture(std::make_shared<eng::Texture>(c.pictureW, c.pictureH));
        gem->size = c.start;
        // A tap changes the gem in one frame and rests in the next, so eight taps add 16 units of
        // height. The gem of 45 by 90 grows to about 53 by 106: its width has to follow by the
        // same factor.
        for (int k = 0; k < 8; ++k) {
            press(*enlarge, true);
            frame();
            press(*enlarge, false);
            frame();
        }
        const float grown = gem->size.y / c.start.y;
        EXPECT_FLOAT_EQ(gem->size.y, c.start.y + 16) << c.what;
        EXPECT_NEAR(gem->size.x / c.start.x, grown, 1e-4) << c.what;
        for (int k = 0; k < 8; ++k) {
            press(*shrink, true);
            frame();
            press(*shrink, false);
            frame();
        }
        EXPECT_NEAR(gem->size.x, c.start.x, 1e-3) << c.what << ": back where it started";
        EXPECT_FLOAT_EQ(gem->size.y, c.start.y) << c.what;
    }

    // Held for ten seconds past the limit: the gem stops there and stays round.
    gem->setTexture(std::make_shared<eng::Texture>(128, 128));
    gem->size = {128, 128};
    press(*enlarge, true);
    // From 128 it takes 87 steps of 2 to reach 302; the other 513 frames of the hold must leave
    // both sides alone.
    for (int k = 0; k < 600; ++k) frame();
    EXPECT_EQ(gem->size, eng::Vec2(302, 302));
}

TEST_F(GemButtons, WithNoGemOrAGoneGemAPressDoesNothing) {
    auto pressAll = [&](bool down) {
        for (eng::Component* b : std::vector<eng::Component*>{shrink, enlarge, left, right}) press(*b, down);
    };
    manager->currentlyClickedGem = nullptr;
    pressAll(true);
    frame();
    // Without a gem a press does not even start a change, so nothing is left running for a gem
    // that becomes current later.
    EXPECT_FALSE(shrink->changing || enlarge->changing || left->changing || right->changing);
    EXPECT_TRUE(log.contains("ApplyContration: there is no gem to change"));
    pressAll(false);

    // A gem deleted while its button is held.
    manager->currentlyClickedGem = &gem->object();
    gem->size = {80, 100};
    press(*enlarge, true);
    press(*left, true);
    // The gem goes while two buttons are still held, so the next frames must cope with its
    // absence. The manager's reference then reads as empty, while the raw gem pointer is dead and
    // must not be used again.
    world->destroyNow(gem->object());
    frame();
    frame();
    EXPECT_FALSE(manager->currentlyClickedGem);
}
