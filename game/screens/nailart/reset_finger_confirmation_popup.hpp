#pragma once

#include "game/core/base_panel.hpp"

namespace varnique {

// Asks before the nail being painted starts over; either answer lets the finger paint again.
class ResetFingerConfirmationPopup : public eng::ComponentOf<ResetFingerConfirmationPopup, BasePanel> {
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    // Back answers "no", so the finger paints again.
    bool TakeBackKey() override;
    static void registerHandlers(eng::Handlers<ResetFingerConfirmationPopup>& h);
};

}  // namespace varnique
