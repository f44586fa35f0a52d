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
        seen.push_back({message, audio->count(eng::AudioEvent::Kind::OneShot, "click"),
                        world().services().get<GameNavigationController>()->NavigationStackPeek()});
    }
    void EnablePigmaraScript() { note("EnablePigmaraScript"); }
    void ResetFinger() { note("ResetFinger"); }
    static void registerHandlers(eng::Handlers<Witness>& h) {
        h.on("EnablePigmaraScript", &Witness::EnablePigmaraScript);
        h.on("ResetFinger", &Witness::ResetFinger);
    }
};

}  // namespace

class ResetQuestion : public FingerScene {
  protected:
    void SetUp() override {
        FingerScene::SetUp();
        openFinger();
        witness = world->create("Witness").addComponent<Witness>();
        witness->audio = &audio;
        // She has painted with a shade before: the answers let her paint again.
        screen->ColorShadesItemClicked(screen->colorsShades[4]->findChild("2"));
        place("Gem1");
        place("Gem2");
        screen->TableItemListner("3");
        screen->OnItemClicked("Pattren1", "Pattrens");
        // Painting is off on the pattern tab; the reset button leaves it off.
        ASSERT_TRUE(screen->call("OnResetFingerClicked"));
    }

    Witness* witness = nullptr;
};

TEST_F(ResetQuestion, IsAskedOverTheFingerWithPaintingOff) {
    EXPECT_EQ(nav->NavigationStackPeek(), GameState::FingerResetPopup);
    EXPECT_TRUE(popup->object().activeInHierarchy());
    EXPECT_TRUE(screen->object().activeInHierarchy());
    EXPECT_FALSE(painting());
}

TEST_F(ResetQuestion, NoLetsTheFingerPaintAgainAndKeepsTheNail) {
    ASSERT_TRUE(popup->call("OnNoButtonClicked"));
    EXPECT_TRUE(painting()) << "even though painting was off before the question";
    EXPECT_EQ(nav->NavigationStackPeek(), GameState::HandDecorationPanel);
    EXPECT_FALSE(popup->object().activeSelf());
    EXPECT_EQ(audio.count(eng::AudioEvent::Kind::OneShot, "click"), 1);
    ASSERT_EQ(witness->seen.size(), 1u);
    EXPECT_EQ(witness->seen[0].clicks, 0);
    EXPECT_EQ(witness->seen[0].top, GameState::FingerResetPopup);
    frames(2);
    EXPECT_EQ(container->childCount(), 2);
    EXPECT_EQ(screen->Pattren->texture(), texture("Pattrens/Pattren1"));
}

TEST_F(ResetQuestion, YesPaintsAgainClicksClosesAndOnlyThenResetsTheNail) {
    ASSERT_TRUE(popup->call("OnYesButtonClicked"));
    ASSERT_EQ(witness->seen.size(), 2u);
    EXPECT_EQ(witness->seen[0].message, "EnablePigmaraScript");
    EXPECT_EQ(witness->seen[0].clicks, 0);
    EXPECT_EQ(witness->seen[0].top, GameState::FingerResetPopup);
    EXPECT_EQ(witness->seen[1].message, "ResetFinger");
    EXPECT_EQ(witness->seen[1].clicks, 1);
    EXPECT_EQ(witness->seen[1].top, GameState::HandDecorationPanel);

    EXPECT_TRUE(painting());
    EXPECT_FALSE(screen->Pattren->texture());
    frames(1);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_EQ(engine->texWidth, texture("NailShapes/NailShape1")->width());
}

TEST_F(ResetQuestion, TheBackKeyAnswersNoSoTheFingerPaintsAgain) {
    world->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
    frames(1);
    EXPECT_EQ(nav->NavigationStackPeek(), GameState::HandDecorationPanel);
    EXPECT_TRUE(painting());
    EXPECT_EQ(container->childCount(), 2);
}
