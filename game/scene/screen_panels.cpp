/*
 * Ties each navigation state to the function that builds its screen and gives those builders two
 * shared helpers. The table only holds function pointers: no screen is built until a caller picks
 * an entry and calls it with a world.
 */
#include "game/scene/screen_panels.hpp"

#include "engine/core/object.hpp"
#include "game/catalogue/data_provider.hpp"
#include "game/core/game_manager.hpp"

namespace varnique {

const std::vector<PanelLayout>& panelLayouts() {
    // Made on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<PanelLayout> kLayouts = {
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
    return kLayouts;
}

Catalogue screenCatalogue(eng::World& w) {
    // The catalogue is returned by value, so what a screen takes from it does not depend on the
    // manager afterwards.
    if (const GameManager* manager = w.services().get<GameManager>()) return manager->catalogue();
    // Past the broken contract, where the build goes on: the game's own.
    return DataProvider::getCatalogue();
}

BasePanel& plainPanel(eng::World& w, const char* name, GameState state, bool isPopup) {
    eng::Object& t = w.createTemplate(name);
    auto* panel = t.addComponent<BasePanel>();
    panel->state = state;
    panel->isPopup = isPopup;
    return *panel;
}

}  // namespace varnique
