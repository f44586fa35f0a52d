#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/widget.hpp"
#include "game/platform/grown_up_gate.hpp"
#include "game/scene/grown_up_gate_layout.hpp"
#include "game/screens/menus/rate_script.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

// The choices that are a grown-up's, with the gate in front of the links as the front doors install it.
class GrownUpChoice : public MenuRun {
  protected:
    void SetUp() override {
        MenuRun::SetUp();
        gate_ = std::make_unique<GrownUpGate>(*world_, links_, shares_, buildGrownUpGate, 3);
        world_->setService<GrownUpGate>(gate_.get());
        world_->setService<BackKeyOverlay>(gate_.get());
        world_->setService<eng::LinkOpener>(gate_.get());
        agree();
    }
    void TearDown() override {
        MenuRun::TearDown();
        gate_.reset();
    }
    void rate() {
        click("MainMenuPanel/BottomLeft/FeedbackButton");
        frames(1);
        ASSERT_EQ(top(), GameState::Rateus);
        click("RateScript/Dialog/RateButton");
        frames(1);
    }
    void back() {
        world_->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
        frames(1);
    }

    eng::RecordingShareSheet shares_;
    std::unique_ptr<GrownUpGate> gate_;
};

TEST_F(GrownUpChoice, TheRatingIsStoredOnlyWhenTheGrownUpOpenedTheStorePage) {
    rate();
    ASSERT_TRUE(gate_->isOpen());
    EXPECT_FALSE(settings_->hasKey("isRateDone"));
    gate_->close();
    frames(1);
    EXPECT_TRUE(links_.opened.empty());
    EXPECT_FALSE(settings_->hasKey("isRateDone")) << "a closed gate stores nothing; the game may ask again";

    rate();
    gate_->answer(gate_->question().answer() == 10 ? 11 : 10);  // a child's guess asks again
    EXPECT_FALSE(settings_->hasKey("isRateDone"));
    gate_->answerCorrectly();
    EXPECT_EQ(links_.opened, std::vector<std::string>{"https://varnique.example/store"});
    EXPECT_EQ(eng::Settings(folder_.string()).getInt("isRateDone"), 1);
}

TEST_F(GrownUpChoice, AStorePageThatDoesNotOpenIsNoRating) {
    struct Refusing : eng::LinkOpener {
        bool open(const std::string&) override { return false; }
    } refusing;
    GrownUpGate refusingGate(*world_, refusing, shares_, buildGrownUpGate, 3);
    world_->setService<eng::LinkOpener>(&refusingGate);
    rate();
    refusingGate.answerCorrectly();
    EXPECT_FALSE(settings_->hasKey("isRateDone"));
    world_->setService<eng::LinkOpener>(gate_.get());
}

TEST_F(GrownUpChoice, TheWithdrawalWaitsForTheGrownUp) {
    openWithdrawal();
    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    ASSERT_TRUE(gate_->isOpen());
    EXPECT_EQ(settings_->getInt("ADS_ENABLED"), 1);
    back();
    EXPECT_FALSE(gate_->isOpen());
    EXPECT_EQ(top(), GameState::GDPRConsentWithdrawalPopup) << "back closed the gate only";
    seconds(1.5f);
    EXPECT_EQ(top(), GameState::GDPRConsentWithdrawalPopup);
    EXPECT_EQ(settings_->getInt("ADS_ENABLED"), 1);

    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    gate_->answerCorrectly();
    EXPECT_EQ(settings_->getInt("ADS_ENABLED"), 0);
    seconds(1.1f);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
}

TEST_F(GrownUpChoice, OnceWithdrawnTheBackKeyGoesToTheConsentScreenToo) {
    openWithdrawal();
    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    gate_->answerCorrectly();
    frames(5);
    back();
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    seconds(1.5f);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
}

TEST_F(GrownUpChoice, MoreGamesLeadsThroughTheGateToTheSetLink) {
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    ASSERT_TRUE(gate_->isOpen());
    EXPECT_TRUE(links_.opened.empty());
    gate_->answerCorrectly();
    EXPECT_EQ(links_.opened, std::vector<std::string>{"https://varnique.example/more-games"});

    // A link that is set is taken; one that is not a plain https link is not.
    settings_->setString("moreGamesLink", "https://games.example.org/varnique");
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    gate_->answerCorrectly();
    settings_->setString("moreGamesLink", "javascript:alert(1)");
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    gate_->answerCorrectly();
    EXPECT_EQ(links_.opened, (std::vector<std::string>{"https://varnique.example/more-games",
                                                       "https://games.example.org/varnique",
                                                       "https://varnique.example/more-games"}));
    EXPECT_TRUE(log_.contains("The setting moreGamesLink is not a well-formed https link"));
}

