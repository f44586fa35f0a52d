#pragma once

#include "engine/core/component.hpp"

namespace varnique {

// Keeps a dragged tool's centre inside the screen, so that a tool pushed past an edge and let go
// can still be reached.
class StayOnScreen : public eng::ComponentOf<StayOnScreen> {
  public:
    float margin = 110;  // design units between the centre and the screen's edges

    void onLateUpdate() override;
    // Keeps in what others moved; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }
};

}  // namespace varnique
