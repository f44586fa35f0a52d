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

void GameStateEvent::unsubscribe(Token token) {
    std::erase_if(subscribers_, [&](const auto& s) { return s.first == token; });
}

void GameStateEvent::raise(GameState state) const {
    // A subscriber may subscribe or unsubscribe while the event runs.
    auto snapshot = subscribers_;
    for (auto& [token, fn] : snapshot) fn(state);
}

void GameNavigationController::onCreate() {
    ownSubscription_ = GameStateChanged.subscribe([this](GameState g) { HandleGameStateChanged(g); });
    if (world().countWithTag("GameNavigationController") >= 2) {
        world().destroy(object());  // the controller already present stays in charge
    } else {
        world().keepAcrossLoads(object());
        world().services().provide(*this);
    }
}

void GameNavigationController::onStart() {
    if (object().doomed()) return;
    panelsTable.clear();
    createdPanels.clear();
    for (auto& ref : panels) {
        BasePanel* panel = ref.get();
        if (!panel) {
            eng::logError("GameNavigationController: an entry of panels names no screen");
            continue;
        }
        eng::logInfo(std::string("Creating Menu ") + gameStateName(panel->state));
        panelsTable[panel->state] = panel;
        panel->object().setActive(true);
        panel->object().setActive(false);
    }
    navigationStack.clear();
    for (auto& [state, panel] : panelsTable)
        if (panel) HideMenu(*panel);
    PushPanel(initialState);
}

void GameNavigationController::onUpdate() {
    if (object().doomed()) return;
    if (!world().input().backPressed() || isBackBtnPressed) return;
    GameManager* manager = world().services().get<GameManager>();
    if (manager && manager->isPaused) return;
    // The gate stands over every screen: back closes it and leaves the screen under it alone.
    if (BackKeyOverlay* overlay = world().service<BackKeyOverlay>(); overlay && overlay->closeOnBack())
        return;
    if (BasePanel* top = liveTop(); top && top->TakeBackKey()) return;
    if (navigationStack.size() == 1) {
        world().quit();
    } else {
        PopMenu();
    }
}

BasePanel* GameNavigationController::liveTop() const {
    if (navigationStack.empty()) return nullptr;
    const std::map<GameState, eng::Ref<BasePanel>>& shown =
        mode == Mode::Templates ? createdPanels : panelsTable;
    auto it = shown.find(navigationStack.back());
    BasePanel* panel = it == shown.end() ? nullptr : it->second.get();
    return panel && panel->object().activeInHierarchy() ? panel : nullptr;
}

BasePanel* GameNavigationController::GetMenuForState(GameState g) const {
    auto it = panelsTable.find(g);
    return it == panelsTable.end() ? nullptr : it->second.get();
}

void GameNavigationController::ShowPanel(BasePanel& bm) {
    switch (mode) {
        case Mode::Objects:
            bm.object().setActive(true);
            break;
        case Mode::Templates: {
            if (BasePanel* live = createdPanels.count(bm.state) ? createdPanels[bm.state].get() : nullptr) {
                live->object().setActive(true);
                break;
            }
            GameState state = bm.state;
            if (bm.object().isTemplate()) bm.object().setActive(false);  // so the copy starts off
            eng::Object& copy = world().instantiate(bm.object());
            copy.setActive(false);
            if (eng::Object* camera = world().findWithTag("Camera")) copy.setParent(camera, true);
            copy.setLocalScale({1, 1, 1});
            // Recorded before it is switched on: a screen that moves on while it is being
            // created (the consent screen with consent stored) must find itself to be hidden.
            createdPanels[state] = copy.getComponent<BasePanel>();
            copy.setActive(true);
            break;
        }
        default:
            break;
    }
}

void GameNavigationController::HideMenu(BasePanel& bm) {
    switch (mode) {
        case Mode::Objects:
            bm.object().setActive(false);
            break;
        case Mode::Templates: {
            auto it = createdPanels.find(bm.state);
            if (it == createdPanels.end()) break;
            eng::Ref<BasePanel> copy = it->second;
            createdPanels.erase(it);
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

void GameNavigationController::ShowMenuAtState(GameState g) {
    if (BasePanel* p = GetMenuForState(g)) ShowPanel(*p);
}

void GameNavigationController::HideMenuAtState(GameState g) {
    if (BasePanel* p = GetMenuForState(g)) HideMenu(*p);
}

void GameNavigationController::PushPanel(GameState g) {
    BasePanel* target = GetMenuForState(g);
    if (!ENG_VERIFY(target,
                    std::string("GameNavigationController: no screen is registered for ") + gameStateName(g)))
        return;
    eng::Ref<BasePanel> t = target;
    if (!t->isPopup && !navigationStack.empty()) HideMenuAtState(navigationStack.back());
    navigationStack.push_back(g);
    GameStateChanged.raise(g);
    if (t) ShowPanel(*t);
}

void GameNavigationController::PopMenu() {
    if (!ENG_VERIFY(navigationStack.size() >= 2,
                    "GameNavigationController: PopMenu needs two states on the stack"))
        return;
    HideMenuAtState(navigationStack.back());
    navigationStack.pop_back();
    GameState s = navigationStack.back();
    GameStateChanged.raise(s);
    ShowMenuAtState(s);
}

void GameNavigationController::PopMenuToState(GameState g) {
    if (!ENG_VERIFY(std::find(navigationStack.begin(), navigationStack.end(), g) != navigationStack.end(),
                    std::string("GameNavigationController: ") + gameStateName(g) + " is not on the stack"))
        return;
    HideMenuAtState(navigationStack.back());
    while (navigationStack.back() != g) {
        navigationStack.pop_back();
        // A screen left shown under a popup goes too, so no copy outlives its state.
        if (navigationStack.back() != g) HideMenuAtState(navigationStack.back());
    }
    GameStateChanged.raise(g);
    ShowMenuAtState(g);
}

GameState GameNavigationController::NavigationStackPeek() const {
    if (!ENG_VERIFY(!navigationStack.empty(), "GameNavigationController: the stack is empty"))
        return initialState;
    return navigationStack.back();
}

void GameNavigationController::ChangeGameStateTo(GameState g) {
    GameStateChanged.raise(g);
}

void GameNavigationController::InformStateHandler(GameState g) {
    GameStateChanged.raise(g);
}

void GameNavigationController::PurgeNavigationStack() {
    navigationStack.clear();
}

void GameNavigationController::HandleGameStateChanged(GameState) {}

void GameNavigationController::registerHandlers(eng::Handlers<GameNavigationController>& h) {
    h.on("PopMenu", &GameNavigationController::PopMenu);
    h.on("PurgeNavigationStack", &GameNavigationController::PurgeNavigationStack);
}

}  // namespace varnique