// A child at the gate: she opens it from the main menu, taps its keys at random until it closes
// (40 taps at most, then the back key), wanders off a while, and opens it again. However she
// paces it, at most one opening in a hundred lets her through.
TEST_F(GrownUpChoice, TappingAtRandomPassesAtMostOneOpeningInAHundred) {
    struct Pace {
        const char* name;
        float leastPause, mostPause;  // seconds between openings
    };
    std::mt19937 child(2024);
    // Where the keys are: the same on every panel the gate shows.
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    std::vector<eng::Vec2> keys;
    for (const eng::ui::TouchTarget& t : eng::ui::touchTargets(*world_))
        if (t.path.find("GrownUpGate/") != std::string::npos && t.path.find("/Keys/") != std::string::npos)
            keys.push_back(t.screen.center());
    ASSERT_EQ(keys.size(), 10u);
    back();
    for (const Pace pace : {Pace{"eager", 0, 3}, Pace{"dawdling", 5, 40}}) {
        const std::size_t linksBefore = links_.opened.size();
        const int openings = 300;
        for (int i = 0; i < openings; ++i) {
            click("MainMenuPanel/BottomRight/MoreGamesButton");
            ASSERT_TRUE(gate_->isOpen());
            for (int tap = 0; tap < 40 && gate_->isOpen(); ++tap) {
                const eng::Vec2 at = keys[std::uniform_int_distribution<std::size_t>(0, 9)(child)];
                // About five taps a second.
                world_->input().push({eng::InputEvent::Type::FingerDown, 0, at});
                world_->frame(0.1f);
                world_->input().push({eng::InputEvent::Type::FingerUp, 0, at});
                world_->frame(0.1f);
            }
            if (gate_->isOpen()) back();
            const float pause = std::uniform_real_distribution<float>(pace.leastPause, pace.mostPause)(child);
            for (float t = 0; t < pause; t += 0.5f) world_->frame(0.5f);
        }
        const std::size_t passes = links_.opened.size() - linksBefore;
        EXPECT_LE(passes, openings / 100u) << pace.name;
    }
}

// Three wrong answers close the gate and lock it, longer with each lock after; while locked it
// opens with its keys switched off, says how long to wait, and asks once the wait is over.
TEST_F(GrownUpChoice, WrongAnswersLockTheGateForLongerEachTime) {
    auto wrong = [&] { gate_->answer(gate_->question().answer() == 10 ? 11 : 10); };
    auto openIt = [&] {
        click("MainMenuPanel/BottomRight/MoreGamesButton");
        frames(1);
    };
    openIt();
    wrong();
    wrong();
    EXPECT_TRUE(gate_->isOpen() && !gate_->locked()) << "two wrong answers only ask again";
    wrong();
    EXPECT_FALSE(gate_->isOpen()) << "the third closes the gate";

    for (double lock : {15.0, 30.0, 60.0, 60.0}) {
        SCOPED_TRACE(lock);
        EXPECT_TRUE(gate_->locked());
        EXPECT_NEAR(gate_->secondsLocked(), lock, 0.1);
        openIt();
        ASSERT_TRUE(gate_->isOpen());
        for (int digit = 0; digit <= 9; ++digit) {
            auto* key = component<eng::ui::Button>("GrownUpGate/Layer/Dialog/Keys/" + std::to_string(digit));
            ASSERT_TRUE(key);
            EXPECT_FALSE(key->interactable());
            EXPECT_LT(key->object().getComponent<eng::ui::Sprite>()->alpha, 1.0f) << "a locked key looks it";
        }
        EXPECT_EQ(component<eng::ui::Label>("GrownUpGate/Layer/Dialog/Hint")->text,
                  "Try again in " + std::to_string(static_cast<int>(lock)) + " seconds.");
        gate_->answerCorrectly();
        for (char digit : std::to_string(100 + gate_->question().answer()).substr(1))
            gate_->typeDigit(digit - '0');
        EXPECT_TRUE(links_.opened.empty()) << "nothing answers while locked";
        back();
        EXPECT_FALSE(gate_->isOpen()) << "the back key closes a locked gate";
        // Opened again just before the lock ends: it turns into a question, and one wrong answer locks.
        seconds(static_cast<float>(lock) - 1);
        openIt();
        seconds(1.1f);
        EXPECT_TRUE(gate_->isOpen() && !gate_->locked());
        EXPECT_TRUE(component<eng::ui::Button>("GrownUpGate/Layer/Dialog/Keys/0")->interactable());
        if (lock == 60.0) break;
        wrong();
        EXPECT_FALSE(gate_->isOpen());
    }
    gate_->answerCorrectly();
    EXPECT_EQ(links_.opened, std::vector<std::string>{"https://varnique.example/more-games"});
    // A grown-up through: three tries again, and the first lock the shortest.
    openIt();
    wrong();
    wrong();
    EXPECT_TRUE(gate_->isOpen() && !gate_->locked());
    wrong();
    EXPECT_NEAR(gate_->secondsLocked(), 15.0, 0.1);
}
