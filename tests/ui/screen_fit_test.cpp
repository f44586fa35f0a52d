#include "engine/ui/screen_fit.hpp"

#include <gtest/gtest.h>

#include "engine/physics/touch_area.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/upright_layout.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Scene;

namespace {

// The screen size is in pixels, the other lengths in design units. An anchor component of -1 or 1
// means an edge of the free area and 0 its middle, and the offset leads inwards from there. On a
// 1920-unit width, anchor 1 and offset 150 give 960 - 150 = 810. The scale is the largest at which
// the contained box fits the area, but no more than the last field.
struct FitCase {
    const char* label;
    int width, height;
    Vec2 anchor, offset, contain;
    ui::Insets margins;
    Vec2 position;  // design units from the screen's centre
    float scale;
    float largest = 1;
};

// A 4:3 tablet is 1440 units wide, 16:9 1920, 21:9 2560; a portrait screen shows the 4:3 layout.
TEST(ScreenFit, PinsAndScalesInTheFreeAreaOfEveryShape) {
    // The bars show the arithmetic. Margins of 540 and 230 on 1920 units leave -420 to 730: the
    // middle is 155, and 1150 units hold the 860 wide box at full size. At 4:3 only 1440 - 770 =
    // 670 units remain, so the scale is 670 / 860. In the grown case height decides: 1080 / 900 =
    // 1.2, below both the width's 1200 / 760 and the cap of 1.25.
    const FitCase cases[] = {
        {"corner at 16:9", 1920, 1080, {1, -1}, {150, 180}, {}, {}, {810, -360}, 1},
        {"corner at 4:3", 2048, 1536, {1, -1}, {150, 180}, {}, {}, {570, -360}, 1},
        {"corner at 21:9", 2560, 1080, {1, -1}, {150, 180}, {}, {}, {1130, -360}, 1},
        {"between bars at 16:9", 1280, 720, {0, -1}, {}, {860, 1000}, {540, 230}, {155, -540}, 1},
        {"between bars at 4:3: scaled down to the room left",
         2048,
         1536,
         {0, -1},
         {},
         {860, 1000},
         {540, 230},
         {155, -540},
         670.0f / 860},
        {"between bars at 16:9, grown to the room's height",
         1920,
         1080,
         {0, -1},
         {},
         {760, 900},
         {490, 230},
         {130, -540},
         1.2f,
         1.25f},
        {"between bars at 4:3, grown no more than the room's width",
         2048,
         1536,
         {0, -1},
         {},
         {760, 900},
         {490, 230},
         {130, -540},
         720.0f / 760,
         1.25f},
        {"a dialog on a portrait phone keeps the 4:3 layout",
         1080,
         2340,
         {0, 0},
         {},
         {1400, 900},
         {},
         {0, 0},
         1},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case has a scene of its own, so no layout carries over from the previous screen
        // size.
        Scene s(c.width, c.height);
        Object& o = s.world.create("Fitted", s.root);
        auto* fit = o.addComponent<ui::ScreenFit>();
        fit->anchor = c.anchor;
        fit->offset = c.offset;
        fit->contain = c.contain;
        fit->margins = c.margins;
        fit->largest = c.largest;
        s.frames();
        EXPECT_NEAR(o.localPosition().x, c.position.x, 0.5f);
        EXPECT_NEAR(o.localPosition().y, c.position.y, 0.5f);
        EXPECT_NEAR(o.localScale().x, c.scale, 1e-3f);
    }
}

// With the photo off, the base margins give the middle 155 and scale 1. With it on, margins of 340
// and 330 leave -620 to 630, so the middle is 5, and the height limits the scale to 1080 / 1100.
TEST(ScreenFit, AnAlternativeHoldsWhileItsObjectIsActiveAndAResizeRelaysAtOnce) {
    Scene s(1280, 720);
    Object& photo = s.world.create("Photo", s.root);
    photo.setActive(false);
    Object& o = s.world.create("Stage", s.root);
    auto* fit = o.addComponent<ui::ScreenFit>();
    fit->margins = {.left = 540, .right = 230};
    fit->contain = {860, 1000};
    fit->alternatives.push_back({&photo, {.left = 340, .right = 330}, {1230, 1100}});
    s.frames();
    EXPECT_NEAR(o.localPosition().x, 155, 0.5f);
    EXPECT_FLOAT_EQ(o.localScale().x, 1);

    photo.setActive(true);
    s.frames();
    EXPECT_NEAR(o.localPosition().x, 5, 0.5f);
    EXPECT_NEAR(o.localScale().x, 1080.0f / 1100, 1e-3f);

    // Now the width limits instead: 1440 - 670 = 770 units for a box of 1230. The middle stays at
    // 5, because it depends only on the difference of the margins.
    s.world.setScreenSize(2048, 1536);
    s.frames();
    EXPECT_NEAR(o.localPosition().x, 5, 0.5f);
    EXPECT_NEAR(o.localScale().x, 770.0f / 1230, 1e-3f);
}

TEST(ScreenFit, APivotPinsAPointOfTheObjectAtItsScale) {
    // The frame's centre, 500 above the stage's origin, stands at the middle of the free area
    // whatever the scale; back on the hand, the stage stands on the bottom edge again.
    Scene s(2048, 1536);
    Object& photo = s.world.create("Photo", s.root);
    Object& o = s.world.create("Stage", s.root);
    auto* fit = o.addComponent<ui::ScreenFit>();
    fit->anchor = {0, -1};
    fit->margins = {.left = 490, .right = 230};
    fit->contain = {760, 900};
    // The last pair is the pivot, in the object's own units.
    fit->alternatives.push_back({&photo, {.left = 340, .right = 330}, {1230, 1140}, 1, {0, 0}, {0, 500}});
    s.frames();
    const float scale = 770.0f / 1230;
    EXPECT_NEAR(o.localScale().x, scale, 1e-3f);
    EXPECT_NEAR(o.localPosition().x, 5, 0.5f);
    // The pivot's distance shrinks with the object: at 770 / 1230, or about 0.626, the origin has
    // to stand some 313 units from the middle, not 500.
    EXPECT_NEAR(o.localPosition().y + 500 * scale, 0, 0.5f);

    photo.setActive(false);
    s.frames();
    // The base layout again: margins of 490 and 230 put the middle at 130, and the anchor's -1
    // puts the origin at half of 1080.
    EXPECT_NEAR(o.localPosition().x, 130, 0.5f);
    EXPECT_NEAR(o.localPosition().y, -540, 0.5f);
}

// The width decides the scale: 1080 pixels for 1440 units is 0.75, so 1080 units of height take
// 810 pixels. The band runs from 555 to 1365 on the 1920 pixel screen.
TEST(Letterbox, APortraitScreenShowsTheNarrowestLayoutWholeInABandAndTouchesOutsideItReachNothing) {
    Scene s(1080, 1920);
    const View v = viewOf(s.world);
    EXPECT_TRUE(v.letterboxed);
    EXPECT_NEAR(v.designSize.x, 1440, 0.01f);
    EXPECT_FLOAT_EQ(v.designSize.y, 1080);
    EXPECT_NEAR(v.pixelsPerUnit, 0.75f, 1e-4f);
    EXPECT_NEAR(v.pixels.y, (1920 - 810) / 2.0f, 0.01f);
    EXPECT_NEAR(v.pixels.h, 810, 0.01f);

    // A backdrop that takes every touch: inside the band it is found, above and below it not.
    Object& veil = s.world.create("Veil", s.root);
    veil.addComponent<phys::TouchArea>()->size = {4000, 4000};
    s.frames();
    // Points are given in raw pixels here, as Scene::screen() assumes that 1080 units fill the
    // whole height, which isn't so on a letterboxed screen.
    EXPECT_EQ(ui::touchTargetAt(s.world, {540, 960}), &veil);
    EXPECT_EQ(ui::touchTargetAt(s.world, {540, 100}), nullptr);
    EXPECT_EQ(ui::touchTargetAt(s.world, {540, 1800}), nullptr);
    const auto targets = ui::touchTargets(s.world);
    ASSERT_EQ(targets.size(), 1u);
    // The area is 4000 units high, or 3000 pixels, and is listed cut to the band.
    EXPECT_NEAR(targets[0].screen.h, 810, 0.5f);

    // Landscape shapes are never letterboxed.
    s.world.setScreenSize(2048, 1536);
    // No frame is needed in between: the view follows the new screen size at once.
    EXPECT_FALSE(viewOf(s.world).letterboxed);
}

// While a screen with a layout of its own for a phone held upright shows, such a phone is laid out
// upright, 1080 units across; the screen arranges itself again at every turn, and once it is gone
// the phone shows the band again. A tablet held upright keeps its band.
TEST(Upright, AScreenWithAnUprightLayoutTurnsTheViewAndIsArrangedAtEveryTurn) {
    Scene s(1080, 1920);
    Object& screen = s.world.create("Screen", s.root);
    screen.setActive(false);
    std::vector<bool> arranged;
    auto* layout = screen.addComponent<ui::UprightLayout>();
    layout->arrange = [&](bool upright) { arranged.push_back(upright); };
    Object& bar = s.world.create("Bar", &screen);
    auto* fit = bar.addComponent<ui::ScreenFit>();
    fit->anchor = {0, 1};
    EXPECT_TRUE(viewOf(s.world).letterboxed);

    screen.setActive(true);
    const View v = viewOf(s.world);
    EXPECT_TRUE(v.upright);
    EXPECT_FALSE(v.letterboxed);
    EXPECT_FLOAT_EQ(v.designSize.x, 1080);
    EXPECT_NEAR(v.designSize.y, 1920, 0.01f);
    EXPECT_NEAR(v.pixelsPerUnit, 1, 1e-4f);
    EXPECT_NEAR(bar.localPosition().y, 960, 0.01f);  // fitted in the same call, at the top edge
    ASSERT_EQ(arranged, std::vector<bool>{true});

    s.frames(3);
    EXPECT_EQ(arranged.size(), 1u);  // nothing turned, nothing arranged
    s.world.setScreenSize(1920, 1080);
    s.frames();
    EXPECT_EQ(arranged, (std::vector<bool>{true, false}));
    EXPECT_NEAR(bar.localPosition().y, 540, 0.01f);
    s.world.setScreenSize(1536, 2048);  // a tablet held upright
    s.frames();
    EXPECT_TRUE(viewOf(s.world).letterboxed);
    EXPECT_EQ(arranged.size(), 2u);
    s.world.setScreenSize(1080, 2340);
    s.frames();
    EXPECT_EQ(arranged.back(), true);

    screen.setActive(false);
    EXPECT_TRUE(viewOf(s.world).letterboxed);
    screen.setActive(true);  // shown again, held as it was left: nothing to arrange
    EXPECT_TRUE(viewOf(s.world).upright);
    EXPECT_EQ(arranged.size(), 3u);
}

}  // namespace

