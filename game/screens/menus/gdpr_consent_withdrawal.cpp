#include "game/screens/menus/gdpr_consent_withdrawal.hpp"

#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/platform/grown_up_gate.hpp"

namespace varnique {

void GDPRConsentWithdrawal::OnAgree() {
    // Taking consent back is a grown-up's choice.
    eng::Ref<GDPRConsentWithdrawal> self = this;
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
        manager->isPaused = false;
        manager->Ads_Enabled(false);
    }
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
        nav->PopMenuToState(GameState::GDPRConsentPopup);
}

void GDPRConsentWithdrawal::OnCross() {
    // Consent is gone once withdrawn: whatever is tapped then, the game goes to the consent screen.
    if (withdrawn_) {
        backToConsent();
        return;
    }
    if (GameManager* manager = world().services().get<GameManager>()) manager->isPaused = false;
    if (GameNavigationController* nav = world().services().get<GameNavigationController>()) nav->PopMenu();
}

bool GDPRConsentWithdrawal::TakeBackKey() {
    OnCross();
    return true;
}

void GDPRConsentWithdrawal::registerHandlers(eng::Handlers<GDPRConsentWithdrawal>& h) {
    h.on("OnAgree", &GDPRConsentWithdrawal::OnAgree);
    h.on("OnCross", &GDPRConsentWithdrawal::OnCross);
}

}  // namespace varnique
