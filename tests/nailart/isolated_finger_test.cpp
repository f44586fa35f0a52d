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

paint::Color converted(eng::Color c) {
    auto b = [](float v) { return paint::Byte(v * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

class FingerScreen : public FingerScene {
  protected:
    void SetUp() override {
        FingerScene::SetUp();
        openFinger();
    }
};

TEST_F(FingerScreen, ShowsTheCharactersFingerReadyToPaintAtOnce) {
    auto* finger = screen->fingerTxt->getComponent<TextureWidget>();
    const eng::TexturePtr picture = texture("Fingers/3");
    ASSERT_TRUE(picture);
    EXPECT_EQ(finger->texture(), picture);
    EXPECT_EQ(finger->size, eng::Vec2(float(picture->width()), float(picture->height())));
    EXPECT_TRUE(painting()) << "her first rub paints";
    EXPECT_EQ(engine->brushSize, IsolatedFingerPanel::kBroadBrush)
        << "the first tab's brush from the first touch";
    EXPECT_TRUE(shown(screen->visualCue));
    seconds(0.4f);
    EXPECT_TRUE(painting());

    // Off on the gems; the nail opened again on a brush paints again.
    screen->TableItemListner("2");
    EXPECT_FALSE(painting());
    screen->TableItemListner("0");
    screen->object().setActive(false);
    screen->object().setActive(true);
    EXPECT_TRUE(painting());
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
}

TEST_F(FingerScreen, AShadeSwitchesPaintingOnAndTakesItsColourFromItsOwnFamily) {
    seconds(0.4f);
    screen->panningObject->setActive(true);
    eng::Object* cell = screen->colorsShades[4]->findChild("3");
    ASSERT_TRUE(screen->call("ColorShadesItemClicked", {eng::Ref<eng::Object>(cell)}));
    EXPECT_TRUE(painting());
    EXPECT_FALSE(shown(screen->panningObject));
    EXPECT_EQ(engine->paintColor, converted(*manager->catalogue.shadeColour("green", 3)));

    // Under a list the screen does not know: painting on, the colour stays.
    screen->DisablePigmara();
    screen->panningObject->setActive(true);
    screen->ColorShadesItemClicked(stray);
    EXPECT_TRUE(painting());
    EXPECT_FALSE(shown(screen->panningObject));
    EXPECT_EQ(engine->paintColor, converted(*manager->catalogue.shadeColour("green", 3)));

    // A shade its family does not have is a broken contract; where the build goes on, nothing changes.
    manager->catalogue.colourFamilies.find("red")->shades.clear();
    {
        RecordBrokenContracts contracts;
        screen->ColorShadesItemClicked(screen->colorsShades[0]->findChild("2"));
        EXPECT_EQ(contracts.messages(),
                  std::vector<std::string>{"SetShadeColor: no shade 2 in the red family of 0"});
    }
    EXPECT_EQ(engine->paintColor, converted(*manager->catalogue.shadeColour("green", 3)));
}

// What only a mistake in the screen's layout or bindings can hand a handler; where the build goes
// on, the tab, the brush and the colour stay as they were.
TEST_F(FingerScreen, WhatTheLayoutNeverGivesIsABrokenContractThatChangesNothing) {
    screen->BaseColorItemClicked("green");
    screen->TableItemListner("1");
    eng::Object& strayShade = world->create("deep", screen->colorsShades[4].get());
    eng::Object& plain = world->create("Plain");
    struct Move {
        std::function<void()> go;
        const char* broken;
    };
    const Move moves[] = {
        {[&] { screen->TableItemListner("x"); }, "IsolatedFingerPanel: no tab \"x\""},
        {[&] { screen->TableItemListner("4"); }, "IsolatedFingerPanel: no tab \"4\""},
        {[&] { screen->ColorShadesItemClicked(nullptr); },
         "IsolatedFingerPanel: a shade was chosen without its cell"},
        {[&] { screen->ColorShadesItemClicked(&strayShade); },
         "IsolatedFingerPanel: the shade cell \"deep\" is not named by a number"},
        {[&] { screen->OnItemClicked("x", "Palette"); },
         "IsolatedFingerPanel: the palette cell \"x\" is not named by a number"},
        {[&] { screen->OnBrushSizeClicked("0"); }, "IsolatedFingerPanel: no brush size \"0\""},
        {[&] { screen->EnableGridWrap(&plain); },
         "IsolatedFingerPanel: EnableGridWrap was given no wrap-around list"},
        {[&] { screen->ChangeGemContainerParent(nullptr); },
         "IsolatedFingerPanel: ChangeGemContainerParent needs a gem container and gemContainerParent"},
        {[&] { screen->OngemClicked(nullptr); }, "IsolatedFingerPanel: OngemClicked was given no gem"},
    };
    const paint::Color colour = engine->paintColor;
    const int brush = engine->brushSize;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.broken);
        RecordBrokenContracts contracts;
        m.go();
        EXPECT_EQ(contracts.messages(), std::vector<std::string>{m.broken});
        EXPECT_EQ(screen->i, 1);
        EXPECT_EQ(engine->brushSize, brush);
        EXPECT_EQ(engine->paintColor, colour);
    }
}

struct PaletteCase {
    const char* tab;
    const char* cell;
    int element;
};

void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << "tab " << c.tab << " cell " << c.cell;
}

