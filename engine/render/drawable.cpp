/*
 * Packs the ordering numbers most significant first, because SortKey compares its members in that
 * order.
 */
#include "engine/render/drawable.hpp"

namespace eng::render {

SortKey sortKey(int queue, int panelDepth, int panelOrder, int depth, int order) {
    return {queue, panelDepth, panelOrder, depth, order};
}

}  // namespace eng::render
