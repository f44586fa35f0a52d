/*
 * Lets a screen's back button pop the navigation by one level, doing nothing when there is no
 * navigation controller.
 */
#include "game/core/base_panel.hpp"

#include "game/core/game_navigation_controller.hpp"

namespace varnique {

void BasePanel::BackBtnPressed() {
    if (GameNavigationController* nav = GameNavigationController::Instance()) nav->PopMenu();
}

void BasePanel::registerHandlers(eng::Handlers<BasePanel>& h) {
    h.on("BackBtnPressed", &BasePanel::BackBtnPressed);
}

}  // namespace varnique
