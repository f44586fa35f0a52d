/*
 * Places active labels one below another from y = 0 and sizes the touch area to them, again on
 * each late update so that changed text is followed.
 */
#include "game/screens/menus/text_column.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

void TextColumn::arrange() {
    float y = 0, lastGap = 0;
    for (eng::Object* child : object().children()) {
        auto* label = child->getComponent<eng::ui::Label>();
        if (!label || !child->activeSelf()) continue;
        const eng::Vec2 s = label->size;
        child->setLocalPosition({-width / 2 + s.x / 2, y - s.y / 2, 0});
        lastGap = label->bold ? headingGap : paragraphGap;
        y -= s.y + lastGap;
    }
    // The gap after the last label is dropped: a 40 heading and a 100 paragraph leave y at -188,
    // giving 152.
    height_ = y < 0 ? -y - lastGap : 0;
    auto* area = object().getComponent<eng::phys::TouchArea>();
    if (!area) area = object().addComponent<eng::phys::TouchArea>();
    // A column with nothing measured yet (no font) offers nothing to touch.
    area->size = height_ > 0 ? eng::Vec2{width, height_} : eng::Vec2{0, 0};
    area->center = {0, -height_ / 2};
}

}  // namespace varnique
