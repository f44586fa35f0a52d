#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

class Pigmara;

// A vertical slider for the painting engine's brush size: the object's own widget is the track,
// `indicator` marks the size, and a drag along the track sets the size from the engine's smallest at
// the bottom to its largest at the top. It is the only place that applies those limits.
// Rectangles are in screen pixels from the bottom-left, taken from the widgets' world placement;
// the indicator is moved by moving its object.
class AdjustBrushSize : public eng::ComponentOf<AdjustBrushSize> {
  public:
    eng::Ref<eng::Object> painter;
    eng::Ref<eng::ui::Widget> indicator;
    int minSize = 1;
    int maxSize = 64;
    float sizeScaler = 1.0f;

    void onStart() override;
    // The toolkit's drag message to the pressed track; only the pointer's screen y matters.
    void onDrag(float dx, float dy);

    static void registerHandlers(eng::Handlers<AdjustBrushSize>& h);

    // A widget's rectangle on the screen, and moving it so that its bottom lies at `y`.
    static eng::Rect screenRect(const eng::ui::Widget& widget);
    static void setScreenY(eng::ui::Widget& widget, float y);

  private:
    eng::Vec2 pointerPosition() const;

    eng::Ref<Pigmara> engine_;
};

}  // namespace varnique
