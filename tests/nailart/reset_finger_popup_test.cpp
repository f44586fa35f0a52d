/*
 * Raises the question asked before a finger is reset and checks what follows from answering no,
 * yes or the back key. The fixture opens a finger, decorates it and brings up the popup, so the
 * tests begin with the question on top of the navigation stack and painting off. A listener in the
 * same world records the click count and the top state whenever one of the two broadcasts reaches
 * it. Those records let the tests check the order of steps inside an answer, which the end state
 * alone would hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/finger_fixture.hpp"

using namespace varnique;

namespace {

// Notes, at each broadcast of the reset question, how far the question had got.
class Witness : public eng::ComponentOf<Witness> {
  public:
    struct Seen {
        std::string message;
        int clicks;
        GameState top;
    };
    std::vector<Seen> seen;
    eng::NullAudioDevice* audio = nullptr;
    void note(const std::string& message) {
        // Both values are read while the broadcast is being handled, so they show the state in the
        // middle of the answer, not after it.
        seen.push_back({message, audio->count(eng::AudioEvent::Kind::OneShot, "click"),
                        world().services().get<GameNavigationController>()->navigationStackPeek()});
    }
    void enablePigmaraScript() { note("EnablePigmaraScript"); }
    void resetFinger() { note("ResetFinger"); }
    static void registerHandlers(eng::Handlers<Witness>& h) {
        h.on("EnablePigmaraScript", &Witness::enablePigmaraScript);
        h.on("ResetFinger", &Witness::resetFinger);
    }
};

}  // namespace

class ResetQuestion : public FingerScene {
  protected:
    void SetUp() override {
        FingerScene::SetUp();
        openFinger();
        witness_ = world_->create("Witness").addComponent<Witness>();
        // Must be set before the first broadcast, because note() uses the pointer without a null
        // check.
        witness_->audio = &audio_;
        // She has painted with a shade before: the answers let her paint again.
        screen_->colorShadesItemClicked(screen_->colorsShades[4]->findChild("2"));
        place("Gem1");
        place("Gem2");
        screen_->tableItemListner("3");
        screen_->onItemClicked("Pattren1", "Pattrens");
        // Painting is off on the pattern tab; the reset button leaves it off.
        ASSERT_TRUE(screen_->call("OnResetFingerClicked"));
    }

    Witness* witness_ = nullptr;
};

TEST_F(ResetQuestion, IsAskedOverTheFingerWithPaintingOff) {
    EXPECT_EQ(nav_->navigationStackPeek(), GameState::FingerResetPopup);
    EXPECT_TRUE(popup_->object().activeInHierarchy());
    EXPECT_TRUE(screen_->object().activeInHierarchy());
    EXPECT_FALSE(painting());
}

TEST_F(ResetQuestion, NoLetsTheFingerPaintAgainAndKeepsTheNail) {
    ASSERT_TRUE(popup_->call("OnNoButtonClicked"));
    EXPECT_TRUE(painting()) << "even though painting was off before the question";
    EXPECT_EQ(nav_->navigationStackPeek(), GameState::HandDecorationPanel);
    EXPECT_FALSE(popup_->object().activeSelf());
    EXPECT_EQ(audio_.count(eng::AudioEvent::Kind::OneShot, "click"), 1);
    ASSERT_EQ(witness_->seen.size(), 1u);
    // One click has sounded by now but none had at the broadcast, so painting is enabled before
    // the click and before the popup closes.
    EXPECT_EQ(witness_->seen[0].clicks, 0);
    EXPECT_EQ(witness_->seen[0].top, GameState::FingerResetPopup);
    // Runs past the single frame after which the yes answer has emptied the container, so a late
    // removal of the two gems would show here.
    frames(2);
    EXPECT_EQ(container_->childCount(), 2);
    EXPECT_EQ(screen_->pattren->texture(), texture("Pattrens/Pattren1"));
}

TEST_F(ResetQuestion, YesPaintsAgainClicksClosesAndOnlyThenResetsTheNail) {
    ASSERT_TRUE(popup_->call("OnYesButtonClicked"));
    ASSERT_EQ(witness_->seen.size(), 2u);
    EXPECT_EQ(witness_->seen[0].message, "EnablePigmaraScript");
    EXPECT_EQ(witness_->seen[0].clicks, 0);
    EXPECT_EQ(witness_->seen[0].top, GameState::FingerResetPopup);
    EXPECT_EQ(witness_->seen[1].message, "ResetFinger");
    EXPECT_EQ(witness_->seen[1].clicks, 1);
    EXPECT_EQ(witness_->seen[1].top, GameState::HandDecorationPanel);

    EXPECT_TRUE(painting());
    EXPECT_FALSE(screen_->pattren->texture());
    // The pattern is gone at once, but the gems are counted only after a frame has run.
    frames(1);
    EXPECT_EQ(container_->childCount(), 0);
    EXPECT_EQ(engine_->texWidth(), texture("NailShapes/NailShape1")->width());
}

TEST_F(ResetQuestion, TheBackKeyAnswersNoSoTheFingerPaintsAgain) {
    // The key is only queued here; the next frame delivers it.
    world_->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
    frames(1);
    EXPECT_EQ(nav_->navigationStackPeek(), GameState::HandDecorationPanel);
    EXPECT_TRUE(painting());
    EXPECT_EQ(container_->childCount(), 2);
}
