#pragma once

#include "game/core/base_panel.hpp"

namespace varnique {

// Asks over the hand before it starts over; "no" and the back key leave the hand as it is.
class ResetHandConfirmationPopup : public eng::ComponentOf<ResetHandConfirmationPopup, BasePanel> {
  public:
    void onYesButtonClicked();
    void onNoButtonClicked();
    bool takeBackKey() override;
    static void registerHandlers(eng::Handlers<ResetHandConfirmationPopup>& h);
};

}  // namespace varnique
