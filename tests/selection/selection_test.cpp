/*
 * Plays the character choice through the real menus: the fixture agrees, presses play and leaves
 * the carousel just opened. From there tests click grid cells by path, and the choice passes
 * through the game manager to the tap screen, which shows one figure, and on to the hand wash.
 * Some tests call the screen or the navigation directly to feed in values the carousel would not
 * produce. Objects of a screen are looked up afresh after navigation, because going back to a
 * state can replace its copy.
 */
#include <string>
#include <vector>

#include "engine/audio/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/screens/selection/character_tap_screen.hpp"
#include "game/screens/selection/selection_screen_panel.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace eng;
using namespace varnique;

namespace {

// Cells are named by character number, so cell(3) is this path with "/3" added.
constexpr const char* kGrid = "SelectionScreenPanel/Carousel/CharacterScroll/CharacterGrid";

class Selection : public MenuRun {
  protected:
    // No frames are stepped after the click, so a test begins with the carousel still at its
    // starting place; most let a second pass before they use it.
    void SetUp() override {
        MenuRun::SetUp();
        agree();
        click("MainMenuPanel/PlayButton");
    }
    // The live copy of the screen: a copy replaced this frame still stands in the tree until its end.
    SelectionScreenPanel& screen() {
        // The cast is unchecked and relies on the panel kept for this state being a
        // SelectionScreenPanel.
        return static_cast<SelectionScreenPanel&>(*nav().createdPanels().at(GameState::SelectionScene));
    }
    // Searched on each call, so it follows a rebuilt screen; a reference kept across a rebuild
    // would point into the old copy.
    Object& grid() { return *screen().object().findDescendant("CharacterGrid"); }
    std::string cell(int n) { return std::string(kGrid) + "/" + std::to_string(n); }
    // Whether a texture widget below the screen's copy shows the picture at this resource path.
    bool showsPicture(const std::string& screenPath, const std::string& resource) {
        Object* screen = find(screenPath);
        if (!screen) return false;
        // Textures are compared by pointer, which relies on the resources giving the same texture
        // for the same path. If nothing loads, the check on picture keeps widgets without a
        // texture from matching.
        TexturePtr picture = world_->resources().loadTexture(resource);
        // A depth-first walk with its own stack; inactive objects are visited too, so a match does
        // not prove the picture is visible.
        std::vector<Object*> open{screen};
        while (!open.empty()) {
            Object* o = open.back();
            open.pop_back();
            if (auto* w = o->getComponent<ui::TextureWidget>(); w && picture && w->texture() == picture)
                return true;
            open.insert(open.end(), o->children().begin(), o->children().end());
        }
        return false;
    }
};

TEST_F(Selection, TheCarouselSlidesInFromTheLeftWithAllFourCharacters) {
    ASSERT_EQ(top(), GameState::SelectionScene);
    EXPECT_FLOAT_EQ(grid().localPosition().x, -1804) << "made this very frame, not yet moved";
    auto* slide = grid().getComponent<ui::TweenPosition>();
    ASSERT_EQ(screen().charGridTween.get(), slide);
    EXPECT_EQ(slide->from, (Vec3{-1804, 0, 0}));
    EXPECT_EQ(slide->to, (Vec3{0, 0, 0}));
    EXPECT_TRUE(slide->enabled());

    ASSERT_EQ(grid().childCount(), 4);
    float cellWidth = grid().getComponent<ui::Grid>()->cellWidth;
    // Names count from 1 while children and slots count from 0: child 2 is "3", stands in
    // charactersInGrid[2] and lies two cell widths along.
    for (int i = 0; i < 4; ++i) {
        Object* k = grid().child(i);
        EXPECT_EQ(k->name(), std::to_string(i + 1));
        EXPECT_TRUE(k->activeSelf()) << k->name();
        EXPECT_EQ(screen().charactersInGrid[i].get(), k);
        EXPECT_FLOAT_EQ(k->localPosition().x, cellWidth * i) << k->name();
    }
    // Four frames put the grid strictly between its two ends, which shows that it slides instead
    // of jumping.
    frames(4);
    EXPECT_GT(grid().localPosition().x, -1804);
    EXPECT_LT(grid().localPosition().x, 0);
    seconds(1);
    EXPECT_FALSE(slide->enabled());
    EXPECT_FLOAT_EQ(grid().localPosition().x, 0);
    EXPECT_EQ(grid().localPosition().y, 0);
}

TEST_F(Selection, TheCarouselSlidesInAgainWhenTheScreenIsRebuilt) {
    seconds(1);
    // Kept only to compare addresses. The replaced copy stands until the frame ends, so the new
    // grid cannot reuse its memory.
    Object* before = &grid();
    nav().popMenuToState(GameState::SelectionScene);
    ASSERT_NE(&grid(), before);
    EXPECT_FLOAT_EQ(grid().localPosition().x, -1804);
    EXPECT_EQ(grid().childCount(), 4);
    seconds(1);
    EXPECT_FLOAT_EQ(grid().localPosition().x, 0);
}

// Each character: her number is stored, the tap screen shows her figure alone, tapping her starts the wash.
class EachCharacter : public Selection, public ::testing::WithParamInterface<int> {};

TEST_P(EachCharacter, IsStoredShownAloneAndLeadsToTheHandWash) {
    const int n = GetParam();
    seconds(1);
    // Earlier clicks, such as the one on play, must not enter the count below.
    audio_.clearEvents();
    click(cell(n));
    EXPECT_EQ(world_->services().get<GameManager>()->character(), std::to_string(n));
    EXPECT_EQ(top(), GameState::HandTap);
    frames(1);
    EXPECT_FALSE(find("SelectionScreenPanel")) << "the carousel's copy is gone below a full screen";
    EXPECT_EQ(audio_.count(AudioEvent::Kind::OneShot, "button_click"), 2)
        << "the choice and the tap screen each click";

    auto* tap = component<CharacterTapScreen>("CharacterTapScreen");
    ASSERT_TRUE(tap);
    ASSERT_EQ(tap->girls.size(), 4u);
    // Figures are indexed from 0 and characters from 1: for character 3 only girls[2] is active.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tap->girls[i]->activeSelf(), i == n - 1) << "figure " << i;
    const std::string figure = "CharacterTapScreen/Stage/Figure" + std::to_string(n);
    EXPECT_EQ(find(figure), tap->girls[n - 1].get());

    frames(2);
    click(figure);
    EXPECT_EQ(top(), GameState::HandWashPanel);
    EXPECT_EQ(world_->services().get<GameManager>()->character(), std::to_string(n));
    EXPECT_TRUE(showsPicture("HandWashPanel", "SkinShades/" + std::to_string(n))) << "her own hand is washed";
}

INSTANTIATE_TEST_SUITE_P(Characters, EachCharacter, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Character" + std::to_string(info.param); });

TEST_F(Selection, TheChoiceIsKeptUntilAnotherIsMade) {
    seconds(1);
    click(cell(3));
    // Going back rebuilds the carousel but must not reset the stored character.
    nav().popMenuToState(GameState::SelectionScene);
    EXPECT_EQ(world_->services().get<GameManager>()->character(), "3");
    seconds(1);
    click(cell(1));
    EXPECT_EQ(world_->services().get<GameManager>()->character(), "1");
}

TEST_F(Selection, AButtonNotNamedByANumberIsIgnoredWithAWarning) {
    seconds(1);
    // A known choice is set first, so that a wrong overwrite by the stray button would show.
    world_->services().get<GameManager>()->chooseCharacter("2");
    Object& stray = world_->create("Zinnelle", &grid());
    log_.clear();
    screen().characterClicked(&stray);
    EXPECT_EQ(top(), GameState::SelectionScene);
    EXPECT_EQ(world_->services().get<GameManager>()->character(), "2");
    EXPECT_TRUE(log_.contains("\"Zinnelle\" is not named by a number"));
    // A null sender is ignored as well and leaves the screen where it is.
    screen().characterClicked(nullptr);
    EXPECT_EQ(top(), GameState::SelectionScene);
}

TEST_F(Selection, ATapScreenForAnUnknownCharacterShowsNoFigureAndGoesOn) {
    // Nothing chosen, one below the first, one past the last, not a number, and negative.
    for (const char* chosen : {"", "0", "5", "x", "-1"}) {
        world_->services().get<GameManager>()->chooseCharacter(chosen);
        log_.clear();
        // Pushed directly, so the value reaches the tap screen without passing through a carousel
        // button.
        nav().pushPanel(GameState::HandTap);
        auto* tap = component<CharacterTapScreen>("CharacterTapScreen");
        ASSERT_TRUE(tap) << chosen;
        for (auto& girl : tap->girls) EXPECT_FALSE(girl->activeSelf()) << chosen;
        EXPECT_TRUE(log_.contains("CharacterTapScreen has no figure")) << chosen;
        nav().popMenu();
    }
    EXPECT_EQ(top(), GameState::SelectionScene);
}

TEST_F(Selection, SetCenterOnChildSwitchesTheBehaviourOn) {
    seconds(1);
    auto* center = grid().addComponent<ui::CenterOnChild>();
    // Switched off first, so that the later check can only pass through setCenterOnChild.
    center->setEnabled(false);
    screen().setCenterOnChild(&grid());
    EXPECT_TRUE(center->enabled());
    log_.clear();
    screen().setCenterOnChild(find("SelectionScreenPanel/Background"));
    EXPECT_TRUE(log_.contains("SetCenterOnChild needs an object with a centre-on-child behaviour"));
}

TEST_F(Selection, TheCharacterButtonsAreBigAndClearOfTheBottomEdge) {
    seconds(1);
    // Converts pixels to units of a screen 1080 high: on a screen 540 pixels high the factor is 2,
    // and a side of 70 pixels counts as 140.
    const float unitsPerPixel = 1080.0f / float(world_->screenHeight());
    int characters = 0;
    for (const auto& t : ui::touchTargets(*world_)) {
        if (t.path.find("CharacterGrid/") == std::string::npos) continue;
        ++characters;
        EXPECT_GE(t.screen.w * unitsPerPixel, 140) << t.path;
        EXPECT_GE(t.screen.h * unitsPerPixel, 140) << t.path;
        EXPECT_GE(t.screen.y * unitsPerPixel, 40) << t.path;
        EXPECT_GE(t.screen.x, 0) << t.path;
        EXPECT_LE(t.screen.x + t.screen.w, float(world_->screenWidth())) << t.path;
    }
    // Without this count the test would pass even if no target matched the path.
    EXPECT_EQ(characters, 4);
}

TEST_F(Selection, TheWholeFigureIsOneTapWithAFingerPointingAtIt) {
    seconds(1);
    click(cell(2));
    frames(2);
    const float unitsPerPixel = 1080.0f / float(world_->screenHeight());
    std::vector<std::string> touchable;
    for (const auto& t : ui::touchTargets(*world_)) {
        if (t.path.find("CharacterTapScreen/Stage/") == std::string::npos) continue;
        touchable.push_back(t.path);
        EXPECT_GE(t.screen.w * unitsPerPixel, 600) << t.path;
        EXPECT_GE(t.screen.h * unitsPerPixel, 850) << t.path;
        EXPECT_GE(t.screen.y * unitsPerPixel, 40) << t.path;
    }
    // The hidden figures must offer no touch target. These paths start at the camera, unlike the
    // shorter ones given to find and click.
    EXPECT_EQ(touchable, std::vector<std::string>{"Main Camera/CharacterTapScreen/Stage/Figure2"});
    EXPECT_TRUE(shown("CharacterTapScreen/Stage/HintFinger"));
}

}  // namespace
