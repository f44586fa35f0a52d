/*
 * Checks the shared button bar on a live copy of a template screen: the sliding menu, the back and
 * next buttons, the sound button and the bounces. Each test calls build() first, then invokes the
 * click handlers directly and lets frames(n) move the tweens on. The results are read from the
 * bar, its tweens, the manager's sound flag and the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/core/game_manager.hpp"
#include "game/scene/menu_bars_layout.hpp"
#include "game/screens/menus/base_buttons_menu.hpp"

using namespace eng;
using namespace varnique;

namespace {

// The settings are declared before the world that points to them, so they are destroyed after it.
// The manager, screen and bar belong to the world.
struct ButtonBar : ::testing::Test {
    Settings settings;
    World world;
    Log::Capture log;
    GameManager* manager = nullptr;
    Object* screen = nullptr;
    BaseButtonsMenu* bar = nullptr;

    void SetUp() override {
        world.setSettings(&settings);
        ui::installToolkit(world);
        Object& m = world.create("GameManager");
        m.setTag("GameManager");
        manager = m.addComponent<GameManager>();
    }
    // As the screens have it: laid out on a template, live as its copy.
    void build(bool showBack = false, bool showNext = false) {
        Object& layout = world.createTemplate("Screen");
        addBaseButtonsMenu(layout, showBack, showNext);
        screen = &world.instantiate(layout);
        screen->setActive(true);
        // The bar is looked up in the copy, since the one in the template is not the live one.
        bar = screen->getComponentInChildren<BaseButtonsMenu>();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
    }
    ui::TweenPosition* slide(const Ref<Object>& o) { return o->getComponent<ui::TweenPosition>(); }
};

TEST_F(ButtonBar, MenuButtonIgnoresPressesUntilItsAnimationEnds) {
    build();
    bar->onMenuButtonClicked();
    EXPECT_TRUE(bar->isMenuExpanded());
    EXPECT_FALSE(bar->isEnable());
    // This press arrives during the slide and must be swallowed: the menu stays out and the log
    // still counts one click.
    bar->onMenuButtonClicked();
    EXPECT_TRUE(bar->isMenuExpanded());
    EXPECT_EQ(log.count("Menu Button Clicked"), 1);

    // Thirty frames of 1/60 make half a second, long enough for the slide to end.
    frames(30);
    EXPECT_TRUE(bar->isEnable()) << "the end of the slide gives the button back";
    EXPECT_LT(bar->soundButton->localPosition().y, -500);
    bar->onMenuButtonClicked();
    EXPECT_FALSE(bar->isMenuExpanded());
    EXPECT_FALSE(slide(bar->homeButton)->forward());
    EXPECT_EQ(log.count("Menu Button Clicked"), 2);
}

TEST_F(ButtonBar, SwitchingOffWhileOutSlidesTheButtonsBack) {
    build(true, false);
    EXPECT_TRUE(bar->backButton->activeSelf());
    EXPECT_FALSE(bar->nextButton->activeSelf());
    bar->onMenuButtonClicked();
    frames(30);
    // The bar was built with back shown and next hidden. This call changes that, and switching the
    // screen off has to restore it.
    bar->showNextButton();
    screen->setActive(false);
    EXPECT_FALSE(bar->isMenuExpanded());
    EXPECT_FALSE(slide(bar->replayButton)->forward());
    EXPECT_TRUE(bar->backButton->activeSelf());
    EXPECT_FALSE(bar->nextButton->activeSelf());
}

TEST_F(ButtonBar, SoundButtonKeepsTheManagerFlagAndItsIcon) {
    build();
    // Returns the icon's sprite name if the button's four state sprites agree with it, otherwise a
    // text that fails the comparison. A state left behind would bring the old icon back on hover
    // or press.
    auto looks = [&] {
        auto* b = bar->soundButton->getComponent<ui::Button>();
        std::string s = bar->soundButton->getComponent<ui::Sprite>()->spriteName();
        for (const std::string* n :
             {&b->normalSprite, &b->hoverSprite, &b->pressedSprite, &b->disabledSprite})
            if (*n != s) return std::string("mixed looks");
        return s;
    };
    bar->onSoundButtonClicked();
    EXPECT_TRUE(manager->soundPaused());
    EXPECT_EQ(looks(), "button_mute");
    EXPECT_TRUE(bar->soundButton->getComponent<ui::TweenScale>()->enabled()) << "it bounces";
    bar->onSoundButtonClicked();
    EXPECT_FALSE(manager->soundPaused());
    EXPECT_EQ(looks(), "button_sound");

    // The flag is set before a second bar is built, so the new bar must take its icon from the
    // manager and not from a click. The lambda reads the bar member at each call and therefore
    // sees the new one.
    manager->setSoundPaused(true);
    build();
    EXPECT_EQ(looks(), "button_mute");
}

TEST_F(ButtonBar, HomeAndReplayOnlyBounceAndSaySo) {
    build();
    bar->onHomeButtonClicked();
    bar->onReplayButtonClicked();
    EXPECT_TRUE(log.contains("Home Button Clicked"));
    EXPECT_TRUE(log.contains("Replay Button Clicked"));
    EXPECT_TRUE(bar->replayButton->getComponent<ui::TweenScale>()->enabled());
    // A null target must be tolerated; getting past this call is the whole check.
    bar->runScaleTween(nullptr);
}

}  // namespace
