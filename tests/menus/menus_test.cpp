/*
 * Drives the menu screens as a player would: a test clicks objects by their path, lets frames or
 * seconds pass, and then looks at the top of the navigation stack, the stored settings, the played
 * sounds and the opened links. A run begins on the consent dialog, and agree() takes it to the
 * main menu, so tests of later screens call that first. The derived fixtures walk on to the
 * withdrawal popup or the rating popup before their tests begin. Many steps run a frame after a
 * click before they look at the new screen.
 */
#include "engine/physics/touch_area.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/sound_manager.hpp"
#include "game/screens/menus/base_buttons_menu.hpp"
#include "game/screens/menus/gdpr_consent.hpp"
#include "game/screens/menus/main_menu_panel.hpp"
#include "game/screens/menus/rate_script.hpp"
#include "game/screens/menus/setting.hpp"
#include "tests/support/broken_contracts.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace eng;
using namespace varnique;

namespace {

constexpr const char* kAgree = "GDPRConsent/Dialog/PanelContainer/AgreeButton";

// Consent is stored at the click itself, not when the screen changes, so it is there even if the
// game ends during the second of waiting.
TEST_F(MenuRun, AgreeingStoresConsentAndShowsTheMainMenuASecondLater) {
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    EXPECT_FALSE(shown("GDPRConsent/Dialog/PanelContainer/Tick"));
    EXPECT_TRUE(component<ui::TweenScale>("GDPRConsent/Dialog/PanelContainer")->enabled())
        << "the dialog pops in";

    click(kAgree);
    EXPECT_EQ(settings_->getInt("ADS_ENABLED"), 1);
    EXPECT_TRUE(shown("GDPRConsent/Dialog/PanelContainer/Tick"));
    EXPECT_FALSE(component<ui::TweenScale>(kAgree)->enabled()) << "the agree button stops pulsing";
    // The two waits bracket the delay: at 0.95 s the dialog must still be up, at 1.05 s it must be
    // gone.
    seconds(0.95f);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    seconds(0.1f);
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_EQ(nav().navigationStack().size(), 2u);

    // The next start passes straight on, without the dialog.
    start();
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_FALSE(find("GDPRConsent"));
}

// The clock is stopped right after the click, so three seconds pass without counting towards the
// delay. Nearly the whole second is still to run once the scale is back at 1.
TEST_F(MenuRun, TheConsentWaitIsOnGameTime) {
    click(kAgree);
    world_->clock().timeScale = 0;
    seconds(3);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    world_->clock().timeScale = 1;
    seconds(1.05f);
    EXPECT_EQ(top(), GameState::MainMenu);
}

// From a game screen: the main menu, play, then the settings menu's privacy button.
class Withdrawal : public MenuRun {
  protected:
    void SetUp() override {
        MenuRun::SetUp();
        agree();
        openWithdrawal();
        // A fatal assertion in a helper leaves only that helper, not this function. Without this
        // check the setup would go on from the wrong screen.
        if (HasFatalFailure()) return;
        selection_ = find("SelectionScreenPanel");
        // The game is paused here so that the tests can see that leaving the popup, by either
        // button, resumes it.
        world_->services().get<GameManager>()->pauseGame();
    }
    Object* selection_ = nullptr;
};

TEST_F(Withdrawal, WithdrawingReturnsToTheConsentDialogAfterASecond) {
    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    // The default of -1 tells a stored 0 from a missing key: withdrawing must write the refusal,
    // not just erase the consent.
    EXPECT_EQ(settings_->getInt("ADS_ENABLED", -1), 0);
    EXPECT_FALSE(world_->services().get<GameManager>()->paused());
    EXPECT_TRUE(shown("GDPRConsentWithdrawal/Dialog/Tick"));
    seconds(0.95f);
    EXPECT_EQ(top(), GameState::GDPRConsentWithdrawalPopup);
    seconds(0.1f);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    // One entry means the main menu and the selection screen are gone from the stack, so there is
    // no way back into play from the consent dialog.
    EXPECT_EQ(nav().navigationStack().size(), 1u);
    EXPECT_TRUE(shown("GDPRConsent/Dialog/PanelContainer/AgreeButton"));
    EXPECT_FALSE(find("GDPRConsentWithdrawal"));

    start();
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    EXPECT_TRUE(shown("GDPRConsent/Dialog/PanelContainer/AgreeButton"));
}

TEST_F(Withdrawal, ClosingReturnsToTheSameScreenWithConsentKept) {
    click("GDPRConsentWithdrawal/Dialog/CloseButton");
    frames(1);
    EXPECT_EQ(top(), GameState::SelectionScene);
    EXPECT_EQ(find("SelectionScreenPanel"), selection_) << "the screen under the popup lives on";
    EXPECT_FALSE(world_->services().get<GameManager>()->paused());
    EXPECT_EQ(settings_->getInt("ADS_ENABLED"), 1);
}

TEST_F(Withdrawal, OnceWithdrawnEveryWayOutEndsOnTheConsentScreen) {
    click("GDPRConsentWithdrawal/Dialog/WithdrawButton");
    // Ten frames keep the popup inside its one-second wait, so the close button is pressed while
    // the timed change of screen is still pending.
    frames(10);
    click("GDPRConsentWithdrawal/Dialog/CloseButton");
    frames(1);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup) << "no play goes on without consent";
    // This lets the pending wait run out. It must not move on from the consent screen a second
    // time.
    seconds(2);
    EXPECT_EQ(top(), GameState::GDPRConsentPopup);
    EXPECT_EQ(settings_->getInt("ADS_ENABLED", -1), 0);
}