class PaletteCell : public FingerScreen, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(PaletteCell, PaintsTheColourItShowsOnBothBrushesAndSwitchesPaintingOn) {
    seconds(0.4f);
    screen->TableItemListner(GetParam().tab);
    screen->panningObject->setActive(true);
    ASSERT_TRUE(screen->call("OnItemClicked", {std::string(GetParam().cell), std::string("Palette")}));
    EXPECT_EQ(engine->paintColor, converted(*manager->catalogue.paletteColour(GetParam().element)));
    EXPECT_FALSE(shown(screen->panningObject));
    EXPECT_TRUE(painting());
}

INSTANTIATE_TEST_SUITE_P(Cells, PaletteCell,
                         ::testing::Values(PaletteCase{"0", "0", 0}, PaletteCase{"1", "0", 0},
                                           PaletteCase{"1", "31", 31}, PaletteCase{"0", "12", 12},
                                           PaletteCase{"1", "12", 12}),
                         [](const auto& info) {
                             return std::string("Tab") + info.param.tab + "Cell" + info.param.cell;
                         });

TEST_F(FingerScreen, TabsSetTheBrushShowTheirListAndOnlyTheGemTabShowsTheGemControls) {
    struct Case {
        int tab;
        int brush;  // 0: unchanged
        int list;
        bool gemControls;
    };
    const Case cases[] = {{1, 10, 0, false}, {0, 55, 0, false}, {2, 0, 1, true},
                          {3, 0, 2, false},  {2, 0, 1, true},   {1, 10, 0, false}};
    screen->BaseColorItemClicked("green");
    for (const Case& c : cases) {
        engine->brushSize = 24;
        ASSERT_TRUE(screen->call("TableItemListner", {std::to_string(c.tab)}));
        EXPECT_EQ(screen->i, c.tab);
        EXPECT_EQ(engine->brushSize, c.brush ? c.brush : 24) << c.tab;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown(screen->SubScrollViews[k]), k == c.list) << c.tab << " " << k;
        EXPECT_EQ(shown(screen->panningObject), c.gemControls) << c.tab;
        EXPECT_FALSE(shown(screen->colorShadesGrid)) << c.tab;
        for (const auto& list : screen->colorsShades)
            EXPECT_FALSE(shown(list)) << c.tab << " " << list->name();
    }
    EXPECT_TRUE(shown(screen->visualCue)) << "the brush tabs keep the cue until she paints";
    screen->TableItemListner("3");
    EXPECT_FALSE(shown(screen->visualCue));
    screen->TableItemListner("1");
}

