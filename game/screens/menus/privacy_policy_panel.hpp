#pragma once

#include "game/core/base_panel.hpp"

namespace varnique {

// The privacy policy, read over the main menu and closed with its OK button.
class PrivacyPolicyPanel : public eng::ComponentOf<PrivacyPolicyPanel, BasePanel> {
  public:
    void onOkButtonClicked();

    static void registerHandlers(eng::Handlers<PrivacyPolicyPanel>& h);
};

}  // namespace varnique
