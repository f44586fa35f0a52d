#pragma once

#include "engine/core/object.hpp"

namespace varnique {

// The settings menu of a game screen, pinned to its top right corner: the gear slides home,
// retry, sound, camera and privacy out to the left and back.
eng::Object& addSettingMenu(eng::Object& screen);

// The animated button bar, pinned to the top left corner: the menu button slides home, replay
// and sound out; back and next sit at the screen's sides, hidden unless the screen wants them.
eng::Object& addBaseButtonsMenu(eng::Object& screen, bool showBack = false, bool showNext = false);

}  // namespace varnique
