#pragma once

namespace varnique {

class GameManager;

// The eight polish palettes of the manager, as the nail art screen shows them.
void configurePolishPalettes(GameManager& manager);

}  // namespace varnique
