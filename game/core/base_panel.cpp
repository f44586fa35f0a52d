/*
 * Sends a screen's back button to the navigation controller, which pops one menu; when the lookup
 * finds no controller, the press has no effect.
 */
#include "game/core/base_panel.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"

namespace varnique {

void BasePanel::backBtnPressed() {
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->popMenu();
}

void BasePanel::registerHandlers(eng::Handlers<BasePanel>& h) {
    // The call through this pointer is virtual, so a screen's own override of backBtnPressed runs.
    h.on("BackBtnPressed", &BasePanel::backBtnPressed);
}

}  // namespace varnique
