#include "game/scene/screen_panels.hpp"

#include "engine/core/object.hpp"

namespace varnique {

const std::vector<PanelLayout>& panelLayouts() {
    static const std::vector<PanelLayout> layouts = {
        {GameState::MainMenu, &buildMainMenuPanel},
        {GameState::HandWashPanel, &buildHandWashPanel},
        {GameState::HandDecorationPanel, &buildHandDecorationPanel},
        {GameState::SelectionScene, &buildSelectionScreenPanel},
        {GameState::PrivacyPolicy, &buildPrivacyPolicyPanel},
        {GameState::HandTap, &buildCharacterTapScreen},
        {GameState::Rateus, &buildRateScript},
        {GameState::HandResetPopup, &buildResetHandConfirmationPopup},
        {GameState::FingerResetPopup, &buildResetFingerConfirmationPopup},
        {GameState::GDPRConsentPopup, &buildGDPRConsent},
        {GameState::GDPRConsentWithdrawalPopup, &buildGDPRConsentWithdrawal},
        {GameState::LeaveRoundPopup, &buildLeaveRoundPopup},
    };
    return layouts;
}

BasePanel& plainPanel(eng::World& w, const char* name, GameState state, bool isPopup) {
    eng::Object& t = w.createTemplate(name);
    auto* panel = t.addComponent<BasePanel>();
    panel->state = state;
    panel->isPopup = isPopup;
    return *panel;
}

}  // namespace varnique
