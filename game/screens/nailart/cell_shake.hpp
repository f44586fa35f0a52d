/*
 * Counts a time down and, while it runs, swings the object along x by a sine that fades to
 * nothing. The position is rewritten from home_ each frame, so moves made by others meanwhile are
 * lost.
 */
#pragma once

#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace varnique {

// A short side-to-side shake of its object, a gentle "no": it ends where it started.
class CellShake : public eng::ComponentOf<CellShake> {
  public:
    float seconds = 0.35f;
    float amplitude = 10;
    float perSecond = 18;  // shakes

    void start() {
        // Restarted mid-shake, it keeps the old home, not the displaced position.
        if (left_ <= 0) home_ = object().localPosition();
        left_ = seconds;
    }
    float idleFor() const override { return left_ > 0 ? 0.0f : eng::kIdleForever; }
    void onUpdate() override {
        if (left_ <= 0) return;
        left_ -= world().clock().deltaTime;
        if (left_ <= 0) {
            object().setLocalPosition(home_);
            return;
        }
        const float t = seconds - left_;
        // With 0.35 s in all, 0.07 s left gives 0.2: at most 2 units aside.
        const float fade = left_ / seconds;
        object().setLocalPosition(home_ +
                                  eng::Vec3{amplitude * fade * std::sin(6.2831853f * perSecond * t), 0, 0});
    }
    void onDisable() override {
        if (left_ > 0) object().setLocalPosition(home_);
        left_ = 0;
    }

  private:
    float left_ = 0;
    eng::Vec3 home_;
};

}  // namespace varnique
