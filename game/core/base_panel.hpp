#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/game_state.hpp"

namespace varnique {

// Base of every screen and popup, registered with the navigation under its state.
class BasePanel : public eng::ComponentOf<BasePanel> {
  public:
    GameState state = GameState::MainMenu;
    // A popup leaves the screen below it shown; a full screen hides (in copies: destroys) it.
    bool isPopup = false;

    // Bound to a screen's back button: one level back.
    virtual void backBtnPressed();
    // The device back key, offered to the top screen first: true when the screen closed
    // something of its own (an open nail, a question) and the navigation should not go back.
    virtual bool takeBackKey() { return false; }
    // True while leaving the screen (home, or starting it again) would throw away her work on it.
    virtual bool holdsWork() const { return false; }

    // Screens do their set-up when created or switched on; the navigation never calls these.
    void menuWillAppear() {}
    void menuDidAppear() {}
    void menuWillDisappear() {}
    void menuDidDisappear() {}

    static void registerHandlers(eng::Handlers<BasePanel>& h);
};

}  // namespace varnique
