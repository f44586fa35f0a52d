#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/screen_panels.hpp"

BasePanel& buildSelectionScreenPanel(eng::World& w) {
    BasePanel& panel = plainPanel(w, "SelectionScreenPanel", GameState::SelectionScene, false);
    addSettingMenu(panel.object());
    return panel;
}
