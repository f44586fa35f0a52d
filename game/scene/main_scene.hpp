#pragma once

#include "engine/core/world.hpp"

namespace varnique {

inline constexpr const char* kMainScene = "Main";

// Registers the game's scenes with the world ("Main" is the one the game starts with).
void registerScenes(eng::World& w);

// The objects of the main scene: camera, manager, sound, navigation and every screen.
void buildMainScene(eng::World& w);

// The sound manager's object, beside the manager (made by the audio side).
void buildSoundManager(eng::World& w);

}  // namespace varnique
