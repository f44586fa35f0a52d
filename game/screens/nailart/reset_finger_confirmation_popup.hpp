#pragma once

#include "game/core/base_panel.hpp"

namespace varnique {

// Asks before the nail being painted starts over; either answer lets the finger paint again.
class ResetFingerConfirmationPopup : public eng::ComponentOf<ResetFingerConfirmationPopup, BasePanel> {
  public:
    void onYesButtonClicked();
    void onNoButtonClicked();
    // Back answers "no", so the finger paints again.
    bool takeBackKey() override;
    static void registerHandlers(eng::Handlers<ResetFingerConfirmationPopup>& h);
};

}  // namespace varnique
