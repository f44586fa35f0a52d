#pragma once

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The consent screen, the bottom of the navigation: passes straight on to the main menu once
// consent is stored, otherwise pops its dialog in and waits for the agree button.
class GDPRConsent : public eng::ComponentOf<GDPRConsent, BasePanel> {
  public:
    eng::Ref<eng::Object> tick;
    // The dialog body; its scale tween pops it in.
    eng::Ref<eng::Object> panelContainer;

    void onAgree(eng::Object* obj);

    void onCreate() override;
    static void registerHandlers(eng::Handlers<GDPRConsent>& h);

  private:
    eng::Routine showMainMenuAfterASecond();
};

}  // namespace varnique