TEST_F(MenuRun, PrivacyPolicyOkClicksAndReturnsToTheSameMenu) {
    agree();
    Object* menu = find("MainMenuPanel");
    click("MainMenuPanel/TopRight/PrivacyButton");
    ASSERT_EQ(top(), GameState::PrivacyPolicy);
    // Opening the policy may have made sounds of its own. Clearing them makes the count of one
    // below belong to the OK button.
    audio_.clearEvents();
    click("PrivacyPolicyPanel/Policy/OkButton");
    frames(1);
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_EQ(find("MainMenuPanel"), menu);
    EXPECT_EQ(audio_.count(AudioEvent::Kind::OneShot, "button_click"), 1);
}

class Rating : public MenuRun {
  protected:
    void SetUp() override {
        MenuRun::SetUp();
        agree();
        click("MainMenuPanel/BottomLeft/FeedbackButton");
        frames(1);
        ASSERT_EQ(top(), GameState::Rateus);
        rate_ = component<RateScript>("RateScript");
        ASSERT_TRUE(rate_);
    }
    // Draws the row as text, from star 1 to star 5: '*' for the full texture, '.' for the empty
    // one and '?' for any other, so a wrong texture shows up in the failure message. With the
    // third star pressed it gives "***..".
    std::string filled() {
        std::string s;
        for (int i = 1; i <= 5; ++i) {
            auto* star = component<ui::TextureWidget>("RateScript/Dialog/starsRoot/" + std::to_string(i));
            s += star->texture() == rate_->fullStar ? '*' : star->texture() == rate_->emptyStar ? '.' : '?';
        }
        return s;
    }
    RateScript* rate_ = nullptr;
};

