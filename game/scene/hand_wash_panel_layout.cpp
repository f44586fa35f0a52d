#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/screen_panels.hpp"

BasePanel& buildHandWashPanel(eng::World& w) {
    BasePanel& panel = plainPanel(w, "HandWashPanel", GameState::HandWashPanel, false);
    addSettingMenu(panel.object());
    return panel;
}
