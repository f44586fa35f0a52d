#include "game/scene/screen_panels.hpp"

BasePanel& buildMainMenuPanel(eng::World& w) {
    return plainPanel(w, "MainMenuPanel", GameState::MainMenu, false);
}
