#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/base_panel.hpp"
#include "game/core/game_state.hpp"

namespace varnique {

// How registered screens are shown: fresh copies of templates, or live objects switched on and off.
enum class Mode { Templates = 0, Objects = 1 };

using OnGameStateChange = std::function<void(GameState)>;

// An event with subscribe and unsubscribe; subscribers run in subscription order.
class GameStateEvent {
  public:
    using Token = int;

    GameStateEvent() = default;
    // Subscribers belong to the live controller, never to its copies.
    GameStateEvent(const GameStateEvent&) {}
    GameStateEvent& operator=(const GameStateEvent&) { return *this; }

    Token subscribe(OnGameStateChange fn);
    void unsubscribe(Token token);
    void raise(GameState state) const;
    std::size_t subscriberCount() const { return subscribers_.size(); }

  private:
    std::vector<std::pair<Token, OnGameStateChange>> subscribers_;
    Token next_ = 1;
};

// The screens' navigation: a stack of states, the registered screens, and the back key.
class GameNavigationController : public eng::ComponentOf<GameNavigationController> {
  public:
    std::vector<eng::Ref<BasePanel>> panels;
    Mode mode = Mode::Templates;
    std::map<GameState, eng::Ref<BasePanel>> panelsTable;
    std::vector<GameState> navigationStack;  // the back is the top
    std::map<GameState, eng::Ref<BasePanel>> createdPanels;
    bool isBackBtnPressed = false;
    GameState initialState = GameState::GDPRConsentPopup;
    GameStateEvent gameStateChanged;

    // The controller of the scene, remembered once found; never makes one.

    void pushPanel(GameState g);
    void popMenu();
    void popMenuToState(GameState g);
    GameState navigationStackPeek() const;
    BasePanel* getMenuForState(GameState g) const;
    void showPanel(BasePanel& bm);
    void hideMenu(BasePanel& bm);
    void showMenuAtState(GameState g);
    void hideMenuAtState(GameState g);
    void changeGameStateTo(GameState g);
    void informStateHandler(GameState g);
    void purgeNavigationStack();
    void handleGameStateChanged(GameState g);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    static void registerHandlers(eng::Handlers<GameNavigationController>& h);

  private:
    // The shown screen of the top state, if it is up.
    BasePanel* liveTop() const;
    GameStateEvent::Token ownSubscription_ = 0;
};

}  // namespace varnique