TEST_F(Rating, StarsFillUpToThePressedOne) {
    EXPECT_EQ(filled(), ".....");
    // The count starts at 1 although no star is drawn full, so the row and the number agree only
    // after the first press.
    EXPECT_EQ(rate_->currentStars(), 1);
    click("RateScript/Dialog/starsRoot/3");
    EXPECT_EQ(filled(), "***..");
    EXPECT_EQ(rate_->currentStars(), 3);
    click("RateScript/Dialog/starsRoot/1");
    EXPECT_EQ(filled(), "*....");
    click("RateScript/Dialog/starsRoot/5");
    EXPECT_EQ(filled(), "*****");

    // A star's number is read from its object's name. One that is no number must be reported as a
    // broken contract and leave the row as it was.
    Object& stray = world_->create("two", find("RateScript/Dialog"));
    RecordBrokenContracts contracts;
    rate_->btnStarClicked(&stray);
    EXPECT_EQ(filled(), "*****");
    EXPECT_EQ(contracts.messages(),
              std::vector<std::string>{"RateScript: a star is named \"two\", not by its number"});
}

TEST_F(Rating, RateClosesThenOpensTheStoreThenStoresTheFlag) {
    GameState topWhenOpened = GameState::Rateus;
    int flagWhenOpened = -1;
    // The callback runs at the moment the link is opened and notes the state then. That proves the
    // order: the popup has already closed, and the flag is not yet stored.
    links_.onOpen = [&](const std::string&) {
        topWhenOpened = top();
        flagWhenOpened = settings_->getInt("isRateDone", 0);
    };
    click("RateScript/Dialog/RateButton");
    ASSERT_EQ(links_.opened, std::vector<std::string>{"https://varnique.example/store"});
    EXPECT_EQ(topWhenOpened, GameState::MainMenu);
    EXPECT_EQ(flagWhenOpened, 0);
    // A second settings object reads the folder anew, so this passes only if the flag was written
    // to disk and not just kept in memory.
    EXPECT_EQ(eng::Settings(folder_.string()).getInt("isRateDone"), 1);
}

TEST_F(Rating, NotNowStoresNothingAndFeedbackKeepsThePopupOpen) {
    settings_->setString("feedbackAddress", "parents@example.org");
    click("RateScript/Dialog/FeedbackButton");
    ASSERT_EQ(links_.opened.size(), 1u);
    EXPECT_EQ(links_.opened[0], RateScript::feedbackMailLink("parents@example.org"));
    EXPECT_EQ(top(), GameState::Rateus);

    click("RateScript/Dialog/NotNowButton");
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_FALSE(settings_->hasKey("isRateDone"));
}

TEST_F(Rating, WithoutALinkHandlerTheGameGoesOnAndMayAskAgain) {
    // With no link service the popup must still close. The flag depends on the page having opened,
    // so it stays unset.
    world_->setService<LinkOpener>(nullptr);
    click("RateScript/Dialog/RateButton");
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_TRUE(log_.contains("no link handler"));
    EXPECT_FALSE(settings_->hasKey("isRateDone")) << "the store page never opened";
}

// The main menu's sound switch and the settings menu's share the one global volume.
TEST_F(MenuRun, SoundSwitchesFollowTheGlobalVolumeAcrossScreens) {
    agree();
    click("MainMenuPanel/TopLeft/SoundOnButton");
    EXPECT_EQ(audio_.mixer().globalVolume(), 0);
    EXPECT_FALSE(shown("MainMenuPanel/TopLeft/SoundOnButton"));
    EXPECT_TRUE(shown("MainMenuPanel/TopLeft/SoundOffButton"));

    click("MainMenuPanel/PlayButton");
    frames(1);
    const std::string sound = "SelectionScreenPanel/SettingMenu/SoundButton";
    EXPECT_TRUE(shown(sound + "/musicOff"));
    EXPECT_FALSE(shown(sound + "/musicOn"));
    // The row has to be out before its sound button takes touches, though its icons could be read
    // while it was tucked in.
    click("SelectionScreenPanel/SettingMenu/MenuButton");
    click(sound);
    EXPECT_EQ(audio_.mixer().globalVolume(), 1);
    EXPECT_TRUE(shown(sound + "/musicOn"));

    click("SelectionScreenPanel/SettingMenu/HomeButton");
    frames(1);
    EXPECT_TRUE(shown("MainMenuPanel/TopLeft/SoundOnButton"));
    EXPECT_FALSE(shown("MainMenuPanel/TopLeft/SoundOffButton"));
}

