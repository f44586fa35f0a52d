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
    // Filled in by the scene: the screens, how they are shown, the first state, and whether the
    // back key is left alone.
    std::vector<eng::Ref<BasePanel>> panels;
    Mode mode = Mode::Templates;
    GameState initialState = GameState::GDPRConsentPopup;
    bool isBackBtnPressed = false;
    GameStateEvent gameStateChanged;

    // The states on the way here; the back is the top.
    const std::vector<GameState>& navigationStack() const { return navigationStack_; }
    // The registered screens by state, as the controller started with them.
    const std::map<GameState, eng::Ref<BasePanel>>& panelsTable() const { return panelsTable_; }
    // The live copies of the screens shown from templates, by state.
    const std::map<GameState, eng::Ref<BasePanel>>& createdPanels() const { return createdPanels_; }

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
    // Answers the back key only: input, which keeps frames coming.
    float idleFor() const override { return eng::kIdleForever; }

    static void registerHandlers(eng::Handlers<GameNavigationController>& h);

  private:
    // The shown screen of the top state, if it is up.
    BasePanel* liveTop() const;
    GameStateEvent::Token ownSubscription_ = 0;
    std::map<GameState, eng::Ref<BasePanel>> panelsTable_;
    std::vector<GameState> navigationStack_;
    std::map<GameState, eng::Ref<BasePanel>> createdPanels_;
};

}  // namespace varnique
