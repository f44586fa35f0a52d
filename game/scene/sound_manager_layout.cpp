#include "game/scene/main_scene.hpp"

// The game is silent until the sound manager's component and its clips are in.
void buildSoundManager(eng::World&) {}
