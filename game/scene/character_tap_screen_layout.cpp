#include "game/scene/screen_panels.hpp"

BasePanel& buildCharacterTapScreen(eng::World& w) {
    return plainPanel(w, "CharacterTapScreen", GameState::HandTap, false);
}
