#pragma once

#include "engine/core/component.hpp"

namespace varnique {

// The look of the cream on the hand. The cream layer (this object's parent) counts the washing:
// it rises to full while the cream goes on and then sinks to half while it is rubbed in. Shown,
// the rubbing takes the coat from full to nothing, so the washed hand is her own skin again.
class CreamCoat : public eng::ComponentOf<CreamCoat> {
  public:
    // What the rubbing leaves of the layer once the cream's ring is empty.
    static constexpr float kLeftWhenRubbedIn = 0.5f;

    void onLateUpdate() override;
    // Follows its layer's alpha; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }

  private:
    float peak_ = 0;  // the fullest the layer has been
};

}  // namespace varnique
