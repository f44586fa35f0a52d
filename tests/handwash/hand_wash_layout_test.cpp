/*
 * Plays the hand washing screen inside the real main scene, without a window, by stepping the
 * world in fixed frames and poking at its objects by path. A test opens the screen for a
 * character, taps a tool on the table, holds it over the hand for some seconds and then reads the
 * layers' alphas, the washing step and the navigation stack. The world must be given its settings,
 * resources and audio before the scene is loaded, and the character is chosen before the screen is
 * pushed. Time passes only through the frame helpers, so the waits do not depend on the machine's
 * speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/hint.hpp"
#include "game/core/sound_manager.hpp"
#include "game/scene/main_scene.hpp"
#include "game/screens/handwash/apply_washing_material.hpp"

using namespace varnique;

namespace {

// The game's own scene, with the wash screen pushed for the chosen character; the settings stay
// in memory and sound goes to a null device.
class WashScreen : public ::testing::Test {
  protected:
    // The world is given addresses of the fixture's own members, and gets them before the scene
    // loads so that the scene's objects can find them from the start.
    void SetUp() override {
        world_ = std::make_unique<eng::World>();
        world_->setSettings(&settings_);
        world_->setResources(&resources_);
        world_->setService<eng::AudioDevice>(&audio_);
        eng::ui::installToolkit(*world_);
        registerScenes(*world_);
        world_->scenes().load(kMainScene);
        frames(2);
    }
    // Ends the world while the settings, resources and audio device it points to are still alive.
    void TearDown() override { world_.reset(); }

    // The character goes first: the screen takes its hand and layer pictures from that choice when
    // it comes up.
    void open(const std::string& character) {
        world_->services().get<GameManager>()->chooseCharacter(character);
        world_->services().get<GameNavigationController>()->pushPanel(GameState::HandWashPanel);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
    }
    // Rounds to the nearest whole frame: 3.8 seconds is 228 frames, 0.5 is 30.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    eng::Object* find(const std::string& path) {
        return world_->findByPath("Main Camera/HandWashPanel/" + path);
    }
    template <class T>
    T* component(const std::string& path) {
        // A missing object and a missing component both give null, so callers that expect one
        // assert on the result.
        eng::Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Goes through the whole of a tap, down, up and click, on a slot counted from 0. The assertion
    // leaves only this helper when the button is missing; the test itself goes on, marked as
    // failed.
    void tapTable(int slot, const std::string& tool) {
        auto* b = component<eng::ui::Button>("Stage/Table/" + std::to_string(slot) + "/" + tool);
        ASSERT_TRUE(b) << tool;
        b->press(true);
        b->press(false);
        b->click();
    }
    // The finger holds the tool, as the touch dispatch tells every component of the pressed object.
    void hold(eng::Object& tool, bool down) {
        world_->messages().send(tool, "OnPress", {down}, eng::Receiver::Optional);
    }
    // Foam lies on the hand, so its position serves as the spot where a tool washes.
    void onTheHand(eng::Object& tool) { tool.setWorldPosition(find("Stage/Hand/Foam")->worldPosition()); }
    // Counts the tools finished so far: 0 before the soap is done, 4 after the cream.
    int sequence() { return world_->services().get<GameManager>()->washingStep(); }
    // What reaches the screen is the widget's alpha times its colour's alpha, whereas alpha()
    // below reads the first factor alone. The two differ when a layer fades through its colour.
    // The path must exist, as the widget is not checked for null.
    float drawnAlpha(const std::string& path) {
        auto* w = component<eng::ui::TextureWidget>(path);
        return std::clamp(w->alpha * w->color.a, 0.0f, 1.0f);
    }
    float alpha(const std::string& layer) {
        return component<eng::ui::TextureWidget>("Stage/Hand/" + layer)->alpha;
    }

    eng::Settings settings_;
    eng::Resources resources_{VARNIQUE_TEST_RES_DIR};
    eng::NullAudioDevice audio_;
    eng::Log::Capture log_;
    std::unique_ptr<eng::World> world_;
};

TEST_F(WashScreen, TheHandAndItsLayersAreTheChosenCharacters) {
    open("4");
    EXPECT_EQ(component<eng::ui::TextureWidget>("Stage/Hand/HandPicture")->texture(),
              resources_.loadTexture("SkinShades/4"));
    // The cream layer counts the washing; its coat shows the cream.
    struct Shown {
        const char* object;
        const char* picture;
    };
    for (Shown s : {Shown{"Dirt", "Dirt4"}, Shown{"Foam", "Foam4"}, Shown{"WaterDrops", "WaterDrops4"},
                    Shown{"Cream/Coat", "Cream4"}})
        EXPECT_EQ(component<eng::ui::TextureWidget>(std::string("Stage/Hand/") + s.object)->texture(),
                  resources_.loadTexture(std::string("HandWash/") + s.picture))
            << s.object;
    EXPECT_EQ(alpha("Dirt"), 1);
    EXPECT_EQ(alpha("Foam"), 0);
    for (int i = 0; i < 4; ++i) {
        // The ring is found by its place, the fourth child of the slot, so adding or reordering
        // children before it in the slot breaks this lookup.
        auto* ring =
            find("Stage/Table/" + std::to_string(i))->child(3)->getComponent<eng::ui::TextureWidget>();
        EXPECT_EQ(ring->fillAmount(), 1) << i;
    }
}

TEST_F(WashScreen, FourToolsHeldOnTheHandLeadOnToTheDecoration) {
    open("2");
    const char* names[] = {"soap", "shower", "towel", "cream"};
    SoundManager* sound = world_->services().get<SoundManager>();
    ASSERT_TRUE(sound);
    for (int i = 0; i < 4; ++i) {
        // Checked before each tool, so the way onward must stay hidden until the fourth one is
        // done.
        EXPECT_FALSE(find("BottomRight/NextButton")->activeSelf());
        tapTable(i, names[i]);
        eng::Object* tool = find(std::string("Stage/") + names[i] + "OnScreen/" + names[i]);
        ASSERT_TRUE(tool && tool->activeInHierarchy()) << names[i];

        hold(*tool, true);
        // The loop starts with the press itself, while the tool is still away from the hand.
        EXPECT_TRUE(sound->inGameLoopAudioSource->isPlaying()) << names[i];
        if (i == 1) {
            EXPECT_TRUE(component<eng::fx::Emitter>("Stage/showerOnScreen/shower/Water")->emitting());
        }
        onTheHand(*tool);
        // Brackets the time a tool needs: after 228 frames on the hand the step must still be
        // open, and 30 frames later, at 4.3 seconds, it must be closed.
        seconds(3.8f);
        EXPECT_EQ(sequence(), i) << names[i] << " finished too soon";
        eng::Object* done = find("Stage/Table/" + std::to_string(i) + "/Done");
        ASSERT_TRUE(done);
        EXPECT_FALSE(done->activeSelf());
        seconds(0.5f);
        EXPECT_EQ(sequence(), i + 1) << names[i];
        EXPECT_FALSE(tool->activeInHierarchy());
        // Each step done is cheered on its slot: a tick, sparkles and a happy sound; the last one,
        // the whole wash, with confetti over the hand.
        EXPECT_TRUE(done->activeInHierarchy()) << names[i];
        auto* cheer = done->getComponent<eng::SoundSource>();
        EXPECT_TRUE(cheer->isPlaying());
        EXPECT_EQ(cheer->clip(), eng::loadClip(*world_, i == 3 ? "Sounds/wash_done" : "Sounds/step_done"));
        EXPECT_GT(done->findChild("Sparkles")->getComponent<eng::fx::Emitter>()->aliveCount(), 10);
        EXPECT_EQ(done->findChild("Confetti0") != nullptr, i == 3);
        // The finger is still down at this point, so the loop has to be stopped by the end of the
        // step and not by the release that follows.
        EXPECT_FALSE(sound->inGameLoopAudioSource->isPlaying());
        hold(*tool, false);
    }
    // Washed: dirt, foam, drops and cream are all gone from what is drawn, the cream rubbed in
    // although its layer's count stops at half.
    frames(1);
    for (const char* layer : {"Dirt", "Foam", "WaterDrops", "Cream/Coat"})
        EXPECT_LT(drawnAlpha("Stage/Hand/" + std::string(layer)), 0.002f) << layer;
    // The layer itself keeps its count of half; only its child Coat, checked above, has faded from
    // the picture.
    EXPECT_NEAR(alpha("Cream"), 0.5f, 0.01f);
    eng::Object* next = find("BottomRight/NextButton");
    ASSERT_TRUE(next->activeInHierarchy());
    EXPECT_TRUE(next->getComponent<eng::ui::TweenScale>()->enabled());
    auto* b = next->getComponent<eng::ui::Button>();
    b->press(true);
    b->press(false);
    b->click();
    EXPECT_EQ(world_->services().get<GameNavigationController>()->navigationStackPeek(),
              GameState::HandDecorationPanel);
    // A message sent to an object that does not handle it would have left this text in the log
    // during the wash.
    EXPECT_FALSE(log_.contains("has no receiver"));
}

// Let go anywhere, the tool keeps its hint beside it, the way to the hand shown from where it is.
TEST_F(WashScreen, TheHintGoesWithTheToolWhereverSheLeftIt) {
    open("1");
    tapTable(0, "soap");
    eng::Object* soap = find("Stage/soapOnScreen/soap");
    eng::Object* hint = nullptr;
    world_->forEachLive([&](eng::Object& o) {
        if (o.name() == "Hint" && o.getComponent<Hint>()) hint = &o;
        // Returning true keeps the walk going; once a hint is found the answer turns false and
        // ends it.
        return !hint;
    });
    ASSERT_TRUE(hint);
    frames(2);
    // Measured in the plane only, since a difference in depth does not move the hint away on
    // screen.
    auto apart = [&] {
        const eng::Vec3 h = hint->worldPosition(), t = soap->worldPosition();
        return std::hypot(h.x - t.x, h.y - t.y);
    };
    const float beside = apart();
    EXPECT_LT(beside, 320);
    EXPECT_TRUE(hint->getComponent<eng::ui::Widget>()->visible);
    hold(*soap, true);
    soap->setWorldPosition({-500, 200, 0});
    hold(*soap, false);
    // Gives the hint 30 frames to catch up with the tool before the same limit of 320 is applied
    // again.
    seconds(0.5f);
    EXPECT_LT(apart(), 320) << "the hint stayed where the tool was first";
}

TEST_F(WashScreen, AToolWaitingBesideTheHandOrLetGoDoesNotWash) {
    open("1");
    tapTable(0, "soap");
    eng::Object* soap = find("Stage/soapOnScreen/soap");
    hold(*soap, true);
    // Longer than the 4.3 seconds that finish a step on the hand, so only the tool's position can
    // be what keeps the foam away.
    seconds(5);
    EXPECT_EQ(alpha("Foam"), 0);

    onTheHand(*soap);
    // No frame runs between moving the soap onto the hand and letting go, so the world never sees
    // it both held and in place; this half tests the hand without the hold.
    hold(*soap, false);
    seconds(5);
    EXPECT_EQ(alpha("Foam"), 0);
    EXPECT_EQ(sequence(), 0);
    EXPECT_TRUE(soap->activeInHierarchy());
}

TEST_F(WashScreen, AToolPushedPastAnEdgeStaysWithinReach) {
    open("3");
    tapTable(0, "soap");
    eng::Object* soap = find("Stage/soapOnScreen/soap");
    ASSERT_TRUE(soap->activeInHierarchy());
    // One target beyond the side, one beyond a corner and one beyond the bottom, so both axes are
    // limited alone and together.
    for (eng::Vec2 far : {eng::Vec2{5000, 0}, eng::Vec2{-5000, 4000}, eng::Vec2{0, -900}}) {
        soap->setWorldPosition({far.x, far.y, 0});
        frames(1);
        eng::Vec3 p = soap->worldPosition();
        // With the margin taken off, x must end within 860 and y within 440 of the centre after a
        // single frame; a y of -900, for example, has to come back to -440 or nearer.
        EXPECT_LE(std::abs(p.x), 960 - 100) << far.x;
        EXPECT_LE(std::abs(p.y), 540 - 100) << far.y;
    }
}

// One way of leaving: the settings button pressed, the answer given, and the panel that must be on
// top afterwards. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores.
struct LeaveCase {
    const char* name;
    const char* button;
    const char* answer;  // "yes", "no" or "back"
    GameState to;
};

// WithParamInterface adds just the parameter: WashScreen is already a Test, and TestWithParam
// would bring in a second Test base.
class LeavingTheWash : public WashScreen, public ::testing::WithParamInterface<LeaveCase> {};

// Home and retry from the settings row, in the middle of the wash: a picture question first; the
// cross and the back key leave her wash as it was, the tick goes.
TEST_P(LeavingTheWash, AsksBeforeTheDirtComesBack) {
    const LeaveCase& c = GetParam();
    auto* nav = world_->services().get<GameNavigationController>();
    // The stack is filled as in play, so that going home has a main menu below the wash to return
    // to.
    nav->pushPanel(GameState::MainMenu);  // the way she came
    nav->pushPanel(GameState::SelectionScene);
    open("2");
    tapTable(0, "soap");
    eng::Object* soap = find("Stage/soapOnScreen/soap");
    hold(*soap, true);
    onTheHand(*soap);
    // Enough to finish the soap, so there is one step of progress to lose or to keep.
    seconds(4.3f);
    hold(*soap, false);
    ASSERT_EQ(sequence(), 1);

    auto* leave = component<eng::ui::Button>(std::string("SettingMenu/") + c.button);
    ASSERT_TRUE(leave);
    leave->click();
    frames(1);
    ASSERT_EQ(nav->navigationStackPeek(), GameState::LeaveRoundPopup);
    eng::Object* question = world_->findByPath("Main Camera/LeaveRoundPopup/Dialog");
    ASSERT_TRUE(question);
    // Both buttons open the same popup; the icon shown is what tells the two questions apart.
    EXPECT_EQ(question->findChild("HomeIcon")->activeSelf(), std::string(c.button) == "HomeButton");
    EXPECT_EQ(question->findChild("RetryIcon")->activeSelf(), std::string(c.button) == "RetryButton");
    // The back key goes in as an input event and is handled only when a frame runs, while the two
    // buttons are clicked directly; the frames after this serve both.
    if (std::string(c.answer) == "back")
        world_->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
    else
        question->findChild(std::string(c.answer) == "yes" ? "YesButton" : "NoButton")
            ->getComponent<eng::ui::Button>()
            ->click();
    frames(2);
    EXPECT_EQ(nav->navigationStackPeek(), c.to);
    // Going home leaves the wash, so there are no layers or tools left to compare.
    if (c.to != GameState::HandWashPanel) return;
    // Still on the wash screen, "yes" can only mean a retry: step 0, full dirt, the soap ready and
    // the shower locked. Any other answer keeps step 1, with the soap used up and the shower next.
    const bool fresh = std::string(c.answer) == "yes";
    EXPECT_EQ(sequence(), fresh ? 0 : 1);
    EXPECT_EQ(alpha("Dirt") == 1, fresh);
    EXPECT_EQ(component<eng::ui::Button>("Stage/Table/0/soap")->interactable(), fresh);
    EXPECT_EQ(component<eng::ui::Button>("Stage/Table/1/shower")->interactable(), !fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LeavingTheWash,
    ::testing::Values(LeaveCase{"RetryYes", "RetryButton", "yes", GameState::HandWashPanel},
                      LeaveCase{"RetryNo", "RetryButton", "no", GameState::HandWashPanel},
                      LeaveCase{"RetryBack", "RetryButton", "back", GameState::HandWashPanel},
                      LeaveCase{"HomeYes", "HomeButton", "yes", GameState::MainMenu},
                      LeaveCase{"HomeNo", "HomeButton", "no", GameState::HandWashPanel}),
    [](const auto& info) { return std::string(info.param.name); });

// Before she has taken a tool there is nothing to lose: retry starts again at once.
TEST_F(WashScreen, RetryBeforeAnyToolStartsAgainAtOnce) {
    open("2");
    component<eng::ui::Button>("SettingMenu/RetryButton")->click();
    frames(2);
    // Had the question been asked, LeaveRoundPopup would be on top of the stack here.
    EXPECT_EQ(world_->services().get<GameNavigationController>()->navigationStackPeek(),
              GameState::HandWashPanel);
    EXPECT_TRUE(component<eng::ui::Button>("Stage/Table/0/soap")->interactable());
}

}  // namespace
