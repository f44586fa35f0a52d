#pragma once

#include "game/platform/grown_up_gate.hpp"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace varnique {

// The grown-up gate over everything on screen; its root carries GrownUpGatePanel.
eng::Object& buildGrownUpGate(eng::World& world, const GrownUpGate::Question& q);

}  // namespace varnique
