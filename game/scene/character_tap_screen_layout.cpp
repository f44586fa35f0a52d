#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/screen_panels.hpp"

BasePanel& buildCharacterTapScreen(eng::World& w) {
    BasePanel& panel = plainPanel(w, "CharacterTapScreen", GameState::HandTap, false);
    addSettingMenu(panel.object());
    return panel;
}