TEST_F(MenuRun, SettingsMenuSlidesOutAndBackAndOnlyTouchesWhenOut) {
    agree();
    click("MainMenuPanel/PlayButton");
    frames(1);
    const std::string menu = "SelectionScreenPanel/SettingMenu/";
    auto* setting = component<Setting>("SelectionScreenPanel/SettingMenu");
    // The row's five buttons and the veil under them.
    ASSERT_EQ(setting->buttons.size(), 6u);
    // Adds up the enabled touch areas, each counting as 1: 0 when the row is in, 6 when it is out.
    // A number in between would mean that some buttons were missed.
    auto touchable = [&] {
        int n = 0;
        for (auto& b : setting->buttons) n += b->getComponent<phys::TouchArea>()->enabled();
        return n;
    };
    EXPECT_EQ(touchable(), 0);
    click(menu + "MenuButton");
    seconds(0.5f);
    EXPECT_TRUE(setting->buttonsOut());
    EXPECT_EQ(touchable(), 6);
    // The row slides to the left, so being out means a large negative x. Back in, the button must
    // be at exactly 0, or repeated use would make it drift.
    EXPECT_LT(find(menu + "PrivacyButton")->localPosition().x, -900);
    click(menu + "MenuButton");
    seconds(0.5f);
    EXPECT_FALSE(setting->buttonsOut());
    EXPECT_EQ(touchable(), 0);
    EXPECT_EQ(find(menu + "PrivacyButton")->localPosition().x, 0);

    // Out again, the veil takes a touch beside the row (over the characters) and tucks it back.
    click(menu + "MenuButton");
    seconds(0.5f);
    ASSERT_TRUE(setting->buttonsOut());
    const eng::Vec2 middle{world_->screenWidth() / 2.0f, world_->screenHeight() / 2.0f};
    // Asks what a finger in mid-screen would hit. It must be the veil, or the touch would reach
    // the characters under it.
    EXPECT_EQ(eng::ui::touchTargetAt(*world_, middle), find("SelectionScreenPanel/SettingVeil/Backdrop"));
    click("SelectionScreenPanel/SettingVeil/Backdrop");
    seconds(0.5f);
    EXPECT_FALSE(setting->buttonsOut());
    EXPECT_EQ(touchable(), 0);
    EXPECT_EQ(top(), GameState::SelectionScene);
}

TEST_F(MenuRun, SettingsHomeAndRetry) {
    agree();
    click("MainMenuPanel/PlayButton");
    frames(1);
    // A step other than 0 is set so that the reset on going home can be seen at the end.
    world_->services().get<GameManager>()->setWashingStep(3);
    Object* before = find("SelectionScreenPanel");
    click("SelectionScreenPanel/SettingMenu/MenuButton");
    click("SelectionScreenPanel/SettingMenu/RetryButton");
    frames(1);
    EXPECT_EQ(top(), GameState::SelectionScene);
    // Three entries are one more than at the main menu, so the rebuilt screen takes the old one's
    // place instead of piling up on it.
    EXPECT_EQ(nav().navigationStack().size(), 3u);
    Object* after = find("SelectionScreenPanel");
    // The old pointer is only compared, not followed, as its object may be gone after the retry.
    EXPECT_NE(after, before);
    EXPECT_FALSE(component<Setting>("SelectionScreenPanel/SettingMenu")->buttonsOut())
        << "a rebuilt screen starts tucked in";

    click("SelectionScreenPanel/SettingMenu/MenuButton");
    click("SelectionScreenPanel/SettingMenu/HomeButton");
    frames(1);
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_EQ(world_->services().get<GameManager>()->washingStep(), 0);
}

