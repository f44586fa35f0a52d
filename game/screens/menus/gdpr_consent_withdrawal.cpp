#include "game/screens/menus/gdpr_consent_withdrawal.hpp"

#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"

void GDPRConsentWithdrawal::OnAgree() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->isPaused = false;
        manager->Ads_Enabled(false);
    }
    if (eng::Object* t = tick.get()) t->setActive(true);
    startRoutine(backToConsentAfterASecond());
}

eng::Routine GDPRConsentWithdrawal::backToConsentAfterASecond() {
    co_await eng::waitSeconds(1);
    if (GameNavigationController* nav = GameNavigationController::Instance())
        nav->PopMenuToState(GameState::GDPRConsentPopup);
}

void GDPRConsentWithdrawal::OnCross() {
    if (GameManager* manager = GameManager::Instance()) manager->isPaused = false;
    if (GameNavigationController* nav = GameNavigationController::Instance()) nav->PopMenu();
}

void GDPRConsentWithdrawal::registerHandlers(eng::Handlers<GDPRConsentWithdrawal>& h) {
    h.on("OnAgree", &GDPRConsentWithdrawal::OnAgree);
    h.on("OnCross", &GDPRConsentWithdrawal::OnCross);
}
