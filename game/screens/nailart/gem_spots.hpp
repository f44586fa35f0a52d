#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace varnique {

// Where a gem may sit on a nail, in the gem container's own space. A gem's footprint is a square
// of `half` around its centre; one gem hides another when it covers the other's centre.
struct GemFootprint {
    eng::Vec2 centre;
    float half = 0;
};

using OnNail = std::function<bool(eng::Vec2)>;

// Whether a gem of `half` around `c` stands whole on the nail: inside its region, its rim on it.
bool gemStandsWhole(eng::Vec2 c, float half, eng::Rect region, const OnNail& onNail);

// The spot nearest `from` where a gem of `half` stands whole on the nail and covers no other gem at
// all; when the nail is too full for that, the whole one farthest from the others. With no spot
// where it stands whole (a gem wider than the nail), `from`.
eng::Vec2 freeGemSpot(eng::Rect region, eng::Vec2 from, float half, const std::vector<GemFootprint>& others,
                      const OnNail& onNail);

// `wanted` itself when it is on the nail and keeps most of every other gem in sight (no two centres
// closer than 0.7 of their half sizes together); otherwise the nearest spot that does. With none at
// all, `wanted`.
eng::Vec2 gemSpotApart(eng::Vec2 wanted, eng::Rect region, float half,
                       const std::vector<GemFootprint>& others, const OnNail& onNail);

}  // namespace varnique
