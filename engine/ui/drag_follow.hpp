#pragma once

#include "engine/core/component.hpp"

namespace eng::ui {

// Makes its object follow a finger that holds it (the washing tools): every drag of the pressing
// finger moves the object by the same amount in the world.
class DragFollow : public ComponentOf<DragFollow> {
  public:
    bool held() const { return held_; }
    void OnPress(bool down) { held_ = down; }
    void OnDrag(float dx, float dy);
    static void registerHandlers(Handlers<DragFollow>& h) {
        h.on("OnPress", &DragFollow::OnPress);
        h.on("OnDrag", &DragFollow::OnDrag);
    }
    void onDisable() override { held_ = false; }

  private:
    bool held_ = false;
};

}  // namespace eng::ui
