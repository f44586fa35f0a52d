/*
 * Checks the paging of a grid inside a scroll view: the item index a step lands on, where the
 * panel's spring then heads, and when the two arrows show. build makes a small scene and runs the
 * frame in which the component starts. After that a test either calls NextPage or PreviousPage and
 * reads the index and springTarget, or moves the panel by hand and reads the arrows. The panel
 * moves against the index: at index i it heads for its starting place minus 100 times i.
 */
#include "game/screens/selection/my_scroll_view.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/toolkit.hpp"

using namespace eng;
using namespace varnique;

namespace {

constexpr float kCell = 100;

// A camera, a scroll view's panel at the origin and, inside it, a grid of `items` cells with the
// paging component; the arrows sit at x = -150 and x = 350 (or y = 150 and y = -350).
class Paging : public ::testing::Test {
  protected:
    void build(int items, int perPage, Movement movement = Movement::Horizontal, bool withScrollView = true) {
        ui::installToolkit(world);
        Object& cam = world.create("Main Camera");
        cam.addComponent<Camera>();
        camera = &cam;
        Object& viewObject = world.create("View");
        viewObject.addComponent<ui::Panel>();
        // Without it the panel has no scroll view and scroll stays null, which is the case the
        // component must report.
        if (withScrollView) scroll = viewObject.addComponent<ui::ScrollView>();
        view = &viewObject;
        Object& g = world.create("Grid", &viewObject);
        auto* layout = g.addComponent<ui::Grid>();
        layout->cellWidth = kCell;
        layout->cellHeight = kCell;
        layout->arrangement = movement == Movement::Vertical ? ui::Grid::Arrangement::Vertical
                                                             : ui::Grid::Arrangement::Horizontal;
        // The sprites are smaller than their cells, so a step measured by sprite size would come
        // out as 80 instead of 100.
        for (int i = 0; i < items; ++i) ui::sprite(g, {.name = std::to_string(i + 1), .size = {80, 80}});
        bool vertical = movement == Movement::Vertical;
        previous = &world.create("PreviousArrow");
        previous->setLocalPosition(vertical ? Vec3{0, 150, 0} : Vec3{-150, 0, 0});
        next = &world.create("NextArrow");
        next->setLocalPosition(vertical ? Vec3{0, -350, 0} : Vec3{350, 0, 0});
        paging = g.addComponent<MyScrollView>();
        paging->elementsPerPage = perPage;
        paging->movement = movement;
        paging->previousArrow = previous;
        paging->nextArrow = next;
        grid = &g;
        // The component starts in this frame and takes its starting place and the arrows'
        // positions, so all of its fields have to be set before it.
        world.frame(1.0f / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
    }
    // Where the spring of the view's panel is heading.
    Vec3 springTarget() {
        // Until a page move has added a spring the panel is at rest, and its own place serves as
        // the target.
        auto* s = view->getComponent<ui::SpringMotion>();
        return s ? s->target : view->localPosition();
    }
    // Moves the view's panel so that the grid's first item stands at world x (or y).
    void placeFirstItemAt(float at, bool vertical = false) {
        // The grid sits at the panel's origin and the panel is a root object, so the panel's place
        // is also the first item's. The frame afterwards lets the component work out the item
        // places and the arrows again.
        Vec3 p = view->localPosition();
        view->setLocalPosition(vertical ? Vec3{p.x, at, p.z} : Vec3{at, p.y, p.z});
        frames(1);
    }

    // Declared before the world and therefore destroyed after it, so the capture covers the
    // world's whole life.
    Log::Capture log;
    World world;
    // Plain pointers into the world, set anew by each build; they dangle once their objects are
    // destroyed.
    Object* camera = nullptr;
    Object* view = nullptr;
    Object* grid = nullptr;
    Object* previous = nullptr;
    Object* next = nullptr;
    ui::ScrollView* scroll = nullptr;
    MyScrollView* paging = nullptr;
};

TEST_F(Paging, StartsOnTheFirstPageWithThePlacesItNeeds) {
    build(10, 4);
    EXPECT_EQ(paging->scrollView.get(), scroll) << "found among the parents";
    EXPECT_EQ(paging->grid.get(), grid->getComponent<ui::Grid>());
    EXPECT_EQ(paging->SceneCamera.get(), camera->getComponent<Camera>());
    EXPECT_EQ(paging->currentScrolledElements, 0);
    EXPECT_EQ(paging->previousArrowPosition, (Vec3{-150, 0, 0}));
    EXPECT_EQ(paging->nextArrowPosition, (Vec3{350, 0, 0}));
    EXPECT_FLOAT_EQ(paging->springStrength, 8);
}

TEST_F(Paging, PagesStopAtTheLastFullPageAndAtTheFirst) {
    build(10, 4);
    view->setLocalPosition({30, 0, 0});
    // The starting place is taken when the component starts; move it there again for a fresh start.
    paging->startingScrollPosition = {30, 0, 0};
    struct Step {
        bool forward;
        int index;
    };
    // Ten items in pages of four make 6 the last index. Forward goes 0, 4, then 8 cut to 6, where
    // it stays. Back goes from 6 to 2, not to 4, and then -2 is raised to 0. At index 4 the target
    // is 30 - 400 = -370.
    const std::vector<Step> steps = {{true, 4},  {true, 6},  {true, 6}, {false, 2},
                                     {false, 0}, {false, 0}, {true, 4}};
    for (const Step& s : steps) {
        if (s.forward)
            paging->NextPage();
        else
            paging->PreviousPage();
        EXPECT_EQ(paging->currentScrolledElements, s.index);
        EXPECT_EQ(springTarget(), (Vec3{30 - kCell * s.index, 0, 0}));
    }
}

TEST_F(Paging, ALastPageOneShortOfAFullStepIsStillReachedExactly) {
    build(5, 2);
    // The last index is 5 - 2 = 3, so the second step moves by one item instead of two and the
    // third does not move.
    for (int expected : {2, 3, 3}) {
        paging->NextPage();
        EXPECT_EQ(paging->currentScrolledElements, expected);
        EXPECT_EQ(springTarget(), (Vec3{-kCell * expected, 0, 0}));
    }
}

TEST_F(Paging, TheSpringCarriesTheViewAndItsClipping) {
    build(10, 4);
    paging->NextPage();
    // Four seconds at 60 frames a second, enough for the spring to arrive and switch itself off.
    frames(240);
    EXPECT_NEAR(view->localPosition().x, -400, 0.01f);
    EXPECT_NEAR(view->getComponent<ui::Panel>()->clipOffset.x, 400, 0.01f)
        << "the window stays put on screen";
    EXPECT_FALSE(view->getComponent<ui::SpringMotion>()->enabled()) << "it stops on arrival";
}

TEST_F(Paging, HiddenChildrenCountForTheLastPage) {
    build(6, 4);
    // The last of the six. Counting visible children alone would give 5 - 4 = 1 instead of 2.
    grid->child(5)->setActive(false);
    paging->NextPage();
    EXPECT_EQ(paging->currentScrolledElements, 2);
}

TEST_F(Paging, FewerItemsThanAPageStayOnTheFirstPage) {
    build(2, 4);
    // Here 2 - 4 is negative, so the last index has to be held at 0 or the page would run
    // backwards.
    paging->NextPage();
    EXPECT_EQ(paging->currentScrolledElements, 0);
    EXPECT_EQ(springTarget(), (Vec3{0, 0, 0}));
    paging->PreviousPage();
    EXPECT_EQ(paging->currentScrolledElements, 0);
}

TEST_F(Paging, HorizontalArrowsShowExactlyWhileThereIsMoreToSee) {
    build(5, 2);  // items at first + 0..400; previous arrow at -150, next at 350
    struct Case {
        float firstAt;
        bool previousShown, nextShown;
    };
    // The arrows are 500 apart and the five items span 400, so there is a stretch, from -50 to
    // -150, where neither arrow shows. Both comparisons are strict, which the cases on either side
    // of each limit pin down.
    const std::vector<Case> cases = {
        {0, false, true},      // last item at 400, right of the next arrow
        {-50, false, false},   // last item at 350: not right of it
        {-149, false, false},  // first item right of the previous arrow
        {-150, false, false},  // level with it: not left of it
        {-151, true, false},   // left of it
        {-400, true, false},
    };
    for (const Case& c : cases) {
        placeFirstItemAt(c.firstAt);
        EXPECT_EQ(paging->firstItemPosition.x, c.firstAt);
        EXPECT_EQ(paging->lastItemPosition.x, c.firstAt + 4 * kCell);
        EXPECT_EQ(previous->activeSelf(), c.previousShown) << c.firstAt;
        EXPECT_EQ(next->activeSelf(), c.nextShown) << c.firstAt;
    }
}

TEST_F(Paging, VerticalArrowsWatchY) {
    build(5, 2, Movement::Vertical);  // items at first - 0..400; previous arrow at y 150, next at -350
    struct Case {
        float firstAt;
        bool previousShown, nextShown;
    };
    // The items run downwards, so the comparisons turn round: the previous arrow shows when the
    // first item is above 150, the next one when the last item is below -350.
    const std::vector<Case> cases = {
        {0, false, true},     // last item at -400, below the next arrow
        {50, false, false},   // last item level with it
        {150, false, false},  // first item level with the previous arrow
        {151, true, false},   // above it
    };
    for (const Case& c : cases) {
        placeFirstItemAt(c.firstAt, true);
        EXPECT_EQ(previous->activeSelf(), c.previousShown) << c.firstAt;
        EXPECT_EQ(next->activeSelf(), c.nextShown) << c.firstAt;
    }
}

TEST_F(Paging, UnrestrictedAndCustomLeaveTheArrowsAsTheSceneHasThem) {
    for (Movement m : {Movement::Unrestricted, Movement::Custom}) {
        build(5, 2, m);
        // A state the horizontal rule would not leave alone: with the first item at -400 it would
        // show the previous arrow and hide the next.
        previous->setActive(false);
        next->setActive(true);
        for (float at : {-400.0f, 0.0f}) {
            placeFirstItemAt(at);
            EXPECT_FALSE(previous->activeSelf());
            EXPECT_TRUE(next->activeSelf());
            EXPECT_EQ(paging->firstItemPosition.x, at) << "the places are still kept";
        }
        // Destroying a root changes the world's list, so the loop runs over a copy. The world must
        // be empty before the next round builds its scene in it.
        for (Object* r : std::vector<Object*>(world.roots())) world.destroyNow(*r);
    }
}

TEST_F(Paging, AnEmptyGridShowsNoArrows) {
    build(0, 4);
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    // With no items there is no page to go to in either direction, and both calls must leave the
    // index at 0.
    paging->NextPage();
    paging->PreviousPage();
    EXPECT_EQ(paging->currentScrolledElements, 0);
}

TEST_F(Paging, PositionsAreMappedThroughTheCamera) {
    build(3, 2);
    // With the camera at the origin the mapping changes nothing. Moved by 1000, it turns the world
    // places 0 and 200 into 1000 and 1200.
    camera->setLocalPosition({1000, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(paging->firstItemPosition.x, 1000);
    EXPECT_FLOAT_EQ(paging->lastItemPosition.x, 1200);
}

TEST_F(Paging, WithoutAScrollViewItWarnsAndDoesNothing) {
    build(5, 2, Movement::Horizontal, false);
    EXPECT_EQ(log.count("MyScrollView requires ScrollView object in order to work"), 1);
    EXPECT_FALSE(paging->enabled());
    // The first item at 0 is right of the previous arrow at -150, so a working component would
    // hide this arrow again in the frames below.
    previous->setActive(true);
    // A disabled component can still be called directly, so both methods have to hold back by
    // themselves and add no spring.
    paging->NextPage();
    paging->MoveBy({100, 0, 0});
    frames(2);
    EXPECT_EQ(paging->currentScrolledElements, 0);
    EXPECT_FALSE(view->getComponent<ui::SpringMotion>());
    EXPECT_TRUE(previous->activeSelf()) << "the arrows are left alone";
}

TEST_F(Paging, AnAssignedScrollViewWinsOverTheParents) {
    // Put together by hand because build runs the first frame itself, and the scroll view has to
    // be assigned before that.
    ui::installToolkit(world);
    Object& other = world.create("Other");
    other.addComponent<ui::Panel>();
    auto* assigned = other.addComponent<ui::ScrollView>();
    Object& parent = world.create("View");
    parent.addComponent<ui::Panel>();
    parent.addComponent<ui::ScrollView>();
    Object& g = world.create("Grid", &parent);
    g.addComponent<ui::Grid>();
    auto* p = g.addComponent<MyScrollView>();
    p->scrollView = assigned;
    p->elementsPerPage = 1;
    for (int i = 0; i < 3; ++i) world.create(std::to_string(i), &g);
    // The parent stays at 0, so a starting place of 5 can only have come from the assigned view.
    other.setLocalPosition({5, 0, 0});
    world.frame(1.0f / 60);
    EXPECT_EQ(p->startingScrollPosition, (Vec3{5, 0, 0}));
    p->NextPage();
    EXPECT_TRUE(other.getComponent<ui::SpringMotion>());
    EXPECT_FALSE(parent.getComponent<ui::SpringMotion>());
}

}  // namespace
