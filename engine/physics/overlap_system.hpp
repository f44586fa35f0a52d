#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"

namespace eng::phys {

// On every physics step, every pair of overlapping touch areas (one side asking for overlaps)
// sends "OnOverlap" with the other object to each side's object.
class OverlapSystem : public System {
  public:
    void onPhysicsStep(World& world) override;
    // 0 while an area that reports overlaps is about (a step finds what moved into it).
    float idleFor(const World&) const override { return reporters_ > 0 || pairs_ > 0 ? 0.0f : kIdleForever; }
    int pairsLastStep() const { return pairs_; }

  private:
    struct Entry {
        Ref<Object> object;
        Ref<TouchArea> area;
        std::array<Vec2, 4> corners;
        bool reports;
    };
    void collect(Object& o);
    std::vector<Entry> entries_;
    std::vector<std::pair<std::size_t, std::size_t>> hits_;
    int pairs_ = 0;
    int reporters_ = 0;
};

}  // namespace eng::phys