// The brush tabs paint with the colour loaded, so the hint finger over the nail never invites a rub
// that does nothing; the gem and pattern tabs switch painting off; every colour tap switches it on.
TEST_F(FingerScreen, EveryColourTapAndBrushTabSwitchesPaintingOnAndOnlyTheGemAndPatternTabsOff) {
    const std::function<void()> taps[] = {
        [&] { screen->BaseColorItemClicked("green"); },
        // The palette answers on the brush tabs only: as if the list stayed out with the tab switched.
        [&] {
            screen->i = 1;
            screen->OnItemClicked("4", "Palette");
        },
        [&] { screen->ColorShadesItemClicked(screen->colorsShades[4]->findChild("0")); },
        [&] { screen->TableItemListner("0"); },
        [&] { screen->TableItemListner("1"); },
    };
    for (const char* tab : {"2", "3"}) {
        for (const auto& tap : taps) {
            screen->TableItemListner(tab);
            EXPECT_FALSE(painting()) << tab;
            EXPECT_FALSE(shown(screen->visualCue)) << tab;
            tap();
            EXPECT_TRUE(painting()) << tab;
        }
    }
    screen->TableItemListner("1");
    EXPECT_TRUE(shown(screen->visualCue)) << "the hint shows only where a rub paints";
    // A family tap paints with the family's bottle shade.
    screen->BaseColorItemClicked("green");
    EXPECT_EQ(engine->paintColor,
              converted(*manager->catalogue.shadeColour("green", IsolatedFingerPanel::kFamilyShade)));
}

TEST_F(FingerScreen, AFamilyShowsOnlyItsOwnShades) {
    screen->BaseColorItemClicked("green");
    ASSERT_TRUE(screen->call("BaseColorItemClicked", {std::string("pink")}));
    EXPECT_TRUE(shown(screen->colorShadesGrid));
    for (const auto& list : screen->colorsShades)
        EXPECT_EQ(shown(list), list->name() == "pink") << list->name();
    // Names are matched exactly.
    screen->BaseColorItemClicked("Pink");
    for (const auto& list : screen->colorsShades) EXPECT_FALSE(shown(list)) << list->name();
}

TEST_F(FingerScreen, AListsWrapAroundIsSwitchedOnByName) {
    eng::Object& list = world->create("GemList");
    auto* wrap = list.addComponent<eng::ui::WrapList>();
    wrap->setEnabled(false);
    ASSERT_TRUE(screen->call("EnableGridWrap", {eng::Ref<eng::Object>(&list)}));
    EXPECT_TRUE(wrap->enabled());
}

TEST_F(FingerScreen, GemsStartAtTheTemplatesSizeAndTheLastPlacedIsCurrent) {
    eng::Object& first = place("Gem5");
    EXPECT_TRUE(shown(screen->panningObject));
    EXPECT_EQ(first.parent(), container);
    EXPECT_TRUE(first.activeInHierarchy());
    auto* picture = first.getComponent<TextureWidget>();
    EXPECT_EQ(picture->texture(), texture("Gems/Gem5"));
    EXPECT_EQ(picture->size, eng::Vec2(40, 30));
    EXPECT_EQ(current(), &first);
    EXPECT_EQ(screen->preview->texture(), texture("Gems/Gem5"));

    first.setLocalPosition({20, 30, 0});
    eng::Object& second = place("Gem9");
    const eng::Vec3 apart = second.localPosition() - first.localPosition();
    EXPECT_GE(std::max(std::fabs(apart.x), std::fabs(apart.y)), 40) << "beside the first, not on it";
    EXPECT_LT(second.localPosition().y, -60) << "towards the base of the nail";
    EXPECT_EQ(container->children(), (std::vector<eng::Object*>{&first, &second}));
    EXPECT_EQ(current(), &second);

    // Tapping a placed gem makes it current: each copy's button sends the copy itself.
    screen->panningObject->setActive(false);
    eng::ui::fire(first.getComponent<eng::ui::Button>()->onClick, first);
    EXPECT_EQ(current(), &first);
    EXPECT_EQ(screen->preview->texture(), texture("Gems/Gem5"));
    EXPECT_TRUE(shown(screen->panningObject));
}

TEST_F(FingerScreen, DeletingMakesTheLastRemainingGemCurrentAndTheLastOneClearsThePreview) {
    screen->OnDeleteclicked();
    EXPECT_FALSE(screen->preview->texture()) << "nothing to delete";
    eng::Object& a = place("Gem1");
    eng::Object& b = place("Gem2");
    eng::Object& c = place("Gem3");
    ASSERT_TRUE(screen->call("OngemClicked", {eng::Ref<eng::Object>(&b)}));

    ASSERT_TRUE(screen->call("OnDeleteclicked"));
    EXPECT_EQ(liveGems(), (std::vector<eng::Object*>{&a, &c}));
    EXPECT_EQ(current(), &c);
    EXPECT_EQ(screen->preview->texture(), texture("Gems/Gem3"));

    screen->OnDeleteclicked();
    EXPECT_EQ(current(), &a);
    EXPECT_EQ(screen->preview->texture(), texture("Gems/Gem1"));
    screen->OnDeleteclicked();
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_FALSE(screen->preview->texture());
    EXPECT_FALSE(current());

    // With no gem left, deleting leaves the preview as it is.
    screen->preview->setTexture(texture("Gems/Gem7"));
    screen->OnDeleteclicked();
    EXPECT_EQ(screen->preview->texture(), texture("Gems/Gem7"));
}

