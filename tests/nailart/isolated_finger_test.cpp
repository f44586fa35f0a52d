/*
 * Checks the screen where one enlarged nail is decorated, by calling its handlers directly or by
 * operation name and then reading the paint engine, the manager, the visible lists and the log.
 * State carries over from one handler to the next: a tab sets the list, painting and sometimes the
 * brush, a colour tap loads the engine, and a placed gem becomes current and waits for one touch.
 * Applying passes nail, pattern and gems to the manager. Many tests first force a control on or
 * off, so that the handler's own effect can be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/scroll_view.hpp"
#include "tests/support/broken_contracts.hpp"
#include "tests/support/finger_fixture.hpp"

using namespace varnique;

using eng::ui::TextureWidget;

namespace {

// Cuts each channel to a byte without rounding: 0.5 becomes 127.5 and then 127. The tests compare
// for exact equality, so the screen has to convert in the same way. Channels must lie within 0 to
// 1, as nothing clamps them here.
paint::Color converted(eng::Color c) {
    auto b = [](float v) { return paint::Byte(v * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

// Opens the finger once the base scene is set up, so each test begins on the first tab with its
// brush loaded.
class FingerScreen : public FingerScene {
  protected:
    void SetUp() override {
        FingerScene::SetUp();
        openFinger();
    }
};

// The first checks come before the test lets any time pass, so opening alone must set the picture,
// size, brush and painting.
TEST_F(FingerScreen, ShowsTheCharactersFingerReadyToPaintAtOnce) {
    auto* finger = screen_->fingerTxt->getComponent<TextureWidget>();
    const eng::TexturePtr picture = texture("Fingers/3");
    ASSERT_TRUE(picture);
    EXPECT_EQ(finger->texture(), picture);
    EXPECT_EQ(finger->size, eng::Vec2(float(picture->width()), float(picture->height())));
    EXPECT_TRUE(painting()) << "her first rub paints";
    EXPECT_EQ(engine_->brushSize, IsolatedFingerPanel::kBroadBrush)
        << "the first tab's brush from the first touch";
    EXPECT_TRUE(shown(screen_->visualCue));
    seconds(0.4f);
    EXPECT_TRUE(painting());

    // Off on the gems; the nail opened again on a brush paints again.
    screen_->tableItemListner("2");
    EXPECT_FALSE(painting());
    screen_->tableItemListner("0");
    screen_->object().setActive(false);
    screen_->object().setActive(true);
    EXPECT_TRUE(painting());
    EXPECT_TRUE(log_.texts(eng::LogLevel::Error).empty());
}

// List 4 holds the green shades and a cell's name is its shade number, so cell 3 must load green's
// shade 3. No family is tapped beforehand: the family has to come from the list the cell sits in.
TEST_F(FingerScreen, AShadeSwitchesPaintingOnAndTakesItsColourFromItsOwnFamily) {
    seconds(0.4f);
    screen_->panningObject->setActive(true);
    eng::Object* cell = screen_->colorsShades[4]->findChild("3");
    ASSERT_TRUE(screen_->call("ColorShadesItemClicked", {eng::Ref<eng::Object>(cell)}));
    EXPECT_TRUE(painting());
    EXPECT_FALSE(shown(screen_->panningObject));
    EXPECT_EQ(engine_->paintColor, converted(*manager_->catalogue().shadeColour("green", 3)));

    // Under a list the screen does not know: painting on, the colour stays.
    screen_->disablePigmara();
    screen_->panningObject->setActive(true);
    screen_->colorShadesItemClicked(stray_);
    EXPECT_TRUE(painting());
    EXPECT_FALSE(shown(screen_->panningObject));
    EXPECT_EQ(engine_->paintColor, converted(*manager_->catalogue().shadeColour("green", 3)));

    // A shade its family does not have is a broken contract; where the build goes on, nothing changes.
    Catalogue noRedShades = manager_->catalogue();
    // Only the catalogue copy loses its red shades; the cell is still on screen, so the tap names
    // a shade the manager no longer has.
    noRedShades.colourFamilies.find("red")->shades.clear();
    manager_->setCatalogue(std::move(noRedShades));
    {
        RecordBrokenContracts contracts;
        screen_->colorShadesItemClicked(screen_->colorsShades[0]->findChild("2"));
        EXPECT_EQ(contracts.messages(),
                  std::vector<std::string>{"SetShadeColor: no shade 2 in the red family of 0"});
    }
    EXPECT_EQ(engine_->paintColor, converted(*manager_->catalogue().shadeColour("green", 3)));
}

// What only a mistake in the screen's layout or bindings can hand a handler; where the build goes
// on, the tab, the brush and the colour stay as they were.
TEST_F(FingerScreen, WhatTheLayoutNeverGivesIsABrokenContractThatChangesNothing) {
    // The state every move is measured against: a green colour, tab 1 and its brush. The tab comes
    // last because it sets the brush.
    screen_->baseColorItemClicked("green");
    screen_->tableItemListner("1");
    // Sits under the green list, so its family is known and only its name, which is no number, can
    // be refused.
    eng::Object& strayShade = world_->create("deep", screen_->colorsShades[4].get());
    eng::Object& plain = world_->create("Plain");
    struct Move {
        std::function<void()> go;
        const char* broken;
    };
    // The tabs run from 0 to 3, so "4" is refused as out of range just as "x" is refused for being
    // no number.
    const Move moves[] = {
        {[&] { screen_->tableItemListner("x"); }, "IsolatedFingerPanel: no tab \"x\""},
        {[&] { screen_->tableItemListner("4"); }, "IsolatedFingerPanel: no tab \"4\""},
        {[&] { screen_->colorShadesItemClicked(nullptr); },
         "IsolatedFingerPanel: a shade was chosen without its cell"},
        {[&] { screen_->colorShadesItemClicked(&strayShade); },
         "IsolatedFingerPanel: the shade cell \"deep\" is not named by a number"},
        {[&] { screen_->onItemClicked("x", "Palette"); },
         "IsolatedFingerPanel: the palette cell \"x\" is not named by a number"},
        {[&] { screen_->onBrushSizeClicked("0"); }, "IsolatedFingerPanel: no brush size \"0\""},
        {[&] { screen_->enableGridWrap(&plain); },
         "IsolatedFingerPanel: EnableGridWrap was given no wrap-around list"},
        {[&] { screen_->changeGemContainerParent(nullptr); },
         "IsolatedFingerPanel: ChangeGemContainerParent needs a gem container and gemContainerParent"},
        {[&] { screen_->ongemClicked(nullptr); }, "IsolatedFingerPanel: OngemClicked was given no gem"},
    };
    const paint::Color colour = engine_->paintColor;
    const int brush = engine_->brushSize;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.broken);
        // A new recorder for each move, so the messages hold this move's report alone, and a
        // second report from the same move would fail the comparison.
        RecordBrokenContracts contracts;
        m.go();
        EXPECT_EQ(contracts.messages(), std::vector<std::string>{m.broken});
        EXPECT_EQ(screen_->tab(), 1);
        EXPECT_EQ(engine_->brushSize, brush);
        EXPECT_EQ(engine_->paintColor, colour);
    }
}

// Tab and cell are text because the handlers take names; element is the palette index whose colour
// the cell must load.
struct PaletteCase {
    const char* tab;
    const char* cell;
    int element;
};

// GoogleTest finds this function by its name and prints a failing parameter with it instead of
// showing raw bytes.
void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << "tab " << c.tab << " cell " << c.cell;
}

class PaletteCell : public FingerScreen, public ::testing::WithParamInterface<PaletteCase> {};

// A cell's number is its palette index on either brush tab: cell 12 loads element 12 on tab 0 and
// on tab 1. The controls are shown beforehand so that the tap is seen to hide them.
TEST_P(PaletteCell, PaintsTheColourItShowsOnBothBrushesAndSwitchesPaintingOn) {
    seconds(0.4f);
    screen_->tableItemListner(GetParam().tab);
    screen_->panningObject->setActive(true);
    ASSERT_TRUE(screen_->call("OnItemClicked", {std::string(GetParam().cell), std::string("Palette")}));
    EXPECT_EQ(engine_->paintColor, converted(*manager_->catalogue().paletteColour(GetParam().element)));
    EXPECT_FALSE(shown(screen_->panningObject));
    EXPECT_TRUE(painting());
}

INSTANTIATE_TEST_SUITE_P(Cells, PaletteCell,
                         ::testing::Values(PaletteCase{"0", "0", 0}, PaletteCase{"1", "0", 0},
                                           PaletteCase{"1", "31", 31}, PaletteCase{"0", "12", 12},
                                           PaletteCase{"1", "12", 12}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite; tab 1 with cell 31 becomes Tab1Cell31.
                             return std::string("Tab") + info.param.tab + "Cell" + info.param.cell;
                         });

TEST_F(FingerScreen, TabsSetTheBrushShowTheirListAndOnlyTheGemTabShowsTheGemControls) {
    struct Case {
        int tab;
        int brush;  // 0: unchanged
        int list;
        bool gemControls;
    };
    // Tabs 0 and 1 share list 0 and differ in brush. The order enters the gem tab from a brush tab
    // and from the pattern tab, and leaves it for each kind too, so controls left over from the
    // tab before would show.
    const Case cases[] = {{1, 10, 0, false}, {0, 55, 0, false}, {2, 0, 1, true},
                          {3, 0, 2, false},  {2, 0, 1, true},   {1, 10, 0, false}};
    // Opens a shade list, so the first tab change has one to close.
    screen_->baseColorItemClicked("green");
    for (const Case& c : cases) {
        // 24 is neither brush tab's size, so it tells a tab that sets the brush from one that
        // leaves it: tab 0 turns 24 into 55, tab 2 keeps 24.
        engine_->brushSize = 24;
        ASSERT_TRUE(screen_->call("TableItemListner", {std::to_string(c.tab)}));
        EXPECT_EQ(screen_->tab(), c.tab);
        EXPECT_EQ(engine_->brushSize, c.brush ? c.brush : 24) << c.tab;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown(screen_->subScrollViews[k]), k == c.list) << c.tab << " " << k;
        EXPECT_EQ(shown(screen_->panningObject), c.gemControls) << c.tab;
        EXPECT_FALSE(shown(screen_->colorShadesGrid)) << c.tab;
        for (const auto& list : screen_->colorsShades)
            EXPECT_FALSE(shown(list)) << c.tab << " " << list->name();
    }
    EXPECT_TRUE(shown(screen_->visualCue)) << "the brush tabs keep the cue until she paints";
    screen_->tableItemListner("3");
    EXPECT_FALSE(shown(screen_->visualCue));
    screen_->tableItemListner("1");
}

// The brush tabs paint with the colour loaded, so the hint finger over the nail never invites a rub
// that does nothing; the gem and pattern tabs switch painting off; every colour tap switches it on.
TEST_F(FingerScreen, EveryColourTapAndBrushTabSwitchesPaintingOnAndOnlyTheGemAndPatternTabsOff) {
    const std::function<void()> taps[] = {
        [&] { screen_->baseColorItemClicked("green"); },
        // The palette answers on the brush tabs only: as if the list stayed out with the tab switched.
        [&] {
            screen_->tableItemListner("1");
            // Tab 1 has just switched painting on, so it is switched off again; otherwise the
            // palette tap would prove nothing.
            screen_->disablePigmara();
            screen_->onItemClicked("4", "Palette");
        },
        [&] { screen_->colorShadesItemClicked(screen_->colorsShades[4]->findChild("0")); },
        [&] { screen_->tableItemListner("0"); },
        [&] { screen_->tableItemListner("1"); },
    };
    for (const char* tab : {"2", "3"}) {
        for (const auto& tap : taps) {
            // Chosen again for every tap, because the tap before left painting on.
            screen_->tableItemListner(tab);
            EXPECT_FALSE(painting()) << tab;
            EXPECT_FALSE(shown(screen_->visualCue)) << tab;
            tap();
            EXPECT_TRUE(painting()) << tab;
        }
    }
    screen_->tableItemListner("1");
    EXPECT_TRUE(shown(screen_->visualCue)) << "the hint shows only where a rub paints";
    // A family tap paints with the family's bottle shade.
    screen_->baseColorItemClicked("green");
    EXPECT_EQ(engine_->paintColor,
              converted(*manager_->catalogue().shadeColour("green", IsolatedFingerPanel::kFamilyShade)));
}

// Going from green to pink must close one list as well as open the other. "Pink" matches no list,
// so even the pink one closes.
TEST_F(FingerScreen, AFamilyShowsOnlyItsOwnShades) {
    screen_->baseColorItemClicked("green");
    ASSERT_TRUE(screen_->call("BaseColorItemClicked", {std::string("pink")}));
    EXPECT_TRUE(shown(screen_->colorShadesGrid));
    for (const auto& list : screen_->colorsShades)
        EXPECT_EQ(shown(list), list->name() == "pink") << list->name();
    // Names are matched exactly.
    screen_->baseColorItemClicked("Pink");
    for (const auto& list : screen_->colorsShades) EXPECT_FALSE(shown(list)) << list->name();
}

// The component starts disabled, so only the handler can have enabled it. The handler receives the
// list's object and has to find the component on it.
TEST_F(FingerScreen, AListsWrapAroundIsSwitchedOnByName) {
    eng::Object& list = world_->create("GemList");
    auto* wrap = list.addComponent<eng::ui::WrapList>();
    wrap->setEnabled(false);
    ASSERT_TRUE(screen_->call("EnableGridWrap", {eng::Ref<eng::Object>(&list)}));
    EXPECT_TRUE(wrap->enabled());
}

TEST_F(FingerScreen, GemsStartAtTheTemplatesSizeAndTheLastPlacedIsCurrent) {
    eng::Object& first = place("Gem5");
    EXPECT_TRUE(shown(screen_->panningObject));
    EXPECT_EQ(first.parent(), container_);
    EXPECT_TRUE(first.activeInHierarchy());
    auto* picture = first.getComponent<TextureWidget>();
    EXPECT_EQ(picture->texture(), texture("Gems/Gem5"));
    EXPECT_EQ(picture->size, eng::Vec2(40, 30));
    EXPECT_EQ(current(), &first);
    EXPECT_EQ(screen_->preview->texture(), texture("Gems/Gem5"));

    first.setLocalPosition({20, 30, 0});
    eng::Object& second = place("Gem9");
    // Gems are 40 wide and 30 high, so 40 on either axis keeps two of them apart, and the larger
    // offset is the one tested. With the first at y 30 and the second below -60, they are over 90
    // apart on y.
    const eng::Vec3 apart = second.localPosition() - first.localPosition();
    EXPECT_GE(std::max(std::fabs(apart.x), std::fabs(apart.y)), 40) << "beside the first, not on it";
    EXPECT_LT(second.localPosition().y, -60) << "towards the base of the nail";
    EXPECT_EQ(container_->children(), (std::vector<eng::Object*>{&first, &second}));
    EXPECT_EQ(current(), &second);

    // Tapping a placed gem makes it current: each copy's button sends the copy itself.
    screen_->panningObject->setActive(false);
    eng::ui::fire(first.getComponent<eng::ui::Button>()->onClick, first);
    EXPECT_EQ(current(), &first);
    EXPECT_EQ(screen_->preview->texture(), texture("Gems/Gem5"));
    EXPECT_TRUE(shown(screen_->panningObject));
}

TEST_F(FingerScreen, DeletingMakesTheLastRemainingGemCurrentAndTheLastOneClearsThePreview) {
    screen_->onDeleteclicked();
    EXPECT_FALSE(screen_->preview->texture()) << "nothing to delete";
    eng::Object& a = place("Gem1");
    eng::Object& b = place("Gem2");
    eng::Object& c = place("Gem3");
    // The middle gem is made current, so deleting takes b and not c, the last one placed. Of a and
    // c, the last child c becomes current; the next delete leaves a, and the one after leaves
    // none.
    ASSERT_TRUE(screen_->call("OngemClicked", {eng::Ref<eng::Object>(&b)}));

    ASSERT_TRUE(screen_->call("OnDeleteclicked"));
    EXPECT_EQ(liveGems(), (std::vector<eng::Object*>{&a, &c}));
    EXPECT_EQ(current(), &c);
    EXPECT_EQ(screen_->preview->texture(), texture("Gems/Gem3"));

    screen_->onDeleteclicked();
    EXPECT_EQ(current(), &a);
    EXPECT_EQ(screen_->preview->texture(), texture("Gems/Gem1"));
    screen_->onDeleteclicked();
    EXPECT_EQ(container_->childCount(), 0);
    EXPECT_FALSE(screen_->preview->texture());
    EXPECT_FALSE(current());

    // With no gem left, deleting leaves the preview as it is.
    screen_->preview->setTexture(texture("Gems/Gem7"));
    screen_->onDeleteclicked();
    EXPECT_EQ(screen_->preview->texture(), texture("Gems/Gem7"));
}

TEST_F(FingerScreen, WithoutAGemContainerGemsAreNotPlacedAndNothingIsDeleted) {
    // With the container gone, tab changes, a gem tap, delete and reset must all still run. The
    // gem tap shows the controls but creates no gem, and the log says why.
    world_->destroyNow(*container_);
    screen_->tableItemListner("3");
    screen_->tableItemListner("2");
    screen_->panningObject->setActive(false);
    screen_->onItemClicked("Gem4", "Gems");
    EXPECT_TRUE(shown(screen_->panningObject));
    EXPECT_FALSE(screen_->gemCreated());
    screen_->onDeleteclicked();
    screen_->resetFinger();
    EXPECT_TRUE(log_.contains("IsolatedFingerPanel: no gem container on the nail; the gem is not placed"));
}

TEST_F(FingerScreen, APatternReplacesTheOldOneHidesTheGemControlsAndCanBeRemoved) {
    place("Gem1");
    ASSERT_TRUE(shown(screen_->panningObject));
    screen_->tableItemListner("3");
    // The pattern tab hides these controls itself; they are shown again so that the pattern tap is
    // seen to hide them.
    screen_->panningObject->setActive(true);
    screen_->onItemClicked("Pattren4", "Pattrens");
    EXPECT_FALSE(shown(screen_->panningObject));
    EXPECT_EQ(screen_->pattren->texture(), texture("Pattrens/Pattren4"));
    screen_->onItemClicked("Pattren9", "Pattrens");
    EXPECT_EQ(screen_->pattren->texture(), texture("Pattrens/Pattren9"));
    ASSERT_TRUE(screen_->call("RemoveNailPattern"));
    EXPECT_FALSE(screen_->pattren->texture());
    screen_->tableItemListner("2");
    EXPECT_TRUE(shown(screen_->panningObject));
}

TEST_F(FingerScreen, ANailArrivesWithItsGemsAtFullSizeAndItsLastGemCurrent) {
    // The container as it sits on a hand nail: small, elsewhere, with two gems.
    eng::Object& nail = world_->create("Nail");
    eng::Object& other = world_->create("GemContainer", &nail);
    // Scale, position and turn all differ from the defaults, so each must be reset on arrival:
    // 0.15 to 1, the offset to 0 and the 30 degrees to 0.
    other.setLocalScale({0.15f, 0.15f, 0.15f});
    other.setLocalPosition({12, -4, 0});
    other.setLocalRotation(30);
    for (const char* key : {"Gem6", "Gem8"}) {
        eng::Object& g = world_->create(key, &other);
        g.addComponent<TextureWidget>()->setTexture(texture(std::string("Gems/") + key));
    }
    world_->destroyNow(*container_);
    ASSERT_TRUE(world_->messages().send(screen_->object(), "ChangeGemContainerParent",
                                        {eng::Ref<eng::Object>(&other)}));
    EXPECT_EQ(other.parent(), screen_->gemContainerParent.get());
    EXPECT_EQ(other.localScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(other.localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(other.localRotation(), 0);
    EXPECT_EQ(current(), other.child(1));
    EXPECT_EQ(screen_->preview->texture(), texture("Gems/Gem8"));

    // A nail with no gems has no current gem: nothing of another nail's stays in the gem buttons' reach.
    eng::Object& empty = world_->create("GemContainer", &nail);
    world_->destroyNow(other);
    eng::Object& elsewhere = world_->create("Kept");
    // An object from elsewhere is made current, so the null below shows that the handler cleared
    // it and did not just skip a nail without gems.
    manager_->setCurrentGem(&elsewhere);
    screen_->changeGemContainerParent(&empty);
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(screen_->preview->texture());
}

TEST_F(FingerScreen, TheNailsOwnPatternIsShownAndNoneClearsTheLayer) {
    // The manager holds the pattern and the handler brings the layer in line with it at each call,
    // so a null pattern must clear the layer, not keep Pattren2.
    manager_->setUndecoratedPattern(texture("Pattrens/Pattren2"));
    ASSERT_TRUE(world_->messages().send(screen_->object(), "ApplyPattren"));
    EXPECT_EQ(screen_->pattren->texture(), texture("Pattrens/Pattren2"));
    manager_->setUndecoratedPattern(nullptr);
    screen_->applyPattren();
    EXPECT_FALSE(screen_->pattren->texture());
}

class Applying : public FingerScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(Applying, HandsTheDesignBackAndFadesTheHandInOverASecond) {
    const bool one = GetParam();
    place("Gem3");
    screen_->baseColorItemClicked("blue");
    hand_->content->setActive(false);
    ASSERT_TRUE(screen_->call(one ? "ApplyOnOne" : "ApplyDecoration"));
    // A single entry means the hand received the design once, with the flag that fits the
    // operation. Its alpha is 0 at that moment, so the hand does not flash up before the fade.
    EXPECT_EQ(hand_->placed, std::vector<bool>{one});
    EXPECT_EQ(hand_->alphaOnArrival, 0);
    EXPECT_EQ(manager_->decoratedNail(), &screen_->nailPanelTexture->object());
    EXPECT_EQ(manager_->decoratedPattern(), &screen_->pattren->object());
    EXPECT_EQ(manager_->decoratedGems(), container_);
    EXPECT_TRUE(shown(screen_->nextButton));
    EXPECT_TRUE(shown(hand_->content));
    EXPECT_FALSE(shown(screen_->currentPanel));
    EXPECT_FALSE(shown(screen_->colorShadesGrid));
    for (const auto& list : screen_->colorsShades) EXPECT_FALSE(shown(list));

    auto* fade = hand_->content->getComponent<eng::ui::Panel>();
    // Halfway through the second the alpha is near 0.5, with some slack for frame steps. The next
    // wait brings the total to 1.05 seconds, past the end, where the alpha must rest at 1.
    seconds(0.5f);
    EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, Applying, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OneNail" : "AllFive"; });

TEST_F(FingerScreen, ResettingEmptiesTheNailFromTheNextFrameAndRestartsThePaintFromTheBlankNail) {
    engine_->assignNailTexture(plainTexture(30, 60, "Painted"));
    place("Gem1");
    eng::Object& last = place("Gem2");
    screen_->tableItemListner("3");
    screen_->onItemClicked("Pattren1", "Pattrens");
    ASSERT_EQ(engine_->texWidth(), 30);

    ASSERT_TRUE(screen_->call("ResetFinger"));
    // The reset works at two speeds: pattern and paint are replaced at once, while the gems are
    // only marked to go. Code running in the same frame still finds both gems and a current one.
    EXPECT_EQ(container_->childCount(), 2) << "the gems go at the end of the frame";
    EXPECT_FALSE(screen_->pattren->texture());
    const eng::TexturePtr blank = texture("NailShapes/NailShape1");
    ASSERT_TRUE(blank);
    EXPECT_EQ(engine_->texWidth(), blank->width());
    EXPECT_EQ(current(), &last) << "the current gem is left as it is";
    frames(2);
    EXPECT_EQ(container_->childCount(), 0);
    EXPECT_FALSE(current());
    // The nail on screen must show the texture the engine now paints into, or later strokes would
    // not appear.
    EXPECT_EQ(screen_->nailPanelTexture->texture(), engine_->tex());
    EXPECT_EQ(container_->parent(), screen_->gemContainerParent.get()) << "the same nail is still edited";
}

TEST_F(FingerScreen, TheGemChosenLastLandsAtTheNextTouchOfTheNailAndOnlyThatOne) {
    eng::Object& first = place("Gem1");
    // Placing a gem also makes it the waiting one. The first touch moves it and ends the wait, so
    // a later touch has nothing to move.
    ASSERT_EQ(screen_->waitingGem(), &first);
    // World points: the container sits at the screen's origin here.
    ASSERT_TRUE(world_->messages().send(screen_->object(), "PutGemAt", {40.0f, 120.0f}));
    EXPECT_EQ(first.localPosition(), eng::Vec3(40, 120, 0));
    EXPECT_FALSE(screen_->waitingGem());
    screen_->putGemAt(-50, -50);
    EXPECT_EQ(first.localPosition(), eng::Vec3(40, 120, 0)) << "a second touch moves nothing";

    // Right on the first gem (both 40 wide), the second moves aside just enough to leave it in sight.
    eng::Object& second = place("Gem2");
    // The touch asks for an offset of 5 and -2 from the first gem, which would nearly cover it.
    // The larger offset must end at 28 or more but under 36, less than a gem's width of 40.
    screen_->putGemAt(45, 118);
    const eng::Vec3 d = second.localPosition() - first.localPosition();
    EXPECT_GE(std::max(std::fabs(d.x), std::fabs(d.y)), 28);
    EXPECT_LT(std::max(std::fabs(d.x), std::fabs(d.y)), 36);

    // Another tab, a tap on a gem, or applying: the waiting gem stays where it is.
    for (int way = 0; way < 3; ++way) {
        // A new gem for each way, since each way ends the wait of its own gem. The touch below
        // aims far off, so a wait that had not ended would show as a move.
        eng::Object& waiting = place("Gem3");
        const eng::Vec3 at = waiting.localPosition();
        if (way == 0) screen_->tableItemListner("3");
        if (way == 1) screen_->ongemClicked(&first);
        if (way == 2) {
            screen_->applyOnOne();
            // Switched on again so that the gem stays put because its wait has ended, not because
            // the screen is off.
            screen_->object().setActive(true);
        }
        screen_->putGemAt(-100, -250);
        EXPECT_EQ(waiting.localPosition(), at) << way;
    }

    // Off the nail's box, it lands on the nearest spot of the nail.
    eng::Object& last = place("Gem4");
    screen_->putGemAt(900, 0);
    // The touch at x 900 must be pulled in to 166.5 or less; only this side of the box is checked.
    EXPECT_LE(last.localPosition().x, 166.5f);
}
