/*
 * Plays the moment after the hand is finished and checks it over time: the figure pops in and
 * hops, confetti flies, a sound plays, and the photo buttons come once PhotoReward::kButtonsAfter
 * has passed. The Cheer fixture picks a character, pushes the panels and clicks the finish button;
 * its tests then step the world and read objects by their path in the scene. CheerAt repeats the
 * layout checks at several screen shapes. The last test needs no world, because it samples the
 * static PhotoReward::poseAt directly.
 */
#include "game/screens/decoration/photo_reward.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/resources.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

namespace {

// Paths into the scene's object tree. The tests look objects up by them, so moving or renaming one
// in the scene means changing it here too.
const std::string kReward = "HandDecorationPanel/PhotoPanel/Stage/Reward";
const std::string kPortrait = "HandDecorationPanel/PhotoPanel/FigureRoom/CheeringFigure";
const std::string kCharacter = "3";
const std::string kButtons = "HandDecorationPanel/PhotoPanel/FinalButtons";

// The finished hand of the game's own scene, for character 3.
class Cheer : public MenuRun {
  protected:
    // The base set-up goes first, since openHand() already needs the world it makes.
    void SetUp() override {
        MenuRun::SetUp();
        agree();
        openHand(kCharacter);
    }
    // The character is chosen before the panels are pushed, so it is already set when the hand's
    // panel opens. The portrait check expects that character's figure.
    void openHand(const std::string& character) {
        world_->services().get<GameManager>()->chooseCharacter(character);
        nav().pushPanel(GameState::SelectionScene);
        nav().pushPanel(GameState::HandDecorationPanel);
        frames(2);
    }
    // The flag is written before the click, because the click starts the reward and whatever reads
    // the flag from then on must find it set.
    void finish(bool rated) {
        settings_->setInt("isRateDone", rated ? 1 : 0);
        click("HandDecorationPanel/CompletePanelThings/FinishCorner/NextButton");
    }
    eng::Object& portrait() { return *find(kPortrait); }
    // Adds up the live particles of the reward's direct children. A child without an emitter is
    // skipped, and emitters further down are not counted.
    int confettiInTheAir() {
        int n = 0;
        for (eng::Object* c : find(kReward)->children())
            if (auto* e = c->getComponent<eng::fx::Emitter>()) n += e->aliveCount();
        return n;
    }
    PhotoReward& reward() { return *component<PhotoReward>(kReward); }
};

TEST_F(Cheer, SheCheersWithConfettiAndATaDaBeforeThePhotoButtonsCome) {
    finish(true);
    ASSERT_EQ(top(), GameState::HandDecorationPanel);
    EXPECT_FALSE(shown(kButtons));
    EXPECT_EQ(portrait().getComponent<eng::ui::TextureWidget>()->texture(),
              world_->resources().loadTexture("Characters/Figure" + kCharacter));
    frames(1);
    EXPECT_GT(confettiInTheAir(), 50);
    EXPECT_TRUE(find(kReward)->getComponent<eng::SoundSource>()->isPlaying());
    EXPECT_EQ(find(kReward)->getComponent<eng::SoundSource>()->clip(), eng::loadClip(*world_, "Sounds/tada"));

    // The position one frame in is the base line: half a second later she must be above it.
    const eng::Vec3 rest = portrait().localPosition();
    seconds(0.5f);
    EXPECT_GT(portrait().localPosition().y, rest.y) << "she hops";
    // With 0.5 s already run, this stops about 0.1 s short of the moment the buttons come. The
    // 0.15 s after it ends about 0.05 s past that moment, so the two checks close in on it from
    // both sides.
    seconds(PhotoReward::kButtonsAfter - 0.6f);
    EXPECT_FALSE(shown(kButtons));
    seconds(0.15f);
    EXPECT_TRUE(shown(kButtons));
    EXPECT_EQ(portrait().localScale().x, 1);
    EXPECT_EQ(portrait().localRotation(), 0);
    EXPECT_TRUE(shown(kPortrait)) << "she stays in the picture";

    // Large, on the screen's bottom edge, over the frame's left edge.
    auto onScreen = [](const eng::ui::Widget& w) {
        // Turns a widget's local rectangle into world coordinates: at position 100 with x = -50
        // and scale 2, the left edge is 100 - 100 = 0. Rotation is not taken into account; the
        // figure's was just checked to be 0.
        const eng::Rect r = w.localRect();
        const eng::Vec3 at = w.object().worldPosition();
        const eng::Vec2 s = w.object().worldScale();
        return eng::Rect{at.x + r.x * s.x, at.y + r.y * s.y, r.w * s.x, r.h * s.y};
    };
    const eng::Rect her = onScreen(*portrait().getComponent<eng::ui::TextureWidget>());
    const eng::Rect frame =
        onScreen(*component<eng::ui::Sprite>("HandDecorationPanel/PhotoPanel/Stage/PhotoFrame"));
    // The screen is 1080 units high with y = 0 in the middle, so its bottom edge is -540 and a
    // third of it is 360. At that height her lower edge may be off by 18 units, 5 percent.
    EXPECT_GE(her.h, 1080.0f / 3);
    EXPECT_NEAR(her.y, -540, 0.05f * her.h);
    EXPECT_LT(her.x, frame.x);
    EXPECT_GT(her.x + her.w, frame.x);
}

TEST_F(Cheer, SheCheersAtOnceEvenBeforeSheHasRated) {
    finish(false);
    ASSERT_EQ(top(), GameState::HandDecorationPanel);
    frames(1);
    EXPECT_GT(confettiInTheAir(), 0);
    seconds(PhotoReward::kButtonsAfter + 0.1f);
    EXPECT_TRUE(shown(kButtons));
    // The hand's panel is still on top, so the missing rating has put no other panel over it.
    EXPECT_EQ(top(), GameState::HandDecorationPanel);
}

// Joins the Cheer fixture to a width and height, so each shape runs on a newly set-up scene.
class CheerAt : public Cheer, public ::testing::WithParamInterface<std::pair<int, int>> {};

// At every shape she is a third of the screen's height, and while the buttons wait the fountain of
// confetti fills the band beside the frame (upright, the band under it), off the framed hand.
TEST_P(CheerAt, SheIsAThirdOfTheScreenAndTheFountainFillsTheEmptyBand) {
    // The size changes before the finish click, with two frames between, so the reward starts in
    // the new layout.
    world_->setScreenSize(GetParam().first, GetParam().second);
    frames(2);
    finish(true);
    seconds(0.3f);
    const eng::View view = eng::viewOf(*world_);
    const auto* her = portrait().getComponent<eng::ui::TextureWidget>();
    // Her own scale is left out because the pop animates it; the parent's scale turns her size
    // into screen units. One unit is allowed for rounding.
    EXPECT_GE(her->size.y * portrait().parent()->worldScale().y, view.designSize.y / 3 - 1);
    auto* frame = find("HandDecorationPanel/PhotoPanel/Stage/PhotoFrame");
    // Half the size times the scale is the distance from centre to edge: a frame 400 wide at scale
    // 1.5 reaches 300 to each side.
    const eng::Vec2 half = frame->getComponent<eng::ui::Sprite>()->size * 0.5f;
    const eng::Vec3 centre = frame->worldPosition();
    const eng::Vec2 scale = frame->worldScale();
    int fountains = 0;
    for (eng::Object* c : find(kReward)->children()) {
        // Other children of the reward are passed over. The count after the loop is needed
        // because, with no match at all, the checks inside would never run.
        if (!c->name().starts_with("BandConfetti")) continue;
        ++fountains;
        const eng::Vec3 at = c->worldPosition();
        EXPECT_GT(c->getComponent<eng::fx::Emitter>()->aliveCount(), 0);
        EXPECT_LT(std::abs(at.x), view.designSize.x / 2) << "on the screen";
        EXPECT_GT(at.y, -view.designSize.y / 2);
        if (view.upright)
            EXPECT_LT(at.y, centre.y - half.y * scale.y) << "under the frame";
        else
            EXPECT_GT(at.x, centre.x + half.x * scale.x) << "beside the frame";
    }
    EXPECT_EQ(fountains, 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CheerAt,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{2520, 1080},
                                           std::pair{1080, 1920}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // pair is joined with the letter x, as in 1024x768.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(PhotoRewardPose, PopsHopsAndComesToRest) {
    // Before the start the scale must be exactly 0; at time 0 a tiny rounding error is allowed.
    EXPECT_EQ(PhotoReward::poseAt(-1).scale, 0);
    EXPECT_NEAR(PhotoReward::poseAt(0).scale, 0, 1e-5f);
    float biggest = 0;
    for (float t = 0; t < PhotoReward::kPopTime; t += 0.01f)
        biggest = std::max(biggest, PhotoReward::poseAt(t).scale);
    EXPECT_GT(biggest, 1.02f) << "a pop overshoots";
    EXPECT_LT(biggest, 1.2f);
    float highest = 0;
    for (float t = PhotoReward::kPopTime; t < PhotoReward::kPopTime + PhotoReward::kHopsTime; t += 0.01f) {
        const PhotoReward::Pose p = PhotoReward::poseAt(t);
        EXPECT_GE(p.lift, 0) << t;
        highest = std::max(highest, p.lift);
    }
    EXPECT_GT(highest, 20);
    // At the end the values must be exact, because she stays in the picture and any leftover tilt
    // or lift would stay with her.
    const PhotoReward::Pose rest = PhotoReward::poseAt(PhotoReward::kPopTime + PhotoReward::kHopsTime);
    EXPECT_EQ(rest.scale, 1);
    EXPECT_EQ(rest.lift, 0);
    EXPECT_EQ(rest.tilt, 0);
}

}  // namespace