TEST_F(FingerScreen, WithoutAGemContainerGemsAreNotPlacedAndNothingIsDeleted) {
    world->destroyNow(*container);
    screen->TableItemListner("3");
    screen->TableItemListner("2");
    screen->panningObject->setActive(false);
    screen->OnItemClicked("Gem4", "Gems");
    EXPECT_TRUE(shown(screen->panningObject));
    EXPECT_FALSE(screen->gemCreated);
    screen->OnDeleteclicked();
    screen->ResetFinger();
    EXPECT_TRUE(log.contains("IsolatedFingerPanel: no gem container on the nail; the gem is not placed"));
}

TEST_F(FingerScreen, APatternReplacesTheOldOneHidesTheGemControlsAndCanBeRemoved) {
    place("Gem1");
    ASSERT_TRUE(shown(screen->panningObject));
    screen->TableItemListner("3");
    screen->panningObject->setActive(true);
    screen->OnItemClicked("Pattren4", "Pattrens");
    EXPECT_FALSE(shown(screen->panningObject));
    EXPECT_EQ(screen->Pattren->texture(), texture("Pattrens/Pattren4"));
    screen->OnItemClicked("Pattren9", "Pattrens");
    EXPECT_EQ(screen->Pattren->texture(), texture("Pattrens/Pattren9"));
    ASSERT_TRUE(screen->call("RemoveNailPattern"));
    EXPECT_FALSE(screen->Pattren->texture());
    screen->TableItemListner("2");
    EXPECT_TRUE(shown(screen->panningObject));
}

