/*
 * Moves a frame from cell to cell as choices are made. `choose` first takes the mark off every
 * other cell of the lists and then puts it on the tapped one; both go through `mark`, which makes
 * the frame on first use and afterwards only shows or hides it. Whether a cell is chosen is read
 * from the frame itself, so no separate record can disagree with it.
 */
#include "game/screens/decoration/choice_marks.hpp"

#include "engine/physics/touch_area.hpp"
#include "engine/ui/toolkit.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

void ChoiceMarks::registerHandlers(eng::Handlers<ChoiceMarks>& h) {
    h.on("Choose", &ChoiceMarks::choose);
}

bool ChoiceMarks::isChosen(const eng::Object& cell) {
    const eng::Object* m = cell.findChild(kMarkName);
    return m && m->activeSelf();
}

void ChoiceMarks::mark(eng::Object& cell, bool on) {
    eng::Object* m = cell.findChild(kMarkName);
    // A cell that wears no frame needs no change, and none is made for it.
    if (!on && (!m || !m->activeSelf())) return;
    if (!m) {
        const auto* area = cell.getComponent<eng::phys::TouchArea>();
        // A touch area 150 wide gives a frame 156 wide, a little beyond the cell.
        const eng::Vec2 size = area && area->size.x > 0 ? area->size : eng::Vec2{150, 150};
        m = &eng::ui::sprite(cell, {.name = kMarkName,
                                    .sprite = kMarkSprite,
                                    .size = {size.x * 1.04f, size.y * 1.04f},
                                    .depth = kMarkDepth});
        // Hidden at first, so that the comparison below sees a change and the pictures get their
        // lift.
        m->setActive(false);
    }
    // The lift is relative: without this, choosing the same cell twice would raise its pictures by
    // 20 instead of 10.
    if (m->activeSelf() == on) return;
    m->setActive(on);
    // The pictures rise with the frame and settle back without it.
    const float dy = on ? lift : -lift;
    for (eng::Object* part : cell.children()) {
        if (part == m) continue;
        eng::Vec3 p = part->localPosition();
        p.y += dy;
        part->setLocalPosition(p);
    }
}

std::vector<eng::Object*> ChoiceMarks::holders() {
    std::vector<eng::Object*> out;
    for (const eng::Ref<eng::Object>& l : lists)
        if (eng::Object* o = l.get()) out.push_back(o);
    if (out.empty()) out.push_back(&object());
    return out;
}

void ChoiceMarks::choose(eng::Object* cell) {
    if (!cell) return;
    for (eng::Object* holder : holders())
        for (eng::Object* c : holder->children())
            if (c != cell) mark(*c, false);
    mark(*cell, true);
}

void ChoiceMarks::clear() {
    for (eng::Object* holder : holders())
        for (eng::Object* c : holder->children()) mark(*c, false);
}

}  // namespace varnique
