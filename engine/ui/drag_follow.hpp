#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng::ui {

class Panel;

// The nearest enabled clipping or masked panel above `o` (not `o` itself), or none.
const Panel* confiningPanelOf(const Object& o);
// Whether a world point lies over `panel`'s clip region, on the solid part of its clip texture
// when it has one; with no panel, everywhere.
bool panelAllows(const Panel* panel, Vec2 worldPoint);

// Makes its object follow a finger that holds it (the washing tools, the gems on a nail): every
// drag of the pressing finger moves the object by the same amount in the world. Confined, its
// origin stays over the nearest clipping or masked panel above it, on the solid part of the
// panel's clip texture when there is one: a move that would leave slides along the edge instead.
class DragFollow : public ComponentOf<DragFollow> {
  public:
    bool confined = false;
    // Confined, the points this share of its widget's half size to each side stay on the panel too.
    float insideShare = 0;

    bool held() const { return held_; }
    void onPress(bool down) { held_ = down; }
    void onDrag(float dx, float dy);
    static void registerHandlers(Handlers<DragFollow>& h) {
        h.on("OnPress", &DragFollow::onPress);
        h.on("OnDrag", &DragFollow::onDrag);
    }
    void onDisable() override { held_ = false; }

  private:
    bool held_ = false;
};

}  // namespace eng::ui