namespace {

// The object's scale of 2 applies to the area's size and centre, its rotation to neither. The
// edges are then 100 units to each side of x = 60 and 50 above and below, and the three points lie
// just inside the corner, just past the side and just past the top or bottom.
TEST(UprightArea, StaysSquareToTheScreenOnATiltedObjectAndIsHitAndListedSo) {
    Scene s;
    Object& o = s.world.create("Tilted", s.root);
    o.setLocalRotation(40);
    o.setLocalScale({2, 2, 1});
    auto* area = o.addComponent<phys::TouchArea>();
    area->size = {100, 50};
    area->center = {30, 0};
    area->upright = true;
    s.frames();
    // Centred 60 units right of the object (its offset scaled, not turned), 200 x 100 units.
    EXPECT_EQ(ui::touchTargetAt(s.world, s.screen({60 + 95, 45})), &o);
    EXPECT_EQ(ui::touchTargetAt(s.world, s.screen({60 + 105, 0})), nullptr);
    EXPECT_EQ(ui::touchTargetAt(s.world, s.screen({60, 55})), nullptr);
    const auto targets = ui::touchTargets(s.world);
    ASSERT_EQ(targets.size(), 1u);
    const float k = 720.0f / 1080;
    // The listed rectangle is in pixels: 200 units are about 133.3 and 100 units about 66.7.
    EXPECT_NEAR(targets[0].screen.w, 200 * k, 0.01f);
    EXPECT_NEAR(targets[0].screen.h, 100 * k, 0.01f);
}

}  // namespace

