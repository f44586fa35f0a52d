#pragma once

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The popup that takes consent back and returns the game to the consent screen.
class GDPRConsentWithdrawal : public eng::ComponentOf<GDPRConsentWithdrawal, BasePanel> {
  public:
    eng::Ref<eng::Object> tick;

    void onAgree();
    void onCross();
    // Back is the close button.
    bool takeBackKey() override;

    static void registerHandlers(eng::Handlers<GDPRConsentWithdrawal>& h);

  private:
    void withdraw();
    void backToConsent();
    eng::Routine backToConsentAfterASecond();
    bool withdrawn_ = false;
};

}  // namespace varnique
