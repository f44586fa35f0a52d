/*
 * Clicks through the menus to check that rating, withdrawing the ads consent and opening more
 * games take effect only once the gate has been answered correctly. The fixture installs the gate
 * as the world's link opener, in front of the recording one, so a click opens the gate first. The
 * test then closes it or answers, and looks at the recorded links, the stored settings and the
 * screen on top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/platform/grown_up_gate.hpp"
#include "game/scene/grown_up_gate_layout.hpp"
#include "game/screens/menus/rate_script.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

// The choices that are a grown-up's, with the gate in front of the links as the front doors install it.
class GrownUpChoice : public MenuRun {
  protected:
    void SetUp() override {
        // Must run first: the gate below is built on the world that the base sets up.
        MenuRun::SetUp();
        gate = std::make_unique<GrownUpGate>(*world, links, shares, buildGrownUpGate, 3);
        // One gate is registered under three types: as itself, as the overlay that takes the back
        // key, and as the link opener that the menus ask for.
        world->setService<GrownUpGate>(gate.get());
        world->setService<BackKeyOverlay>(gate.get());
        world->setService<eng::LinkOpener>(gate.get());
        agree();
    }
    void TearDown() override {
        // The base's teardown runs while the gate still exists, because the world was given plain
        // pointers to it.
        MenuRun::TearDown();
        gate.reset();
    }
    void rate() {
        click("MainMenuPanel/BottomLeft/FeedbackButton");
        frames(1);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(top(), GameState::Rateus);
        click("RateScript/Dialog/RateButton");
        frames(1);
    }
    void back() {
        // The key is only queued here; the frame after it lets the world handle it.
        world->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
        frames(1);
    }

    eng::RecordingShareSheet shares;
    std::unique_ptr<GrownUpGate> gate;
};

TEST_F(GrownUpChoice, TheRatingIsStoredOnlyWhenTheGrownUpOpenedTheStorePage) {
    rate();
    ASSERT_TRUE(gate->isOpen());
    EXPECT_FALSE(settings->hasKey("isRateDone"));
    gate->close();
    frames(1);
    EXPECT_TRUE(links.opened.empty());
    EXPECT_FALSE(settings->hasKey("isRateDone")) << "a closed gate stores nothing; the game may ask again";

    rate();
    // Gives a wrong answer whatever the question is: 10, or 11 when 10 happens to be right. The
    // gate stays open after it, so the correct answer can follow at once.
    gate->answer(gate->question().answer() == 10 ? 11 : 10);  // a child's guess asks again
    EXPECT_FALSE(settings->hasKey("isRateDone"));
    gate->answerCorrectly();
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://varnique.example/store"});
    // Read through a new Settings on the same folder, which shows that the value reached the disk
    // and not just the memory of the running game.
    EXPECT_EQ(eng::Settings(folder.string()).getInt("isRateDone"), 1);
}

TEST_F(GrownUpChoice, AStorePageThatDoesNotOpenIsNoRating) {
    struct Refusing : eng::LinkOpener {
        bool open(const std::string&) override { return false; }
    } refusing;
    // Replaces the link opener alone, with a gate whose opener reports failure each time; a
    // correct answer must then still store no rating.
    GrownUpGate refusingGate(*world, refusing, shares, buildGrownUpGate, 3);
    world->setService<eng::LinkOpener>(&refusingGate);
    rate();
    refusingGate.answerCorrectly();
    EXPECT_FALSE(settings->hasKey("isRateDone"));
    // The local gate ends with this test, so the fixture's gate is put back before the world is
    // left with a pointer to a dead object.
    world->setService<eng::LinkOpener>(gate.get());
}

TEST_F(GrownUpChoice, TheWithdrawalWaitsForTheGrownUp) {
    openWithdrawal();
    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    ASSERT_TRUE(gate->isOpen());
    EXPECT_EQ(settings->getInt("ADS_ENABLED"), 1);
    back();
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(top(), GameState::GDPRConsentWithdrawalPopup) << "back closed the gate only";
    // Longer than the 1.1 seconds that bring the consent screen after a real withdrawal below, so
    // staying here shows that no change of screen was pending.
    seconds(1.5f);
    EXPECT_EQ(top(), GameState::GDPRConsentWithdrawalPopup);
    EXPECT_EQ(settings->getInt("ADS_ENABLED"), 1);

    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    gate->answerCorrectly();
    EXPECT_EQ(settings->getInt("ADS_ENABLED"), 0);
    seconds(1.1f);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
}

TEST_F(GrownUpChoice, OnceWithdrawnTheBackKeyGoesToTheConsentScreenToo) {
    openWithdrawal();
    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    gate->answerCorrectly();
    // Five frames fall well within the wait before the consent screen, so it is the back key that
    // leads there. The 1.5 seconds after it let the wait run out and show that the screen does not
    // change again.
    frames(5);
    back();
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    seconds(1.5f);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
}

TEST_F(GrownUpChoice, MoreGamesLeadsThroughTheGateToTheSetLink) {
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    ASSERT_TRUE(gate->isOpen());
    EXPECT_TRUE(links.opened.empty());
    gate->answerCorrectly();
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://varnique.example/more-games"});

    // A link that is set is taken; one that is not a plain https link is not.
    settings->setString("moreGamesLink", "https://games.example.org/varnique");
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    gate->answerCorrectly();
    // The malformed value is passed over in favour of the default, so the third link opened equals
    // the first.
    settings->setString("moreGamesLink", "javascript:alert(1)");
    click("MainMenuPanel/BottomRight/MoreGamesButton");
    gate->answerCorrectly();
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://varnique.example/more-games",
                                                      "https://games.example.org/varnique",
                                                      "https://varnique.example/more-games"}));
    EXPECT_TRUE(log.contains("The setting moreGamesLink is not a well-formed https link"));
}
