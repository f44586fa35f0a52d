#pragma once

#include <vector>

#include "engine/core/world.hpp"
#include "game/catalogue/catalogue.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// One registered screen: its state and the builder of its template.
struct PanelLayout {
    GameState state;
    BasePanel& (*build)(eng::World&);
};

// Every registered screen, in the navigation's registration order.
const std::vector<PanelLayout>& panelLayouts();

// What the screens of `w` list: its game manager's catalogue.
Catalogue screenCatalogue(eng::World& w);

// A template holding a plain panel: the place of a screen whose own class is still to come.
BasePanel& plainPanel(eng::World& w, const char* name, GameState state, bool isPopup);

BasePanel& buildMainMenuPanel(eng::World& w);
BasePanel& buildHandWashPanel(eng::World& w);
BasePanel& buildHandDecorationPanel(eng::World& w);
BasePanel& buildSelectionScreenPanel(eng::World& w);
BasePanel& buildPrivacyPolicyPanel(eng::World& w);
BasePanel& buildCharacterTapScreen(eng::World& w);
BasePanel& buildRateScript(eng::World& w);
BasePanel& buildResetHandConfirmationPopup(eng::World& w);
BasePanel& buildResetFingerConfirmationPopup(eng::World& w);
BasePanel& buildGDPRConsent(eng::World& w);
BasePanel& buildGDPRConsentWithdrawal(eng::World& w);
BasePanel& buildLeaveRoundPopup(eng::World& w);

}  // namespace varnique
