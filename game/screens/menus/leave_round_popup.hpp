#pragma once

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// Asks, in pictures only, before home or retry throws away a half-washed or half-dressed hand: the
// tick goes, the cross and the back key stay.
class LeaveRoundPopup : public eng::ComponentOf<LeaveRoundPopup, BasePanel> {
  public:
    enum class Way { Home, Retry };

    // The pictures of the two ways; the one asked about shows.
    eng::Ref<eng::Object> homeIcon;
    eng::Ref<eng::Object> retryIcon;

    // Goes home, or starts the top screen again, at once or, when it holds her work, once she says yes.
    static void leave(eng::World& w, Way way);

    void onYesButtonClicked();
    void onNoButtonClicked();
    bool takeBackKey() override;
    static void registerHandlers(eng::Handlers<LeaveRoundPopup>& h);

  private:
    static void go(eng::World& inWorld, Way way);
    // The way asked about.
    Way way_ = Way::Home;
};

}  // namespace varnique
