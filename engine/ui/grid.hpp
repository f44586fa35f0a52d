#pragma once

#include "engine/core/component.hpp"

namespace eng::ui {

// Lays out its children in cells: the first cell at the object's origin, lines of `perLine`
// cells (0: a single line) along x (Horizontal, lines going down) or along y (Vertical, going
// down, lines going right).
class Grid : public ComponentOf<Grid> {
  public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200, cellHeight = 200;
    int perLine = 0;
    bool skipHidden = true;  // switched-off children take no cell

    void reposition();
    static void registerHandlers(Handlers<Grid>& h) { h.on("Reposition", &Grid::reposition); }
    void onStart() override { reposition(); }
};

}  // namespace eng::ui
