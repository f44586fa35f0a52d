#pragma once

#include <functional>

#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace eng::ui {

// On the root of a screen that has a layout of its own for a screen held upright: while it is
// active the camera lays such a screen out upright, and whenever the view turns (a tablet turned,
// a window resized) `arrange` moves what the turn changes, before the screen's fittings apply.
class UprightLayout : public ComponentOf<UprightLayout> {
  public:
    std::function<void(bool upright)> arrange;

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override { turn(); }
    float idleFor() const override;

  private:
    void turn();
    Ref<Camera> camera_;
    int shown_ = -1;  // the orientation arranged last: 0 landscape, 1 upright
};

}  // namespace eng::ui
