/*
 * Takes consent back, through the grown-up gate when the world has one, and returns to the consent
 * screen. The withdrawn_ flag splits the ways out: before withdrawal the cross just closes the
 * popup, afterwards it leads to the consent screen.
 */
#include "game/screens/menus/gdpr_consent_withdrawal.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/platform/grown_up_gate.hpp"

namespace varnique {

void GDPRConsentWithdrawal::onAgree() {
    // Taking consent back is a grown-up's choice.
    eng::Ref<GDPRConsentWithdrawal> self = this;
    // The gate may answer after this popup is gone, so the callback holds a Ref and does nothing
    // when it no longer resolves.
    auto withdraw = [self] {
        if (GDPRConsentWithdrawal* popup = self.get()) popup->withdraw();
    };
    if (GrownUpGate* gate = world().service<GrownUpGate>())
        gate->guard(withdraw);
    else
        withdraw();
}

void GDPRConsentWithdrawal::withdraw() {
    if (GameManager* manager = world().services().get<GameManager>()) {
        manager->unPauseGame();
        manager->adsEnabled(false);
    }
    // Set before the one-second wait, so a cross or back key pressed meanwhile cannot return to
    // the screen below without consent.
    withdrawn_ = true;
    if (eng::Object* t = tick.get()) t->setActive(true);
    startRoutine(backToConsentAfterASecond());
}

eng::Routine GDPRConsentWithdrawal::backToConsentAfterASecond() {
    co_await eng::waitSeconds(1);
    backToConsent();
}

void GDPRConsentWithdrawal::backToConsent() {
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->popMenuToState(GameState::GDPRConsentPopup);
}

void GDPRConsentWithdrawal::onCross() {
    // Consent is gone once withdrawn: whatever is tapped then, the game goes to the consent screen.
    if (withdrawn_) {
        backToConsent();
        return;
    }
    if (GameManager* manager = world().services().get<GameManager>()) manager->unPauseGame();
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->popMenu();
}

// Shares the cross's path, so the back key also obeys withdrawn_.
bool GDPRConsentWithdrawal::takeBackKey() {
    onCross();
    return true;
}

void GDPRConsentWithdrawal::registerHandlers(eng::Handlers<GDPRConsentWithdrawal>& h) {
    h.on("OnAgree", &GDPRConsentWithdrawal::onAgree);
    h.on("OnCross", &GDPRConsentWithdrawal::onCross);
}

}  // namespace varnique
