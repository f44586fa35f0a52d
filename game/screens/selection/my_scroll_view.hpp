#pragma once

#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/scroll_view.hpp"

namespace varnique {

// Which axis the paging arrows watch.
enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };

// Pages a grid of items inside a scroll view, a page of `elementsPerPage` items per arrow press;
// each arrow shows only while there is more to see in its direction. Sits on the grid's object.
class MyScrollView : public eng::ComponentOf<MyScrollView> {
  public:
    float springStrength = 8;
    // Empty in the scene: the nearest parent's scroll view.
    eng::Ref<eng::ui::ScrollView> scrollView;
    int elementsPerPage = 0;  // set by the scene
    eng::Ref<eng::ui::Grid> grid;
    // The arrows' whole objects (picture and touch area), switched on and off together.
    eng::Ref<eng::Object> previousArrow;
    eng::Ref<eng::Object> nextArrow;
    Movement movement = Movement::Horizontal;
    eng::Ref<eng::Camera> sceneCamera;

    void nextPage();
    void previousPage();
    void moveBy(eng::Vec3 target);
    void resetArrows();

    void onStart() override;
    void onLateUpdate() override { resetArrows(); }
    // Shows the arrows where the list stands; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }
    static void registerHandlers(eng::Handlers<MyScrollView>& h);

    // The first cell of the page shown, and where the scrolled panel stood when it started.
    int currentScrolledElements() const { return currentScrolledElements_; }
    eng::Vec3 startingScrollPosition() const { return startingScrollPosition_; }
    // Where the first and last cells and the arrows stand in the arrows' space, as last measured.
    eng::Vec3 firstItemPosition() const { return firstItemPosition_; }
    eng::Vec3 lastItemPosition() const { return lastItemPosition_; }
    eng::Vec3 previousArrowPosition() const { return previousArrowPosition_; }
    eng::Vec3 nextArrowPosition() const { return nextArrowPosition_; }

  private:
    // The scroll view's object when it carries the panel it scrolls; nothing otherwise.
    eng::Object* scrolledPanel() const;
    eng::Vec3 mapped(const eng::Object& o) const;
    float cellWidth() const;

    int currentScrolledElements_ = 0;
    eng::Vec3 startingScrollPosition_;
    eng::Vec3 firstItemPosition_;
    eng::Vec3 lastItemPosition_;
    eng::Vec3 previousArrowPosition_;
    eng::Vec3 nextArrowPosition_;
};

}  // namespace varnique
