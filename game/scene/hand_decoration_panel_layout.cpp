#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/screen_panels.hpp"

BasePanel& buildHandDecorationPanel(eng::World& w) {
    BasePanel& panel = plainPanel(w, "HandDecorationPanel", GameState::HandDecorationPanel, false);
    addSettingMenu(panel.object());
    return panel;
}
