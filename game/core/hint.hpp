#pragma once

#include "engine/core/component.hpp"

namespace eng {
class World;
}

namespace varnique {

// A pointing finger that shows the way. Of the hints switched on, only the one switched on last
// shows, so a screen never points two ways at once; none shows in a picture being taken.
class Hint : public eng::ComponentOf<Hint> {
  public:
    // Every hint stays out of the pictures taken at the end of this frame.
    static void keepOutOfPicture(eng::World& world);
    // The hint that shows now, if any.
    static Hint* shown(eng::World& world);

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    float idleFor() const override;

  private:
    void setDrawn(bool on);
    long order_ = 0;  // when it was switched on, among the hints of its world
};

}  // namespace varnique
