#pragma once

#include "game/core/base_panel.hpp"

// Asks before the hand starts over.
class ResetHandConfirmationPopup : public eng::ComponentOf<ResetHandConfirmationPopup, BasePanel> {
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    static void registerHandlers(eng::Handlers<ResetHandConfirmationPopup>& h);
};
