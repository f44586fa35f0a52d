/*
 * Drives the four gem buttons through whole frames and checks what they do to the size and turn of
 * the gem the manager holds as current. A press or release only sets a button's state; the gem
 * changes when a frame runs, so the tests alternate the two and read the gem afterwards. Height
 * moves by 2 a frame and rotation by 8 degrees. All buttons act on the same gem, so a step by one
 * size button can re-arm the other after it has stopped at its limit.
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
        world_ = std::make_unique<eng::World>();
        manager_ = world_->create("GameManager").addComponent<GameManager>();
        eng::Object& g = world_->create("Gem");
        gem_ = g.addComponent<TextureWidget>();
        manager_->setCurrentGem(&g);
        eng::Object& bar = world_->create("GemControls");
        shrink_ = button(bar, gem_buttons::kApplyContration);
        enlarge_ = button(bar, gem_buttons::kApplyExpand);
        left_ = button(bar, gem_buttons::kApplyLeftRotation);
        right_ = button(bar, gem_buttons::kApplyRightRotation);
    }
    GemAdjustment* button(eng::Object& bar, const GemAdjustSetting& setting) {
        // The setting is assigned only after the component is attached, so no press may come
        // before this function returns.
        auto* b = world_->create(setting.name, &bar).addComponent<GemAdjustment>();
        b->setting = setting;
        return b;
    }
    void TearDown() override { world_.reset(); }

    // As the toolkit reports a press or a release: by the operation's name.
    void press(eng::Component& button, bool down) { ASSERT_TRUE(button.call("OnPress", {down})); }
    void frame() { world_->frame(1.0f / 60); }
    // Records the height after each frame, so the first entry already holds one step. The cast
    // loses nothing here: the tests start from whole heights and move by 2.
    std::vector<int> heightsOver(int frames) {
        std::vector<int> out;
        for (int k = 0; k < frames; ++k) {
            frame();
            out.push_back(int(gem_->size.y));
        }
        return out;
    }

    // Declared before the world, so it is built first and destroyed last, and lines logged while
    // the world is built or torn down still find the capture in place.
    eng::Log::Capture log_;
    std::unique_ptr<eng::World> world_;
    GameManager* manager_ = nullptr;
    TextureWidget* gem_ = nullptr;
    GemAdjustment* shrink_ = nullptr;
    GemAdjustment* enlarge_ = nullptr;
    GemAdjustment* left_ = nullptr;
    GemAdjustment* right_ = nullptr;
};

// A step is taken from any height down to 50 itself, so 54 goes 52, 50, 48 and halts. The button
// then counts as spent, and a new press moves nothing until the height is strictly above 50.
TEST_F(GemButtons, ShrinkingStopsOneStepBelowFiftyAndStaysStoppedUntilTheGemGrowsPastIt) {
    gem_->size = {80, 54};
    press(*shrink_, true);
    EXPECT_EQ(heightsOver(5), (std::vector<int>{52, 50, 48, 48, 48}));
    EXPECT_TRUE(shrink_->afterPressed());
    EXPECT_FALSE(shrink_->changing());

    // Letting go and pressing again at 48 must not win another step, or repeated taps would shrink
    // the gem past its limit.
    press(*shrink_, false);
    press(*shrink_, true);
    EXPECT_EQ(heightsOver(2), (std::vector<int>{48, 48}));
    press(*shrink_, false);

    // Exactly 50 is not above the limit; 52 is.
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{50}));
    press(*enlarge_, false);
    press(*shrink_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{50}));
    press(*shrink_, false);
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{52}));
    press(*enlarge_, false);
    press(*shrink_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{50}));
}

// The mirror of shrinking: a step is taken up to 300 itself, so 296 goes 298, 300, 302 and halts.
// Re-arming needs a height strictly under 300.
TEST_F(GemButtons, EnlargingStopsOneStepAboveThreeHundredAndReArmsOnlyBelowIt) {
    gem_->size = {80, 296};
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(5), (std::vector<int>{298, 300, 302, 302, 302}));
    EXPECT_TRUE(enlarge_->afterPressed());
    press(*enlarge_, false);
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{302}));
    press(*enlarge_, false);

    press(*shrink_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{300}));
    press(*shrink_, false);
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{300})) << "300 is not below the limit";
    press(*enlarge_, false);
    press(*shrink_, true);
    // Takes the gem from 300 to 298, the first height under the limit, so the next press may grow
    // it to 300 again.
    heightsOver(1);
    press(*shrink_, false);
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(1), (std::vector<int>{300}));
}

TEST_F(GemButtons, ReleasingStopsTheChangeFromTheNextFrameOn) {
    gem_->size = {80, 100};
    press(*enlarge_, true);
    EXPECT_EQ(heightsOver(2), (std::vector<int>{102, 104}));
    press(*enlarge_, false);
    EXPECT_EQ(heightsOver(2), (std::vector<int>{104, 104}));

    press(*left_, true);
    frame();
    press(*left_, false);
    // This frame runs after the release and must add nothing: one step of 8, not 16.
    frame();
    EXPECT_FLOAT_EQ(gem_->object().localRotation(), 8);
}

// 44 steps of 8 give 352, and the 45th would make 360, which must read as 0. Turning right runs
// the same way through negative angles, from -352 to 0.
TEST_F(GemButtons, RotationTurnsEightDegreesAFrameAndAFullTurnLeavesZero) {
    eng::Object& g = gem_->object();
    press(*left_, true);
    for (int k = 0; k < 44; ++k) frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 352);
    frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 0) << "45 steps make one turn";
    frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 8) << "and it keeps turning while held";
    press(*left_, false);

    g.setLocalRotation(0);
    press(*right_, true);
    for (int k = 0; k < 44; ++k) frame();
    EXPECT_FLOAT_EQ(g.localRotation(), -352);
    frame();
    EXPECT_FLOAT_EQ(g.localRotation(), 0);
    EXPECT_FALSE(right_->afterPressed());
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
        gem_->setTexture(std::make_shared<eng::Texture>(c.pictureW, c.pictureH));
        gem_->size = c.start;
        // The frame after each release adds nothing, so a tap is worth one step and eight taps add
        // 16 to the height. The 160 by 80 gem ends at 192 by 96, a factor of 1.2 on both sides.
        for (int k = 0; k < 8; ++k) {
            press(*enlarge_, true);
            frame();
            press(*enlarge_, false);
            frame();
        }
        const float grown = gem_->size.y / c.start.y;
        EXPECT_FLOAT_EQ(gem_->size.y, c.start.y + 16) << c.what;
        EXPECT_NEAR(gem_->size.x / c.start.x, grown, 1e-4) << c.what;
        for (int k = 0; k < 8; ++k) {
            press(*shrink_, true);
            frame();
            press(*shrink_, false);
            frame();
        }
        EXPECT_NEAR(gem_->size.x, c.start.x, 1e-3) << c.what << ": back where it started";
        EXPECT_FLOAT_EQ(gem_->size.y, c.start.y) << c.what;
    }

    // Held for ten seconds past the limit: the gem stops there and stays round.
    gem_->setTexture(std::make_shared<eng::Texture>(128, 128));
    gem_->size = {128, 128};
    press(*enlarge_, true);
    // From 128 to 302 takes 87 steps of 2; the other 513 frames must change nothing.
    for (int k = 0; k < 600; ++k) frame();
    EXPECT_EQ(gem_->size, eng::Vec2(302, 302));
}

TEST_F(GemButtons, WithNoGemOrAGoneGemAPressDoesNothing) {
    auto pressAll = [&](bool down) {
        for (eng::Component* b : std::vector<eng::Component*>{shrink_, enlarge_, left_, right_})
            press(*b, down);
    };
    manager_->setCurrentGem(nullptr);
    pressAll(true);
    frame();
    EXPECT_FALSE(shrink_->changing() || enlarge_->changing() || left_->changing() || right_->changing());
    EXPECT_TRUE(log_.contains("ApplyContration: there is no gem to change"));
    // The buttons are let go before a gem returns, so the presses below start from a released
    // state.
    pressAll(false);

    // A gem deleted while its button is held.
    manager_->setCurrentGem(&gem_->object());
    gem_->size = {80, 100};
    press(*enlarge_, true);
    press(*left_, true);
    // The gem goes while two buttons are in the middle of changing it. The next frames must cope
    // with its absence, and the manager must then report no current gem.
    world_->destroyNow(gem_->object());
    frame();
    frame();
    EXPECT_FALSE(manager_->currentGem());
}
