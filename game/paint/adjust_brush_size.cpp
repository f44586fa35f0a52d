/*
 * Ties a slider on screen to the painting engine's brush size. Start-up reads the size limits from
 * the engine, derives the size per pixel of track height and places the marker; each drag then
 * turns the pointer's height into a size and moves the marker along. Drags have no effect until
 * start-up has succeeded.
 */
#include "game/paint/adjust_brush_size.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "game/paint/pigmara.hpp"

namespace varnique {

eng::Rect AdjustBrushSize::screenRect(const eng::ui::Widget& widget) {
    return eng::ui::boundsOf(widget.localRect(),
                             eng::ui::worldToScreen(widget.world()) * widget.object().worldMatrix());
}

void AdjustBrushSize::setScreenY(eng::ui::Widget& widget, float y) {
    const float pixelsPerUnit = eng::ui::worldToScreen(widget.world()).d;
    // Written as a negation so that NaN is refused along with zero and negative scales, before the
    // division below.
    if (!(pixelsPerUnit > 0)) return;
    eng::Object& o = widget.object();
    eng::Vec3 p = o.worldPosition();
    // The screen distance becomes a world distance: at 2 pixels per unit, going from 100 to 150
    // moves the object up 25 units.
    p.y += (y - screenRect(widget).y) / pixelsPerUnit;
    o.setWorldPosition(p);
}

void AdjustBrushSize::onStart() {
    if (!painter) {
        eng::logError("Painter gameObject not found - Have you assigned it?");
        return;
    }
    Pigmara* engine = painter->getComponent<Pigmara>();
    const eng::ui::Widget* track = getComponent<eng::ui::Widget>();
    if (!engine || !track) {
        eng::logError(std::string("Brush size control on ") + object().name() + " has no " +
                      (engine ? "track image" : "Pigmara on its painter") + ", it does nothing");
        return;
    }
    const eng::Rect t = screenRect(*track);
    if (!(t.h > 0)) {
        eng::logError("Brush size track on " + object().name() + " has no height, the control does nothing");
        return;
    }
    // Set only after every check has passed; onDrag takes an empty engine_ as its sign to do
    // nothing.
    engine_ = engine;
    minSize = engine->options.brushSizeMin;
    maxSize = engine->options.brushSizeMax;
    sizeScaler = float(maxSize) / t.h;
    const float start = t.y + float(engine->brushSize - 1 - minSize) / sizeScaler;
    // A largest size of 0 makes sizeScaler 0 and start infinite or NaN; the marker then stays
    // where it is.
    if (eng::ui::Widget* marker = indicator.get(); marker && std::isfinite(start)) setScreenY(*marker, start);
}

// Prefers the finger that pressed this track, so a second finger elsewhere does not steer it;
// otherwise the first touch, then the mouse.
eng::Vec2 AdjustBrushSize::pointerPosition() const {
    const auto& touches = world().input().touches();
    if (auto* dispatch = world().system<eng::ui::TouchDispatch>()) {
        for (const eng::Touch& t : touches)
            if (dispatch->pressedBy(t.fingerId) == &object()) return t.position;
    }
    if (!touches.empty()) return touches.front().position;
    return world().input().mousePosition();
}

void AdjustBrushSize::onDrag(float, float) {
    Pigmara* engine = engine_.get();
    const eng::ui::Widget* track = getComponent<eng::ui::Widget>();
    if (!engine || !track) return;
    const eng::Rect t = screenRect(*track);
    // Truncated toward zero, kept inside the int range before the cast.
    const float pointerY = pointerPosition().y;
    // NaN would pass through the clamp, and casting it to int is undefined.
    if (std::isnan(pointerY)) return;
    const float y = std::clamp(pointerY, -2.0e9f, 2.0e9f);
    // With a track from 100 to 228 and a largest size of 64, sizeScaler is 0.5: a pointer at 150.7
    // gives 150, then size 25.
    const float yc = std::clamp(float(int(y)), t.y, t.y + t.h);
    const float size = (yc - t.y) * sizeScaler;
    // The max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    engine->brushSize =
        std::clamp(int(std::clamp(size, -2.0e9f, 2.0e9f)), minSize, std::max(minSize, maxSize));
    if (eng::ui::Widget* marker = indicator.get()) setScreenY(*marker, yc);
}

void AdjustBrushSize::registerHandlers(eng::Handlers<AdjustBrushSize>& h) {
    h.on("OnDrag", &AdjustBrushSize::onDrag);
}

}  // namespace varnique
