/*
 * Checks how UI components place and scroll their children: grids fill cells, scroll views follow
 * a finger and come to rest, springs and centring move the view, and wrap lists reuse their cells.
 * The tests build a small scene, drive it where needed with touches and frames, then read
 * positions or recorded events. A scrolling view moves its own object while its clip offset moves
 * the other way, so a cell's place on screen is the sum of the view's, the content's and the
 * cell's positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::eventsOf;
using uitest::Scene;

namespace {

struct GridCase {
    const char* name;
    ui::Grid::Arrangement arrangement;
    // Cells in a line before the next one starts; the cases with 0 expect a single line. A line is
    // a row for Horizontal and a column for Vertical.
    int perLine;
    bool skipHidden;
    std::vector<Vec2> expected;  // children 0..4; child 1 is switched off
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, PlacesChildrenInCells) {
    const GridCase& c = GetParam();
    Scene s;
    Object& g = s.world.create("Grid", s.root);
    for (int i = 0; i < 5; ++i) s.world.create(std::to_string(i), &g);
    // Switched off before reposition() deals out the cells. With skipHidden child 2 closes up to x
    // = 100; without it child 2 stays at 200.
    g.child(1)->setActive(false);
    auto* grid = g.addComponent<ui::Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->arrangement = c.arrangement;
    grid->perLine = c.perLine;
    grid->skipHidden = c.skipHidden;
    grid->reposition();
    for (int i = 0; i < 5; ++i) {
        // A skipped child is given no cell, so its place is left open and its empty entry in the
        // table is not compared.
        if (i == 1 && c.skipHidden) continue;
        EXPECT_EQ(g.child(i)->localPosition().xy(), c.expected[std::size_t(i)]) << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         ::testing::Values(GridCase{"OneRow",
                                                    ui::Grid::Arrangement::Horizontal,
                                                    0,
                                                    true,
                                                    {{0, 0}, {}, {100, 0}, {200, 0}, {300, 0}}},
                                           GridCase{"TwoColumns",
                                                    ui::Grid::Arrangement::Horizontal,
                                                    2,
                                                    true,
                                                    {{0, 0}, {}, {100, 0}, {0, -50}, {100, -50}}},
                                           GridCase{"ColumnsDown",
                                                    ui::Grid::Arrangement::Vertical,
                                                    3,
                                                    true,
                                                    {{0, 0}, {}, {0, -50}, {0, -100}, {100, 0}}},
                                           GridCase{"HiddenKeepTheirCell",
                                                    ui::Grid::Arrangement::Horizontal,
                                                    0,
                                                    false,
                                                    {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A horizontal scroll view 400 units wide showing a row of `n` cells of 100 units.
struct Strip {
    Object* view;
    Object* content;
    ui::ScrollView* scroll;
    ui::Panel* panel;
};

Strip makeStrip(Scene& s, int n) {
    Object& v = ui::panel(*s.root, {.name = "Scroll", .clipping = true, .clipSize = {400, 200}});
    auto* sv = v.addComponent<ui::ScrollView>();
    Object& content = s.world.create("Cells", &v);
    content.setLocalPosition({-150, 0, 0});  // the first cell at the view's left edge
    // The clip runs from -200 to 200 and cell i is centred at -150 + 100 * i. With ten cells the
    // last one ends at 800, 600 units past the clip's right edge, which is how far the view can
    // scroll.
    for (int i = 0; i < n; ++i) s.pad(std::to_string(i), {100.0f * i, 0}, &content);
    return {&v, &content, sv, v.getComponent<ui::Panel>()};
}

// Presses at `from`, moves in equal steps with a frame after each, then lifts at the end point.
// The frames between make the view see a movement rather than one jump, so `steps` sets the speed:
// -900 in 3 steps is 300 units a frame, -150 in 10 steps only 15.
void swipe(Scene& s, Vec2 from, Vec2 by, int steps) {
    s.down(1, from);
    s.frames();
    for (int i = 1; i <= steps; ++i) {
        s.move(1, {from.x + by.x * i / steps, from.y + by.y * i / steps});
        s.frames();
    }
    s.up(1, {from.x + by.x, from.y + by.y});
    s.frames();
}

TEST(ScrollView, ContentFollowsTheDragAndTheClipStaysOnScreen) {
    Scene s;
    Strip st = makeStrip(s, 10);
    st.scroll->momentum = false;
    s.down(1, {0, 0});
    s.frames();
    s.move(1, {-120, 0});
    s.frames();
    EXPECT_NEAR(st.view->localPosition().x, -120, 0.01);
    // The clip offset cancels the view's own move, -120 + 120 = 0, so the visible window stays put
    // while the cells slide under it.
    EXPECT_NEAR(st.panel->clipOffset.x, 120, 0.01);
    EXPECT_EQ(st.view->localPosition().y, 0);  // horizontal only
    s.up(1, {-120, 0});
    s.frames();
    // The cell under the finger moved with the content: a scrolling drag is no click.
    EXPECT_EQ(std::count(uitest::eventsOf(*st.content->child(1)).begin(),
                         uitest::eventsOf(*st.content->child(1)).end(), "click"),
              0);
}

struct BoundsCase {
    const char* name;
    int cells;
    float swipe;  // units, over 3 frames
    float restX;  // where the panel comes to rest
};

class ScrollBounds : public ::testing::TestWithParam<BoundsCase> {};

// After 300 frames the view must have nothing left to correct and no speed, so that restX is where
// it stopped and not a place it was passing. Three cells span 300 units, less than the clip's 400,
// so that list has nowhere to go and returns to 0.
TEST_P(ScrollBounds, MomentumAndSpringEndInsideTheBounds) {
    const BoundsCase& c = GetParam();
    Scene s;
    Strip st = makeStrip(s, c.cells);
    swipe(s, {0, 0}, {c.swipe, 0}, 3);
    s.frames(300);
    EXPECT_EQ(st.scroll->restrictOffset().x, 0);
    EXPECT_EQ(st.scroll->velocity().x, 0);
    EXPECT_NEAR(st.view->localPosition().x, c.restX, 0.05);
}

// Ten cells: the content spans 1000 units, so the panel rests between 0 and -600.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollBounds,
                         ::testing::Values(BoundsCase{"FlungPastTheEnd", 10, -900, -600},
                                           BoundsCase{"PulledPastTheStart", 10, 300, 0},
                                           BoundsCase{"ShortContentSitsAtTheStart", 3, -200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollView, AGentleFlingGlidesAndStopsInside) {
    Scene s;
    Strip st = makeStrip(s, 10);
    swipe(s, {0, 0}, {-150, 0}, 10);
    // Read once the finger is up, so that what follows is the glide alone.
    float released = st.view->localPosition().x;
    s.frames(300);
    float rest = st.view->localPosition().x;
    EXPECT_LT(rest, released - 20);  // it glided on
    EXPECT_GT(rest, -600);
}

// A vertical list of `n` buttons 100 units apart in a view 500 high, the first at the top, as the
// game's lists are: a cell cut by the clip takes no touch.
struct Column {
    Object* view;
    Object* content;
};

Column makeColumn(Scene& s, int n, bool springs) {
    Object& v = ui::panel(*s.root, {.name = "Scroll", .clipping = true, .clipSize = {200, 500}});
    v.getComponent<ui::Panel>()->touchWholeOnly = true;
    v.addComponent<ui::ScrollView>()->axes = ui::ScrollAxes::Vertical;
    Object& content = s.world.create("Cells", &v);
    // The clip reaches from -250 to 250. A first cell as high as the 100 unit spacing, centred at
    // 200, ends exactly at its top edge, so a list that crept upwards even a little would have
    // that cell cut and, with touchWholeOnly, deaf to taps.
    content.setLocalPosition({0, 200, 0});
    for (int i = 0; i < n; ++i) {
        Object& c = s.pad(std::to_string(i), {0, -100.0f * i}, &content);
        c.addComponent<ui::Button>();
        if (springs) {
            auto* spring = c.addComponent<ui::TweenScale>();
            spring->from = {0.8f, 0.8f, 1};
            spring->duration = 0.35f;
            spring->curve = ui::Ease::Overshoot;
            // Off until a tap, so that untouched cells keep their full size.
            spring->setEnabled(false);
            // The order matters: the tween goes back to its small start first and then plays, so a
            // second tap springs again from 0.8.
            c.getComponent<ui::Button>()->onClick = {ui::bind(c, "ResetToBeginning"),
                                                     ui::bind(c, "PlayForward")};
        }
    }
    return {&v, &content};
}

struct FirstCellCase {
    const char* name;
    int cells;
    bool springs;  // a tapped cell springs from smaller, as the game's cells do
    float pause;   // seconds between the taps
};

class FirstCell : public ::testing::TestWithParam<FirstCellCase> {};

TEST_P(FirstCell, StillAnswersAfterAnotherWasTapped) {
    const FirstCellCase& c = GetParam();
    Scene s;
    Column col = makeColumn(s, c.cells, c.springs);
    Object& first = *col.content->child(0);
    // Seconds into frames at 60 a second: 0.1 gives 6 and 0.05 gives 3, both shorter than the 21
    // frames a spring of 0.35 seconds takes, so the next tap comes while a cell is still changing
    // size.
    const int pause = int(c.pause * 60);
    for (int round = 0; round < 3; ++round) {
        s.tap({0, 200});
        s.frames(pause);
        s.tap({0, 100});
        s.frames(pause);
    }
    // Two seconds for springs and any scrolling to settle before the list's place is judged.
    s.frames(120);
    EXPECT_NEAR(col.view->localPosition().y, 0, 0.05) << "the list crept";
    // Drops the clicks of the three rounds, so that the single click counted below can only come
    // from the last tap.
    eventsOf(first).clear();
    s.tap({0, 200});
    EXPECT_EQ(std::count(eventsOf(first).begin(), eventsOf(first).end(), "click"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstCell,
                         ::testing::Values(FirstCellCase{"ShortList", 3, false, 0.5f},
                                           FirstCellCase{"LongList", 12, false, 0.5f},
                                           FirstCellCase{"SpringingCellsTappedQuickly", 12, true, 0.1f},
                                           FirstCellCase{"SpringingCellsInAShortList", 3, true, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpringMotion, ConvergesAndTheClipFollows) {
    Scene s;
    Strip st = makeStrip(s, 10);
    auto* rec = st.view->addComponent<uitest::Recorder>();
    auto& spring = ui::SpringMotion::start(*st.view, {-300, 0, 0}, 8);
    spring.onFinished = {ui::bind(*st.view, "OnClick")};
    s.frames(10);
    float x10 = st.view->localPosition().x;
    EXPECT_LT(x10, -100);
    EXPECT_GT(x10, -300);
    s.frames(170);
    // Compared up to rounding only: the spring has to land on its target, not just come near it,
    // before it switches itself off and makes its one onFinished call.
    EXPECT_FLOAT_EQ(st.view->localPosition().x, -300);
    EXPECT_FLOAT_EQ(st.panel->clipOffset.x, 300);
    EXPECT_FALSE(spring.enabled());
    EXPECT_EQ(rec->count("click"), 1);
}

TEST(CenterOnChild, SpringsTheNearestCellIntoTheMiddle) {
    Scene s;
    Strip st = makeStrip(s, 10);
    st.content->setLocalPosition({-120, 0, 0});  // cell centres at -120, -20, 80...
    auto* center = st.content->addComponent<ui::CenterOnChild>();
    s.frames(120);
    // Cell 1 at -20 is nearer the middle than cell 0 at -120 or cell 2 at 80, so the view moves 20
    // to the right.
    EXPECT_EQ(center->centered.get(), st.content->child(1));
    EXPECT_NEAR(st.view->localPosition().x, 20, 0.05);
    // The drag takes the view from 20 to -110, which puts cell 2 at 80 - 110 = -30 and cell 3 at
    // 70, so cell 2 is the nearest.
    swipe(s, {0, 0}, {-130, 0}, 2);  // cell 2 ends 30 units left of the middle
    s.frames(200);
    ASSERT_TRUE(center->centered);
    EXPECT_EQ(center->centered->name(), "2");
    float x =
        st.view->localPosition().x + st.content->localPosition().x + center->centered->localPosition().x;
    EXPECT_NEAR(x, 0, 0.05);
}

// Six cells of 100 units form a ring 600 long, and each must stay within half of it, 300, of the
// view's middle. With the view at -1000, cell 0 would stand at -1150 and is moved by two rings to
// 50, while cell 3 goes from -850 to -250; from left to right they then read 3, 4, 5, 0, 1, 2.
TEST(WrapList, RecyclesCellsEndlesslyInTheirOrder) {
    Scene s;
    Strip st = makeStrip(s, 6);
    st.content->addComponent<ui::WrapList>()->itemSize = 100;
    st.scroll->momentum = false;
    // Far to the left, back to the right and a short way left again, so that cells are recycled at
    // both ends.
    for (float by : {-1000.0f, 730.0f, -260.0f}) {
        swipe(s, {0, 0}, {by, 0}, 10);
        s.frames(5);
        // A sorted copy of the pointers: the children's own order in the content is left alone.
        std::vector<Object*> cells(st.content->children().begin(), st.content->children().end());
        std::sort(cells.begin(), cells.end(),
                  [](Object* a, Object* b) { return a->localPosition().x < b->localPosition().x; });
        int first = std::stoi(cells[0]->name());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Any cell may come first after a swipe, but the names must count on from it and go
            // round from 5 to 0.
            EXPECT_EQ(std::stoi(cells[i]->name()), (first + int(i)) % 6) << "after " << by;
            if (i) {
                EXPECT_NEAR(cells[i]->localPosition().x - cells[i - 1]->localPosition().x, 100, 0.01);
            }
            float onView =
                st.view->localPosition().x + st.content->localPosition().x + cells[i]->localPosition().x;
            EXPECT_LE(std::abs(onView), 300.01f);
        }
    }
}

}  // namespace
