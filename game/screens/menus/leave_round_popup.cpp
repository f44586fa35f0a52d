#include "game/screens/menus/leave_round_popup.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

namespace {

void playClick(eng::World& world) {
    if (SoundManager* sound = world.services().get<SoundManager>()) sound->PlayButtonClickSound();
}

}  // namespace

void LeaveRoundPopup::registerHandlers(eng::Handlers<LeaveRoundPopup>& h) {
    h.on("OnYesButtonClicked", &LeaveRoundPopup::OnYesButtonClicked);
    h.on("OnNoButtonClicked", &LeaveRoundPopup::OnNoButtonClicked);
}

void LeaveRoundPopup::leave(eng::World& w, Way way) {
    GameNavigationController* nav = w.services().get<GameNavigationController>();
    if (!nav) return;
    auto shown = [nav](GameState s) -> BasePanel* {
        auto it = nav->createdPanels.find(s);
        return it == nav->createdPanels.end() ? nullptr : it->second.get();
    };
    const BasePanel* top = shown(nav->NavigationStackPeek());
    if (!top || !top->holdsWork()) {
        go(w, way);
        return;
    }
    nav->PushPanel(GameState::LeaveRoundPopup);
    BasePanel* asked = shown(GameState::LeaveRoundPopup);
    auto* popup = asked ? asked->object().getComponent<LeaveRoundPopup>() : nullptr;
    if (!popup || nav->NavigationStackPeek() != GameState::LeaveRoundPopup) return;  // logged by the push
    popup->way = way;
    if (eng::Object* home = popup->homeIcon.get()) home->setActive(way == Way::Home);
    if (eng::Object* retry = popup->retryIcon.get()) retry->setActive(way == Way::Retry);
}

void LeaveRoundPopup::go(eng::World& inWorld, Way way) {
    GameNavigationController* nav = inWorld.services().get<GameNavigationController>();
    if (!nav) return;
    if (way == Way::Home) {
        inWorld.resources().releaseUnused();
        if (GameManager* manager = inWorld.services().get<GameManager>()) manager->washingTableSequence = 0;
        nav->PopMenuToState(GameState::MainMenu);
    } else {
        nav->PopMenuToState(nav->NavigationStackPeek());
    }
}

void LeaveRoundPopup::OnYesButtonClicked() {
    playClick(world());
    GameNavigationController* nav = world().services().get<GameNavigationController>();
    if (!nav) return;
    const Way chosen = way;
    nav->PopMenu();
    go(world(), chosen);
}

void LeaveRoundPopup::OnNoButtonClicked() {
    playClick(world());
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->PopMenu();
}

bool LeaveRoundPopup::TakeBackKey() {
    OnNoButtonClicked();
    return true;
}

}  // namespace varnique
