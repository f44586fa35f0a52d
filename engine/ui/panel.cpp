/*
 * Resolves a panel's clip rectangle: one non-positive side of clipSize lets the texture's size
 * replace both sides.
 */
#include "engine/ui/panel.hpp"

namespace eng::ui {

Rect Panel::clipRegion() const {
    Vec2 s = clipSize;
    if ((s.x <= 0 || s.y <= 0) && clipTexture_)
        s = {float(clipTexture_->width()), float(clipTexture_->height())};
    Vec2 c = clipCenter + clipOffset;
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

}  // namespace eng::ui
