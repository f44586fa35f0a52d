#pragma once

#include "engine/core/component.hpp"

namespace varnique {

// A small celebration each time its object is switched on: its pop (a scale tween on the object)
// plays from the start, every emitter under it bursts once and its sound source plays.
class CheerOnShow : public eng::ComponentOf<CheerOnShow> {
  public:
    void onEnable() override;
    void onUpdate() override;
    float idleFor() const override { return due_ ? 0.0f : eng::kIdleForever; }

  private:
    bool due_ = false;
};

}  // namespace varnique
