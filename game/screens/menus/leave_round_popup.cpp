/*
 * Guards the ways out of a round. The static leave looks at the top panel: if it holds no work, go
 * acts at once; otherwise this popup is pushed and told which way was asked for. Yes closes the
 * popup and then calls go, while no and the back key just close it.
 */
#include "game/screens/menus/leave_round_popup.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

namespace {

void playClick(eng::World& world) {
    if (SoundManager* sound = world.services().get<SoundManager>()) sound->playButtonClickSound();
}

}  // namespace

void LeaveRoundPopup::registerHandlers(eng::Handlers<LeaveRoundPopup>& h) {
    h.on("OnYesButtonClicked", &LeaveRoundPopup::onYesButtonClicked);
    h.on("OnNoButtonClicked", &LeaveRoundPopup::onNoButtonClicked);
}

void LeaveRoundPopup::leave(eng::World& w, Way way) {
    GameNavigationController* nav = w.services().get<GameNavigationController>();
    if (!nav) return;
    // Gives the panel created for a state, or null when there is none.
    auto shown = [nav](GameState s) -> BasePanel* {
        auto it = nav->createdPanels().find(s);
        return it == nav->createdPanels().end() ? nullptr : it->second.get();
    };
    const BasePanel* top = shown(nav->navigationStackPeek());
    if (!top || !top->holdsWork()) {
        go(w, way);
        return;
    }
    nav->pushPanel(GameState::LeaveRoundPopup);
    BasePanel* asked = shown(GameState::LeaveRoundPopup);
    auto* popup = asked ? asked->object().getComponent<LeaveRoundPopup>() : nullptr;
    // Without the popup on top nobody can answer, so the round stays as it is.
    if (!popup || nav->navigationStackPeek() != GameState::LeaveRoundPopup) return;  // logged by the push
    popup->way_ = way;
    // Both icons are set each time, so a popup used before for the other way does not keep its old
    // picture.
    if (eng::Object* home = popup->homeIcon.get()) home->setActive(way == Way::Home);
    if (eng::Object* retry = popup->retryIcon.get()) retry->setActive(way == Way::Retry);
}

void LeaveRoundPopup::go(eng::World& inWorld, Way way) {
    GameNavigationController* nav = inWorld.services().get<GameNavigationController>();
    if (!nav) return;
    if (way == Way::Home) {
        inWorld.resources().releaseUnused();
        // Going home starts the washing steps over; retry leaves the step alone.
        if (GameManager* manager = inWorld.services().get<GameManager>()) manager->setWashingStep(0);
        nav->popMenuToState(GameState::MainMenu);
    } else {
        // Popping to the state already on top is how that screen is started again.
        nav->popMenuToState(nav->navigationStackPeek());
    }
}

void LeaveRoundPopup::onYesButtonClicked() {
    playClick(world());
    GameNavigationController* nav = world().services().get<GameNavigationController>();
    if (!nav) return;
    const Way chosen = way_;
    // The popup has to leave the stack first: for a retry, go restarts whatever is on top, which
    // would otherwise be the popup itself.
    nav->popMenu();
    go(world(), chosen);
}

void LeaveRoundPopup::onNoButtonClicked() {
    playClick(world());
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->popMenu();
}

bool LeaveRoundPopup::takeBackKey() {
    onNoButtonClicked();
    return true;
}

}  // namespace varnique
