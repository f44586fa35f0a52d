/*
 * Drives the paging component in a small world made in code: a camera, a panel that normally has a
 * scroll view, a grid of square cells and two arrow objects. Most tests call build, whose closing
 * frame lets the component start, and then turn pages or move the panel by hand. Page turns are
 * read from the reported element index and from the target of the view's spring, so few tests wait
 * for the motion itself. Arrow tests place the panel, step one frame and look at which arrows are
 * active.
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

// Also the unit of the expected offsets: scrolling to element 4 puts the panel's target at -400.
constexpr float kCell = 100;

// A camera, a scroll view's panel at the origin and, inside it, a grid of `items` cells with the
// paging component; the arrows sit at x = -150 and x = 350 (or y = 150 and y = -350).
class Paging : public ::testing::Test {
  protected:
    // Settings are given after addComponent but before the frame at the end, because the component
    // reads them when it starts in that frame.
    void build(int items, int perPage, Movement movement = Movement::Horizontal, bool withScrollView = true) {
        ui::installToolkit(world_);
        Object& cam = world_.create("Main Camera");
        cam.addComponent<Camera>();
        camera_ = &cam;
        Object& viewObject = world_.create("View");
        viewObject.addComponent<ui::Panel>();
        if (withScrollView) scroll_ = viewObject.addComponent<ui::ScrollView>();
        view_ = &viewObject;
        Object& g = world_.create("Grid", &viewObject);
        auto* layout = g.addComponent<ui::Grid>();
        layout->cellWidth = kCell;
        layout->cellHeight = kCell;
        layout->arrangement = movement == Movement::Vertical ? ui::Grid::Arrangement::Vertical
                                                             : ui::Grid::Arrangement::Horizontal;
        for (int i = 0; i < items; ++i) ui::sprite(g, {.name = std::to_string(i + 1), .size = {80, 80}});
        bool vertical = movement == Movement::Vertical;
        previous_ = &world_.create("PreviousArrow");
        // The arrows are roots, not children of the view, so they stay in place while the panel
        // slides past them.
        previous_->setLocalPosition(vertical ? Vec3{0, 150, 0} : Vec3{-150, 0, 0});
        next_ = &world_.create("NextArrow");
        next_->setLocalPosition(vertical ? Vec3{0, -350, 0} : Vec3{350, 0, 0});
        paging_ = g.addComponent<MyScrollView>();
        paging_->elementsPerPage = perPage;
        paging_->movement = movement;
        paging_->previousArrow = previous_;
        paging_->nextArrow = next_;
        grid_ = &g;
        world_.frame(1.0f / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_.frame(1.0f / 60);
    }
    // Where the spring of the view's panel is heading.
    Vec3 springTarget() {
        // The view has no spring until a page is turned, so its present position stands in for the
        // target.
        auto* s = view_->getComponent<ui::SpringMotion>();
        return s ? s->target : view_->localPosition();
    }
    // Moves the view's panel so that the grid's first item stands at world x (or y).
    void placeFirstItemAt(float at, bool vertical = false) {
        // The grid and its first cell both sit at the view's origin, so with the camera at the
        // origin the view's position is also the first item's. The frame lets the component take
        // the new places and set the arrows.
        Vec3 p = view_->localPosition();
        view_->setLocalPosition(vertical ? Vec3{p.x, at, p.z} : Vec3{at, p.y, p.z});
        frames(1);
    }

    // Declared before the world, so it is destroyed after it and still captures what is logged
    // during teardown.
    Log::Capture log_;
    World world_;
    Object* camera_ = nullptr;
    Object* view_ = nullptr;
    Object* grid_ = nullptr;
    Object* previous_ = nullptr;
    Object* next_ = nullptr;
    ui::ScrollView* scroll_ = nullptr;
    MyScrollView* paging_ = nullptr;
};

TEST_F(Paging, StartsOnTheFirstPageWithThePlacesItNeeds) {
    build(10, 4);
    EXPECT_EQ(paging_->scrollView.get(), scroll_) << "found among the parents";
    EXPECT_EQ(paging_->grid.get(), grid_->getComponent<ui::Grid>());
    EXPECT_EQ(paging_->sceneCamera.get(), camera_->getComponent<Camera>());
    EXPECT_EQ(paging_->currentScrolledElements(), 0);
    EXPECT_EQ(paging_->previousArrowPosition(), (Vec3{-150, 0, 0}));
    EXPECT_EQ(paging_->nextArrowPosition(), (Vec3{350, 0, 0}));
    EXPECT_FLOAT_EQ(paging_->springStrength, 8);
}

TEST_F(Paging, PagesStopAtTheLastFullPageAndAtTheFirst) {
    build(10, 4);
    // A start other than zero shows that targets are counted from the starting place.
    view_->setLocalPosition({30, 0, 0});
    // The starting place is taken when the component starts: start it again from there.
    paging_->onStart();
    struct Step {
        bool forward;
        int index;
    };
    // With 10 items and 4 per page the last index is 10 - 4 = 6. Forward goes 0, 4, then 6 instead
    // of 8, and stays there; back goes to 2, then stops at 0 instead of -2.
    const std::vector<Step> steps = {{true, 4},  {true, 6},  {true, 6}, {false, 2},
                                     {false, 0}, {false, 0}, {true, 4}};
    for (const Step& s : steps) {
        if (s.forward)
            paging_->nextPage();
        else
            paging_->previousPage();
        EXPECT_EQ(paging_->currentScrolledElements(), s.index);
        // At index 6 the target is 30 - 600 = -570.
        EXPECT_EQ(springTarget(), (Vec3{30 - kCell * s.index, 0, 0}));
    }
}

TEST_F(Paging, ALastPageOneShortOfAFullStepIsStillReachedExactly) {
    build(5, 2);
    // The last index is 5 - 2 = 3, so the second step moves by one element, from 2 to 3, and the
    // third does not move.
    for (int expected : {2, 3, 3}) {
        paging_->nextPage();
        EXPECT_EQ(paging_->currentScrolledElements(), expected);
        EXPECT_EQ(springTarget(), (Vec3{-kCell * expected, 0, 0}));
    }
}

TEST_F(Paging, TheSpringCarriesTheViewAndItsClipping) {
    build(10, 4);
    paging_->nextPage();
    // Four seconds of frames, enough for the spring to arrive and switch itself off.
    frames(240);
    EXPECT_NEAR(view_->localPosition().x, -400, 0.01f);
    // The clip offset moves against the panel: the panel at -400 needs +400 to keep the window
    // where it was.
    EXPECT_NEAR(view_->getComponent<ui::Panel>()->clipOffset.x, 400, 0.01f)
        << "the window stays put on screen";
    EXPECT_FALSE(view_->getComponent<ui::SpringMotion>()->enabled()) << "it stops on arrival";
}

TEST_F(Paging, HiddenChildrenCountForTheLastPage) {
    build(6, 4);
    // The hidden child still counts, so the last index is 6 - 4 = 2; leaving it out would give 1.
    grid_->child(5)->setActive(false);
    paging_->nextPage();
    EXPECT_EQ(paging_->currentScrolledElements(), 2);
}

TEST_F(Paging, FewerItemsThanAPageStayOnTheFirstPage) {
    build(2, 4);
    // Here 2 - 4 is negative, and the index must stay at 0 instead of following it.
    paging_->nextPage();
    EXPECT_EQ(paging_->currentScrolledElements(), 0);
    EXPECT_EQ(springTarget(), (Vec3{0, 0, 0}));
    paging_->previousPage();
    EXPECT_EQ(paging_->currentScrolledElements(), 0);
}

TEST_F(Paging, HorizontalArrowsShowExactlyWhileThereIsMoreToSee) {
    build(5, 2);  // items at first + 0..400; previous arrow at -150, next at 350
    struct Case {
        float firstAt;
        bool previousShown, nextShown;
    };
    // The next arrow shows while first + 400 > 350, the previous one while first < -150. From -150
    // to -50 neither shows, since the items span 400 and the arrows stand 500 apart.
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
        EXPECT_EQ(paging_->firstItemPosition().x, c.firstAt);
        EXPECT_EQ(paging_->lastItemPosition().x, c.firstAt + 4 * kCell);
        EXPECT_EQ(previous_->activeSelf(), c.previousShown) << c.firstAt;
        EXPECT_EQ(next_->activeSelf(), c.nextShown) << c.firstAt;
    }
}

TEST_F(Paging, VerticalArrowsWatchY) {
    build(5, 2, Movement::Vertical);  // items at first - 0..400; previous arrow at y 150, next at -350
    struct Case {
        float firstAt;
        bool previousShown, nextShown;
    };
    // Items run downwards, so the comparisons turn round: next shows while first - 400 < -350,
    // previous while first > 150.
    const std::vector<Case> cases = {
        {0, false, true},     // last item at -400, below the next arrow
        {50, false, false},   // last item level with it
        {150, false, false},  // first item level with the previous arrow
        {151, true, false},   // above it
    };
    for (const Case& c : cases) {
        placeFirstItemAt(c.firstAt, true);
        EXPECT_EQ(previous_->activeSelf(), c.previousShown) << c.firstAt;
        EXPECT_EQ(next_->activeSelf(), c.nextShown) << c.firstAt;
    }
}

TEST_F(Paging, UnrestrictedAndCustomLeaveTheArrowsAsTheSceneHasThem) {
    for (Movement m : {Movement::Unrestricted, Movement::Custom}) {
        build(5, 2, m);
        // The horizontal rule would swap these two states with the first item at -400, so that
        // place tells whether the arrows are really left alone.
        previous_->setActive(false);
        next_->setActive(true);
        for (float at : {-400.0f, 0.0f}) {
            placeFirstItemAt(at);
            EXPECT_FALSE(previous_->activeSelf());
            EXPECT_TRUE(next_->activeSelf());
            EXPECT_EQ(paging_->firstItemPosition().x, at) << "the places are still kept";
        }
        // The roots are copied first, so the loop does not walk the world's own list while objects
        // leave it. The next round then builds a fresh scene.
        for (Object* r : std::vector<Object*>(world_.roots())) world_.destroyNow(*r);
    }
}

TEST_F(Paging, AnEmptyGridShowsNoArrows) {
    build(0, 4);
    // Without children there is no first or last item to compare with the arrows; the frame inside
    // build has already hidden both.
    EXPECT_FALSE(previous_->activeSelf());
    EXPECT_FALSE(next_->activeSelf());
    paging_->nextPage();
    paging_->previousPage();
    EXPECT_EQ(paging_->currentScrolledElements(), 0);
}

TEST_F(Paging, PositionsAreMappedThroughTheCamera) {
    build(3, 2);
    camera_->setLocalPosition({1000, 0, 0});
    frames(1);
    // The view has not moved, yet the reported places shift with the camera; the third item is two
    // cells on, at 1000 + 200.
    EXPECT_FLOAT_EQ(paging_->firstItemPosition().x, 1000);
    EXPECT_FLOAT_EQ(paging_->lastItemPosition().x, 1200);
}

TEST_F(Paging, WithoutAScrollViewItWarnsAndDoesNothing) {
    build(5, 2, Movement::Horizontal, false);
    EXPECT_EQ(log_.count("MyScrollView requires ScrollView object in order to work"), 1);
    EXPECT_FALSE(paging_->enabled());
    // With the first item at 0 a working component would hide this arrow, so its staying active
    // shows that no update ran.
    previous_->setActive(true);
    paging_->nextPage();
    paging_->moveBy({100, 0, 0});
    frames(2);
    EXPECT_EQ(paging_->currentScrolledElements(), 0);
    EXPECT_FALSE(view_->getComponent<ui::SpringMotion>());
    EXPECT_TRUE(previous_->activeSelf()) << "the arrows are left alone";
}

TEST_F(Paging, AnAssignedScrollViewWinsOverTheParents) {
    ui::installToolkit(world_);
    Object& other = world_.create("Other");
    other.addComponent<ui::Panel>();
    auto* assigned = other.addComponent<ui::ScrollView>();
    Object& parent = world_.create("View");
    parent.addComponent<ui::Panel>();
    parent.addComponent<ui::ScrollView>();
    Object& g = world_.create("Grid", &parent);
    g.addComponent<ui::Grid>();
    auto* p = g.addComponent<MyScrollView>();
    // Assigned before the first frame, since the search among the parents takes place when the
    // component starts.
    p->scrollView = assigned;
    p->elementsPerPage = 1;
    for (int i = 0; i < 3; ++i) world_.create(std::to_string(i), &g);
    // The parent stays at 0, so a starting position of 5 can only have come from the assigned
    // view.
    other.setLocalPosition({5, 0, 0});
    world_.frame(1.0f / 60);
    EXPECT_EQ(p->startingScrollPosition(), (Vec3{5, 0, 0}));
    p->nextPage();
    // The spring is added to the object of the scroll view in use, which tells which of the two
    // was moved.
    EXPECT_TRUE(other.getComponent<ui::SpringMotion>());
    EXPECT_FALSE(parent.getComponent<ui::SpringMotion>());
}

}  // namespace
