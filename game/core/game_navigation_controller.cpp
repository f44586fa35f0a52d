/*
 * Keeps a stack of states and puts up the screen registered for the state on top. Starting fills
 * the table of screens and pushes the first state; after that a push or pop hides the screen being
 * left, changes the stack, raises gameStateChanged and only then shows the new screen. In
 * Templates mode the shown screens are copies held by state in createdPanels_, in Objects mode the
 * registered screens themselves are switched on and off. The back key is polled in the update and
 * ends, if nothing else takes it, in a pop or in quitting.
 */
#include "game/core/game_navigation_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/core/back_key_overlay.hpp"
#include "game/core/game_manager.hpp"

namespace varnique {

GameStateEvent::Token GameStateEvent::subscribe(OnGameStateChange fn) {
    Token t = next_++;
    subscribers_.emplace_back(t, std::move(fn));
    return t;
}

// Tokens come from a counter that only goes up, so a stale token removes nothing and cannot hit a
// later subscriber.
void GameStateEvent::unsubscribe(Token token) {
    std::erase_if(subscribers_, [&](const auto& s) { return s.first == token; });
}

void GameStateEvent::raise(GameState state) const {
    // A subscriber may subscribe or unsubscribe while the event runs.
    auto snapshot = subscribers_;
    // The copy fixes who is called: a subscriber removed during this run still gets this state,
    // and one added waits for the next raise.
    for (auto& [token, fn] : snapshot) fn(state);
}

void GameNavigationController::onCreate() {
    ownSubscription_ = gameStateChanged.subscribe([this](GameState g) { handleGameStateChanged(g); });
    if (world().countWithTag("GameNavigationController") >= 2) {
        world().destroy(object());  // the controller already present stays in charge
    } else {
        world().scenes().keepAcrossLoads(object());
        world().services().provide(*this);
    }
}

void GameNavigationController::onStart() {
    // A duplicate marked for destruction in onCreate must not build a table or push a state of its
    // own.
    if (object().doomed()) return;
    panelsTable_.clear();
    createdPanels_.clear();
    for (auto& ref : panels) {
        BasePanel* panel = ref.get();
        if (!panel) {
            eng::logError("GameNavigationController: an entry of panels names no screen");
            continue;
        }
        eng::logInfo(std::string("Creating Menu ") + gameStateName(panel->state));
        // Two entries with the same state share one slot, and the later one wins.
        panelsTable_[panel->state] = panel;
        panel->object().setActive(true);
        panel->object().setActive(false);
    }
    navigationStack_.clear();
    // This matters in Objects mode, where the registered screens are what is seen; in Templates
    // mode createdPanels_ was just emptied, so hideMenu finds nothing to remove.
    for (auto& [state, panel] : panelsTable_)
        if (panel) hideMenu(*panel);
    pushPanel(initialState);
}

void GameNavigationController::onUpdate() {
    if (object().doomed()) return;
    if (!world().input().backPressed() || isBackBtnPressed) return;
    GameManager* manager = world().services().get<GameManager>();
    // Asked before the overlay and the screens, so a paused game ignores the back key altogether.
    if (manager && manager->paused()) return;
    // The gate stands over every screen: back closes it and leaves the screen under it alone.
    if (BackKeyOverlay* overlay = world().service<BackKeyOverlay>(); overlay && overlay->closeOnBack())
        return;
    // A top screen that handles the key itself uses it up; without this return the same press
    // would also pop it.
    if (BasePanel* top = liveTop(); top && top->takeBackKey()) return;
    // With one state left there is nothing to go back to, and popMenu would refuse.
    if (navigationStack_.size() == 1) {
        world().quit();
    } else {
        popMenu();
    }
}

// Looks in the table that holds what the current mode shows. An empty stack, a state without a
// copy and a screen that is switched off all give null, so the key is never offered to a screen
// that is not up.
BasePanel* GameNavigationController::liveTop() const {
    if (navigationStack_.empty()) return nullptr;
    const std::map<GameState, eng::Ref<BasePanel>>& shown =
        mode == Mode::Templates ? createdPanels_ : panelsTable_;
    auto it = shown.find(navigationStack_.back());
    BasePanel* panel = it == shown.end() ? nullptr : it->second.get();
    return panel && panel->object().activeInHierarchy() ? panel : nullptr;
}

BasePanel* GameNavigationController::getMenuForState(GameState g) const {
    auto it = panelsTable_.find(g);
    return it == panelsTable_.end() ? nullptr : it->second.get();
}

void GameNavigationController::showPanel(BasePanel& bm) {
    switch (mode) {
        case Mode::Objects:
            bm.object().setActive(true);
            break;
        case Mode::Templates: {
            // A state has at most one recorded copy: a live one is switched on again instead of
            // being made twice. The count comes first because operator[] would add an empty entry.
            if (BasePanel* live = createdPanels_.count(bm.state) ? createdPanels_[bm.state].get() : nullptr) {
                live->object().setActive(true);
                break;
            }
            GameState state = bm.state;
            if (bm.object().isTemplate()) bm.object().setActive(false);  // so the copy starts off
            eng::Object& copy = world().instantiate(bm.object());
            copy.setActive(false);
            if (eng::Object* camera = world().findWithTag("Camera")) copy.setParent(camera, true);
            // Set after the parent, since a local scale is relative to it.
            copy.setLocalScale({1, 1, 1});
            // Recorded before it is switched on: a screen that moves on while it is being
            // created (the consent screen with consent stored) must find itself to be hidden.
            createdPanels_[state] = copy.getComponent<BasePanel>();
            copy.setActive(true);
            break;
        }
        default:
            break;
    }
}

void GameNavigationController::hideMenu(BasePanel& bm) {
    switch (mode) {
        case Mode::Objects:
            bm.object().setActive(false);
            break;
        case Mode::Templates: {
            auto it = createdPanels_.find(bm.state);
            if (it == createdPanels_.end()) break;
            eng::Ref<BasePanel> copy = it->second;
            // The entry goes before the copy is switched off, so code that runs during the switch
            // already finds no copy for this state.
            createdPanels_.erase(it);
            if (BasePanel* live = copy.get()) {
                live->object().setActive(false);
                world().destroy(live->object());
            }
            break;
        }
        default:
            break;
    }
}

void GameNavigationController::showMenuAtState(GameState g) {
    if (BasePanel* p = getMenuForState(g)) showPanel(*p);
}

void GameNavigationController::hideMenuAtState(GameState g) {
    if (BasePanel* p = getMenuForState(g)) hideMenu(*p);
}

void GameNavigationController::pushPanel(GameState g) {
    BasePanel* target = getMenuForState(g);
    if (!ENG_VERIFY(target,
                    std::string("GameNavigationController: no screen is registered for ") + gameStateName(g)))
        return;
    // Held as a Ref because subscribers run before the screen is shown; if one of them destroys
    // it, the test at the end skips showing.
    eng::Ref<BasePanel> t = target;
    // A popup leaves the screen below it up. Pushing a popup ExitPopUp over MainMenu keeps both
    // shown, while pushing an ordinary LevelSelection hides MainMenu first.
    if (!t->isPopup && !navigationStack_.empty()) hideMenuAtState(navigationStack_.back());
    navigationStack_.push_back(g);
    gameStateChanged.raise(g);
    if (t) showPanel(*t);
}

void GameNavigationController::popMenu() {
    if (!ENG_VERIFY(navigationStack_.size() >= 2,
                    "GameNavigationController: PopMenu needs two states on the stack"))
        return;
    hideMenuAtState(navigationStack_.back());
    navigationStack_.pop_back();
    GameState s = navigationStack_.back();
    gameStateChanged.raise(s);
    // The screen may still be up if a popup was over it; showPanel then just switches it on again.
    showMenuAtState(s);
}

// The check guarantees that the loop meets g before the stack runs empty. From MainMenu,
// LevelSelection, ExitPopUp back to MainMenu, ExitPopUp is hidden and popped, then LevelSelection
// is hidden and popped, and MainMenu stays. If g is already on top nothing is popped, but its
// screen is hidden and shown afresh.
void GameNavigationController::popMenuToState(GameState g) {
    if (!ENG_VERIFY(std::find(navigationStack_.begin(), navigationStack_.end(), g) != navigationStack_.end(),
                    std::string("GameNavigationController: ") + gameStateName(g) + " is not on the stack"))
        return;
    hideMenuAtState(navigationStack_.back());
    while (navigationStack_.back() != g) {
        navigationStack_.pop_back();
        // A screen left shown under a popup goes too, so no copy outlives its state.
        if (navigationStack_.back() != g) hideMenuAtState(navigationStack_.back());
    }
    gameStateChanged.raise(g);
    showMenuAtState(g);
}

GameState GameNavigationController::navigationStackPeek() const {
    if (!ENG_VERIFY(!navigationStack_.empty(), "GameNavigationController: the stack is empty"))
        return initialState;
    return navigationStack_.back();
}

// Only tells the subscribers; the stack and the shown screens are not touched here.
void GameNavigationController::changeGameStateTo(GameState g) {
    gameStateChanged.raise(g);
}

void GameNavigationController::informStateHandler(GameState g) {
    gameStateChanged.raise(g);
}

// Drops the states but hides nothing, so the next pushPanel finds no earlier state whose screen it
// should hide.
void GameNavigationController::purgeNavigationStack() {
    navigationStack_.clear();
}

void GameNavigationController::handleGameStateChanged(GameState) {}

void GameNavigationController::registerHandlers(eng::Handlers<GameNavigationController>& h) {
    h.on("PopMenu", &GameNavigationController::popMenu);
    h.on("PurgeNavigationStack", &GameNavigationController::purgeNavigationStack);
}

}  // namespace varnique
