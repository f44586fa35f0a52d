#pragma once

#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace eng::ui {

// Every binding of the world's buttons, springs, centring lists and tweens, in the scene and its
// templates, active or not, that would not reach an operation when it fires: no target, or no
// component of the target with an operation by that name. One line each: "PATH: HANDLER ...".
std::vector<std::string> unresolvedBindings(const World& world);

}  // namespace eng::ui
