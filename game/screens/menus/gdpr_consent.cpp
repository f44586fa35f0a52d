/*
 * Decides at creation whether consent has to be asked for, using the manager's adsEnabled flag as
 * the stored answer. With consent it schedules the reminder and pushes the main menu; without it,
 * or without a manager, the dialog pops in. Agreeing sets the flag at once, shows the tick and
 * pushes the main menu a second later.
 */
#include "game/screens/menus/gdpr_consent.hpp"

#include "engine/ui/tween.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"

namespace varnique {

void GDPRConsent::onCreate() {
    GameManager* manager = world().services().get<GameManager>();
    if (manager && manager->adsEnabled()) {
        // Play starts: the reminder waits eight hours from now (and again from the game's end).
        manager->scheduleLocalNotification();
        if (GameNavigationController* nav = world().services().get<GameNavigationController>())
            nav->pushPanel(GameState::MainMenu);
        // Returning here keeps the dialog from popping in when consent is already given.
        return;
    }
    if (eng::Object* body = panelContainer.get())
        if (auto* pop = body->getComponent<eng::ui::TweenScale>()) pop->playForward();
}

void GDPRConsent::onAgree(eng::Object* obj) {
    if (GameManager* manager = world().services().get<GameManager>()) manager->adsEnabled(true);
    if (obj)
        if (auto* bounce = obj->getComponent<eng::ui::TweenScale>()) bounce->setEnabled(false);
    if (eng::Object* t = tick.get()) t->setActive(true);
    // The wait leaves the tick on view for a second before the menu covers it.
    startRoutine(showMainMenuAfterASecond());
}

eng::Routine GDPRConsent::showMainMenuAfterASecond() {
    co_await eng::waitSeconds(1);
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::MainMenu);
}

void GDPRConsent::registerHandlers(eng::Handlers<GDPRConsent>& h) {
    h.on("OnAgree", &GDPRConsent::onAgree);
}

}  // namespace varnique
