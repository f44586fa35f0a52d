/*
 * Places children by a running index that counts only those given a cell, keeping each child's z.
 */
#include "engine/ui/grid.hpp"

#include "engine/core/object.hpp"

namespace eng::ui {

void Grid::reposition() {
    int i = 0;
    for (Object* k : object().children()) {
        if (skipHidden && !k->activeSelf()) continue;
        int along = perLine > 0 ? i % perLine : i;
        int line = perLine > 0 ? i / perLine : 0;
        Vec3 p = k->localPosition();
        if (arrangement == Arrangement::Horizontal) {
            k->setLocalPosition({float(along) * cellWidth, -float(line) * cellHeight, p.z});
        } else {
            k->setLocalPosition({float(line) * cellWidth, -float(along) * cellHeight, p.z});
        }
        ++i;
    }
}

}  // namespace eng::ui