// Press, release and click are called on the button one by one, so each effect can be tied to its
// step: sound and pressed sprite on the way down, the link on the click.
TEST_F(MenuRun, MenuButtonsClickOnPressAndSpringBack) {
    agree();
    audio_.clearEvents();
    auto* more = component<ui::Button>("MainMenuPanel/BottomRight/MoreGamesButton");
    more->press(true);
    EXPECT_EQ(audio_.count(AudioEvent::Kind::OneShot, "button_click"), 1);
    EXPECT_EQ(component<ui::Sprite>("MainMenuPanel/BottomRight/MoreGamesButton/Icon")->spriteName(),
              "button_moregames_pressed");
    more->press(false);
    more->click();
    EXPECT_EQ(top(), GameState::MainMenu);
    EXPECT_EQ(links_.opened, std::vector<std::string>{"https://varnique.example/more-games"});
    auto* spring = component<ui::TweenScale>("MainMenuPanel/BottomRight/MoreGamesButton/Icon");
    EXPECT_TRUE(spring->enabled());
    // Half a second is enough for the spring to end. The icon must land on a scale of 1, or it
    // would stay misshapen after a tap.
    seconds(0.5f);
    EXPECT_FALSE(spring->enabled());
    EXPECT_FLOAT_EQ(find("MainMenuPanel/BottomRight/MoreGamesButton/Icon")->localScale().x, 1);
}

// Every touchable thing of the menus is big enough for a child's finger and clear of the bottom edge,
// on a wide phone and on a 16:9 screen.
class MenuSizes : public MenuRun, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MenuSizes, ButtonsAreLargeAndAwayFromTheBottom) {
    auto [w, h] = GetParam();
    world_->setScreenSize(w, h);
    frames(1);
    // Sizes are judged in design units on a screen 1080 units high. At 720 pixels the factor is
    // 1.5, so the least size of 140 units is about 93 pixels; at 1440 pixels it is 0.75 and the
    // least size about 187.
    const float unitsPerPixel = 1080.0f / float(h);
    // Checks whatever is touchable at the time of the call; the name passed in only labels
    // failures. The 30 frames first let opening movements play, since a target measured while it
    // is still growing would seem too small.
    auto check = [&](const char* screen) {
        frames(30);
        for (const auto& t : ui::touchTargets(*world_)) {
            // Backdrops catch touches beside the buttons and may reach the screen edges, so the
            // limits for buttons don't apply to them.
            if (t.path.find("Backdrop") != std::string::npos) continue;
            EXPECT_GE(t.screen.w * unitsPerPixel, 140) << screen << ": " << t.path;
            EXPECT_GE(t.screen.h * unitsPerPixel, 140) << screen << ": " << t.path;
            EXPECT_GE(t.screen.y * unitsPerPixel, 40) << screen << ": " << t.path;
            EXPECT_LE((t.screen.x + t.screen.w) * unitsPerPixel, float(w) * unitsPerPixel) << t.path;
            EXPECT_GE(t.screen.x, 0) << t.path;
        }
    };
    check("consent");
    agree();
    check("main menu");
    click("MainMenuPanel/BottomLeft/FeedbackButton");
    check("rating");
    click("RateScript/Dialog/NotNowButton");
    click("MainMenuPanel/TopRight/PrivacyButton");
    check("privacy");
    click("PrivacyPolicyPanel/Policy/OkButton");
    click("MainMenuPanel/PlayButton");
    // The row is brought out first because its buttons take no touches while tucked in, and its
    // privacy button leads on to the withdrawal popup.
    click("SelectionScreenPanel/SettingMenu/MenuButton");
    check("settings");
    click("SelectionScreenPanel/SettingMenu/PrivacyButton");
    check("withdrawal");
}

// The three shapes are 16:9, 20:9 and 4:3. The generated name, such as 1280x720, shows in the
// test's title which screen failed.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuSizes, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1920, 1440}),
    [](const auto& info) {
        return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
    });

}  // namespace