TEST_F(FingerScreen, ANailArrivesWithItsGemsAtFullSizeAndItsLastGemCurrent) {
    // The container as it sits on a hand nail: small, elsewhere, with two gems.
    eng::Object& nail = world->create("Nail");
    eng::Object& other = world->create("GemContainer", &nail);
    other.setLocalScale({0.15f, 0.15f, 0.15f});
    other.setLocalPosition({12, -4, 0});
    other.setLocalRotation(30);
    for (const char* key : {"Gem6", "Gem8"}) {
        eng::Object& g = world->create(key, &other);
        g.addComponent<TextureWidget>()->setTexture(texture(std::string("Gems/") + key));
    }
    world->destroyNow(*container);
    ASSERT_TRUE(
        world->sendMessage(screen->object(), "ChangeGemContainerParent", {eng::Ref<eng::Object>(&other)}));
    EXPECT_EQ(other.parent(), screen->gemContainerParent.get());
    EXPECT_EQ(other.localScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(other.localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(other.localRotation(), 0);
    EXPECT_EQ(current(), other.child(1));
    EXPECT_EQ(screen->preview->texture(), texture("Gems/Gem8"));

    // A nail with no gems has no current gem: nothing of another nail's stays in the gem buttons' reach.
    eng::Object& empty = world->create("GemContainer", &nail);
    world->destroyNow(other);
    eng::Object& elsewhere = world->create("Kept");
    manager->currentlyClickedGem = &elsewhere;
    screen->ChangeGemContainerParent(&empty);
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(screen->preview->texture());
}

TEST_F(FingerScreen, TheNailsOwnPatternIsShownAndNoneClearsTheLayer) {
    manager->unDecoratedPattren = texture("Pattrens/Pattren2");
    ASSERT_TRUE(world->sendMessage(screen->object(), "ApplyPattren"));
    EXPECT_EQ(screen->Pattren->texture(), texture("Pattrens/Pattren2"));
    manager->unDecoratedPattren = nullptr;
    screen->ApplyPattren();
    EXPECT_FALSE(screen->Pattren->texture());
}

class Applying : public FingerScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(Applying, HandsTheDesignBackAndFadesTheHandInOverASecond) {
    const bool one = GetParam();
    place("Gem3");
    screen->BaseColorItemClicked("blue");
    hand->content->setActive(false);
    ASSERT_TRUE(screen->call(one ? "ApplyOnOne" : "ApplyDecoration"));
    EXPECT_EQ(hand->placed, std::vector<bool>{one});
    EXPECT_EQ(hand->alphaOnArrival, 0);
    EXPECT_EQ(manager->decoratedNail.get(), &screen->nailPanelTexture->object());
    EXPECT_EQ(manager->decoratedPattren.get(), &screen->Pattren->object());
    EXPECT_EQ(manager->decoratedGems.get(), container);
    EXPECT_TRUE(shown(screen->NextButton));
    EXPECT_TRUE(shown(hand->content));
    EXPECT_FALSE(shown(screen->currentPanel));
    EXPECT_FALSE(shown(screen->colorShadesGrid));
    for (const auto& list : screen->colorsShades) EXPECT_FALSE(shown(list));

    auto* fade = hand->content->getComponent<eng::ui::Panel>();
    seconds(0.5f);
    EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, Applying, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OneNail" : "AllFive"; });

TEST_F(FingerScreen, ResettingEmptiesTheNailFromTheNextFrameAndRestartsThePaintFromTheBlankNail) {
    engine->AssignNailTexture(plainTexture(30, 60, "Painted"));
    place("Gem1");
    eng::Object& last = place("Gem2");
    screen->TableItemListner("3");
    screen->OnItemClicked("Pattren1", "Pattrens");
    ASSERT_EQ(engine->texWidth, 30);

    ASSERT_TRUE(screen->call("ResetFinger"));
    EXPECT_EQ(container->childCount(), 2) << "the gems go at the end of the frame";
    EXPECT_FALSE(screen->Pattren->texture());
    const eng::TexturePtr blank = texture("NailShapes/NailShape1");
    ASSERT_TRUE(blank);
    EXPECT_EQ(engine->texWidth, blank->width());
    EXPECT_EQ(current(), &last) << "the current gem is left as it is";
    frames(2);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_FALSE(current());
    EXPECT_EQ(screen->nailPanelTexture->texture(), engine->tex);
    EXPECT_EQ(container->parent(), screen->gemContainerParent.get()) << "the same nail is still edited";
}

TEST_F(FingerScreen, TheGemChosenLastLandsAtTheNextTouchOfTheNailAndOnlyThatOne) {
    eng::Object& first = place("Gem1");
    ASSERT_EQ(screen->waitingGem.get(), &first);
    // World points: the container sits at the screen's origin here.
    ASSERT_TRUE(world->sendMessage(screen->object(), "PutGemAt", {40.0f, 120.0f}));
    EXPECT_EQ(first.localPosition(), eng::Vec3(40, 120, 0));
    EXPECT_FALSE(screen->waitingGem);
    screen->PutGemAt(-50, -50);
    EXPECT_EQ(first.localPosition(), eng::Vec3(40, 120, 0)) << "a second touch moves nothing";

    // Right on the first gem (both 40 wide), the second moves aside just enough to leave it in sight.
    eng::Object& second = place("Gem2");
    screen->PutGemAt(45, 118);
    const eng::Vec3 d = second.localPosition() - first.localPosition();
    EXPECT_GE(std::max(std::fabs(d.x), std::fabs(d.y)), 28);
    EXPECT_LT(std::max(std::fabs(d.x), std::fabs(d.y)), 36);

    // Another tab, a tap on a gem, or applying: the waiting gem stays where it is.
    for (int way = 0; way < 3; ++way) {
        eng::Object& waiting = place("Gem3");
        const eng::Vec3 at = waiting.localPosition();
        if (way == 0) screen->TableItemListner("3");
        if (way == 1) screen->OngemClicked(&first);
        if (way == 2) {
            screen->ApplyOnOne();
            screen->object().setActive(true);
        }
        screen->PutGemAt(-100, -250);
        EXPECT_EQ(waiting.localPosition(), at) << way;
    }

    // Off the nail's box, it lands on the nearest spot of the nail.
    eng::Object& last = place("Gem4");
    screen->PutGemAt(900, 0);
    EXPECT_LE(last.localPosition().x, 166.5f);
}
