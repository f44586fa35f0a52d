/*
 * Builds a scrolling text view in two layers: an outer object that clips and scrolls vertically,
 * and a "Column" child that holds the labels. The labels are made in reading order, heading before
 * paragraph, and given no positions; stacking them is left to the TextColumn component.
 */
#include "game/scene/reading_layout.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/screens/menus/text_column.hpp"

namespace varnique {

using namespace eng;

namespace reading {

Object& column(Object& parent, const std::string& name, Vec3 centre, Vec2 view,
               const std::vector<Passage>& passages) {
    World& w = parent.world();
    Object& scroll = w.create(name, &parent);
    scroll.setLocalPosition(centre);
    auto* clip = scroll.addComponent<ui::Panel>();
    // Panel depths count across the whole screen: the view draws just over the panel it is in.
    for (Object* o = &parent; o; o = o->parent())
        if (auto* outer = o->getComponent<ui::Panel>()) {
            // Takes the nearest panel, starting with the parent itself: one at depth 20 puts this
            // view at 21. If no ancestor has a panel, the depth keeps its default.
            clip->depth = outer->depth + 1;
            break;
        }
    clip->clipping = true;
    clip->clipSize = view;
    scroll.addComponent<ui::ScrollView>()->axes = ui::ScrollAxes::Vertical;

    Object& col = w.create("Column", &scroll);
    // The view's origin is its centre, so half the height up is its top edge: 250 for a view 500
    // high.
    col.setLocalPosition({0, view.y / 2, 0});
    auto* stack = col.addComponent<TextColumn>();
    stack->width = view.x;
    int k = 0;
    for (const Passage& p : passages) {
        // Counts passages, not headings, starting at 1: if the second has no heading there is a
        // Paragraph2 but no Heading2, and the numbers still pair up.
        ++k;
        if (!p.heading.empty()) {
            Object& h = ui::label(col, {.name = "Heading" + std::to_string(k),
                                        .text = p.heading,
                                        .fontSize = kHeading,
                                        .color = menu_layout::kInk,
                                        .depth = 3,
                                        .wrapWidth = int(view.x),
                                        .align = TextAlign::Left});
            h.getComponent<ui::Label>()->bold = true;
        }
        ui::label(col, {.name = "Paragraph" + std::to_string(k),
                        .text = p.text,
                        .fontSize = kText,
                        .color = menu_layout::kInk,
                        .depth = 3,
                        .wrapWidth = int(view.x),
                        .align = TextAlign::Left});
    }
    return scroll;
}

}  // namespace reading

}  // namespace varnique
