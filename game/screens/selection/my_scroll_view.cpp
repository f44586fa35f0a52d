/*
 * Pages a scrolled list by whole groups of cells and shows or hides its two arrows. The start step
 * records where the panel and the arrows stand, and everything later is measured from those
 * positions, so it has to run first. Paging changes an element index and springs the panel to the
 * matching offset. The arrows are not updated by paging itself but by their own message, which
 * compares the first and last items with the recorded arrow positions.
 */
#include "game/screens/selection/my_scroll_view.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/panel.hpp"

namespace varnique {

void MyScrollView::onStart() {
    sceneCamera = eng::mainCamera(world());
    if (!scrollView) scrollView = object().getComponentInParent<eng::ui::ScrollView>();
    if (!scrollView) {
        eng::logWarning(typeName() + " requires " + eng::shortTypeName(typeid(eng::ui::ScrollView)) +
                        " object in order to work");
        setEnabled(false);
        return;
    }
    grid = getComponent<eng::ui::Grid>();
    currentScrolledElements_ = 0;
    // The resting position is taken before any paging; page offsets are subtracted from it, not
    // from wherever the panel is at the moment.
    if (eng::Object* panel = scrolledPanel()) startingScrollPosition_ = panel->localPosition();
    if (eng::Object* arrow = previousArrow.get()) previousArrowPosition_ = mapped(*arrow);
    if (eng::Object* arrow = nextArrow.get()) nextArrowPosition_ = mapped(*arrow);
}

// Null when there is no scroll view or its object carries no panel; paging then does nothing.
eng::Object* MyScrollView::scrolledPanel() const {
    eng::ui::ScrollView* view = scrollView.get();
    if (!view || !view->object().getComponent<eng::ui::Panel>()) return nullptr;
    return &view->object();
}

// Items and arrows both go through this same mapping, so their positions can be compared; without
// a camera both stay in world space.
eng::Vec3 MyScrollView::mapped(const eng::Object& o) const {
    eng::Vec3 p = o.worldPosition();
    eng::Camera* camera = sceneCamera.get();
    if (!camera) return p;
    eng::Vec2 q = camera->object().worldMatrix().apply(p.xy());
    return {q.x, q.y, p.z};
}

// Without a grid the width is 0, so any page move leads back to the starting position.
float MyScrollView::cellWidth() const {
    eng::ui::Grid* g = grid.get();
    return g ? g->cellWidth : 0;
}

void MyScrollView::resetArrows() {
    // The grid's own order: the children it lays out.
    std::vector<eng::Object*> items;
    eng::ui::Grid* g = grid.get();
    // Inactive children count as items unless the grid skips hidden ones; otherwise an item with
    // no place in the layout could be taken for the first or last.
    for (eng::Object* k : object().children())
        if (!g || !g->skipHidden || k->activeSelf()) items.push_back(k);
    eng::Object* previous = previousArrow.get();
    eng::Object* next = nextArrow.get();
    bool watched = movement == Movement::Horizontal || movement == Movement::Vertical;
    if (items.empty()) {
        // Nothing to page through: neither direction has more to see.
        if (watched && previous) previous->setActive(false);
        if (watched && next) next->setActive(false);
        return;
    }
    firstItemPosition_ = mapped(*items.front());
    lastItemPosition_ = mapped(*items.back());
    if (!watched) return;
    // An arrow shows while the end item on its side lies beyond it: a first item at x -300 with
    // the arrow at -200 means there is more to the left. Vertically the signs flip, because the
    // first item is the top one and y grows upwards.
    bool showPrevious = movement == Movement::Horizontal ? firstItemPosition_.x < previousArrowPosition_.x
                                                         : firstItemPosition_.y > previousArrowPosition_.y;
    bool showNext = movement == Movement::Horizontal ? lastItemPosition_.x > nextArrowPosition_.x
                                                     : lastItemPosition_.y < nextArrowPosition_.y;
    if (previous) previous->setActive(showPrevious);
    if (next) next->setActive(showNext);
}

void MyScrollView::nextPage() {
    if (!scrolledPanel()) return;
    currentScrolledElements_ += elementsPerPage;
    // Fewer items than a page: the first page is the only one.
    int lastPage = std::max(0, object().childCount() - elementsPerPage);
    // With 10 children and 4 per page the index goes 0, 4, then 6 instead of 8, so the last page
    // is still full.
    if (currentScrolledElements_ > lastPage) currentScrolledElements_ = lastPage;
    moveBy({cellWidth() * static_cast<float>(currentScrolledElements_), 0, 0});
}

void MyScrollView::previousPage() {
    if (!scrolledPanel()) return;
    // Steps back from wherever the index was clamped: 6 goes to 2, then to 0.
    currentScrolledElements_ = std::max(0, currentScrolledElements_ - elementsPerPage);
    moveBy({cellWidth() * static_cast<float>(currentScrolledElements_), 0, 0});
}

void MyScrollView::moveBy(eng::Vec3 target) {
    eng::Object* panel = scrolledPanel();
    if (!panel) return;
    // The target is absolute, so a second tap while the spring is still moving adds no drift. With
    // cells 100 wide, index 4 puts the panel 400 to the left of its start.
    eng::ui::SpringMotion::start(*panel, startingScrollPosition_ - target, springStrength);
}

void MyScrollView::registerHandlers(eng::Handlers<MyScrollView>& h) {
    h.on("NextPage", &MyScrollView::nextPage);
    h.on("PreviousPage", &MyScrollView::previousPage);
    h.on("resetArrows", &MyScrollView::resetArrows);
}

}  // namespace varnique