namespace {

// The list shows -150 to 150 units. Whole covers 0 to 100 and lies inside, while Cut covers -200
// to -100 and sticks out by half.
TEST(WholeCells, AListThatTakesWholeCellsOnlyLeavesTheCellItsEdgeCutsUntouchable) {
    for (bool wholeOnly : {false, true}) {
        SCOPED_TRACE(wholeOnly ? "whole cells only" : "cut cells too");
        Scene s;
        Object& list = s.world.create("List", s.root);
        auto* clip = list.addComponent<ui::Panel>();
        clip->clipping = true;
        clip->clipSize = {200, 300};
        clip->touchWholeOnly = wholeOnly;
        Object& whole = s.pad("Whole", {0, 50}, &list);
        Object& cut = s.pad("Cut", {0, -150}, &list);  // half of it below the list's end
        s.frames();
        EXPECT_EQ(ui::touchTargetAt(s.world, s.screen({0, 50})), &whole);
        // The point is in the visible half of the cut cell, so only the panel's setting decides
        // whether it can be touched.
        EXPECT_EQ(ui::touchTargetAt(s.world, s.screen({0, -130})), wholeOnly ? nullptr : &cut);
        EXPECT_EQ(ui::touchTargets(s.world).size(), wholeOnly ? 1u : 2u);
    }
}

}  // namespace
