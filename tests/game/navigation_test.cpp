/*
 * Checks the navigation controller inside a running world: which states lie on its stack, which
 * screens have a live copy, and which events it raises after a move. A test registers its screens,
 * starts the controller with one frame, then moves between states by direct calls, by the back key
 * or from inside a screen. What happened is read from the journal a test screen writes to when it
 * is built, from the list of raised states, and from the captured log.
 */
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/scene/main_scene.hpp"
#include "game/scene/screen_panels.hpp"
#include "game_fixture.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace varnique;

namespace {

// A screen that counts its builds and keeps the player's work.
struct TestPanel : eng::ComponentOf<TestPanel, BasePanel> {
    // The copies are made by the controller, out of a test's reach, so the way to the journal is
    // static. It is null outside a test, and a screen built then writes nothing.
    static inline std::vector<std::string>* journal_ = nullptr;
    // A copy starts at 0, so a value set by a test and read back later proves that the same copy
    // lived on; 0 means it was built anew.
    int work = 0;
    void onCreate() override {
        if (journal_) journal_->push_back(std::string("create ") + gameStateName(state));
    }
};

// The consent screen's rule: with consent stored it moves on to the main menu at once.
struct ConsentPanel : eng::ComponentOf<ConsentPanel, BasePanel> {
    // This push comes from within the building of the consent screen, so one move can leave two
    // states on the stack.
    void onCreate() override {
        if (world().services().get<GameManager>()->adsEnabled())
            world().services().get<GameNavigationController>()->pushPanel(GameState::MainMenu);
    }
};

class Navigation : public GameRun {
  protected:
    void SetUp() override {
        GameRun::SetUp();
        TestPanel::journal_ = &journal_;
    }
    void TearDown() override {
        GameRun::TearDown();
        // Cleared last, so a screen built while the base class tears down still finds a list, and
        // no later test writes into the list of a fixture that is gone.
        TestPanel::journal_ = nullptr;
    }

    // Registers one screen as a template; P picks its behaviour. The order of the calls counts:
    // start() opens on the first entry of the list, so it needs at least one, and the initial
    // screen has to come first.
    template <class P = TestPanel>
    void screen(GameState state, bool popup) {
        eng::Object& t = world_->createTemplate(std::string("Panel") + gameStateName(state));
        auto* p = t.addComponent<P>();
        p->state = state;
        p->isPopup = popup;
        panels_.emplace_back(p);
    }

    // Camera, manager and controller over the screens given so far; the first frame starts it.
    GameNavigationController& start(Mode mode = Mode::Templates) {
        if (!world_->findWithTag("Camera")) world_->create("Camera").setTag("Camera");
        // The manager goes in ahead of the controller, because a screen such as ConsentPanel asks
        // for it as soon as it is built.
        manager_ = &addManager();
        eng::Object& o = world_->create("Navigation");
        o.setTag("GameNavigationController");
        nav_ = o.addComponent<GameNavigationController>();
        nav_->mode = mode;
        nav_->initialState = panels_.front()->state;
        nav_->panels = panels_;
        // Subscribed ahead of the first frame, so the event for the initial state lands in the
        // list too. The fields above are also set by then, in time for the controller's start-up.
        nav_->gameStateChanged.subscribe([this](GameState g) { events_.push_back(g); });
        frames(1);
        return *nav_;
    }

    // The live copy of a state's screen.
    TestPanel* live(GameState g) {
        // Gives null when the state has no copy, and also when the copy is not a TestPanel: the
        // cast fails for a ConsentPanel.
        auto it = nav_->createdPanels().find(g);
        return it == nav_->createdPanels().end() ? nullptr : dynamic_cast<TestPanel*>(it->second.get());
    }

    void backKey() {
        world_->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
        frames(1);
    }

    std::vector<eng::Ref<BasePanel>> panels_;
    std::vector<std::string> journal_;
    std::vector<GameState> events_;
    GameManager* manager_ = nullptr;
    GameNavigationController* nav_ = nullptr;
};

using Stack = std::vector<GameState>;
constexpr GameState kConsent = GameState::GDPRConsentPopup;
constexpr GameState kMenu = GameState::MainMenu;
constexpr GameState kHand = GameState::HandDecorationPanel;

TEST_F(Navigation, StartUpRegistersEveryScreenInOrderAndShowsTheInitialOne) {
    screen(kConsent, false);
    screen(kMenu, false);
    screen(GameState::Rateus, true);
    start();
    std::vector<std::string> created;
    // The start-up logs one such line for each registered screen, though it builds just one copy:
    // three lines here against one journal entry.
    for (const std::string& t : log_.texts(eng::LogLevel::Info))
        if (t.rfind("Creating Menu", 0) == 0) created.push_back(t);
    EXPECT_EQ(created, (std::vector<std::string>{"Creating Menu GDPRConsentPopup", "Creating Menu MainMenu",
                                                 "Creating Menu Rateus"}));
    EXPECT_EQ(nav_->navigationStack(), Stack{kConsent});
    EXPECT_EQ(events_, Stack{kConsent});
    EXPECT_EQ(journal_, std::vector<std::string>{"create GDPRConsentPopup"});
    for (auto& p : panels_) EXPECT_FALSE(p->object().activeSelf());
    EXPECT_EQ(world_->services().get<GameNavigationController>(), nav_);
}

TEST_F(Navigation, CopiesHangUnderTheCameraWhereTheTemplateStoodAtScaleOne) {
    eng::Object& camera = world_->create("Camera");
    camera.setTag("Camera");
    // Away from the origin, so that the two readings of the template's place differ: kept in the
    // world it stays (10, 20, 0), taken as an offset from the camera it would be (110, 70, 0).
    camera.setLocalPosition({100, 50, 0});
    screen(kConsent, false);
    panels_[0]->object().setLocalPosition({10, 20, 0});
    panels_[0]->object().setLocalScale({3, 3, 1});
    start();
    TestPanel* copy = live(kConsent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->object().parent(), &camera);
    EXPECT_EQ(copy->object().worldPosition(), (eng::Vec3{10, 20, 0}));
    EXPECT_EQ(copy->object().localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(Navigation, APopupLeavesTheScreenBelowAliveAndReturnsToIt) {
    screen(kMenu, false);
    screen(GameState::Rateus, true);
    start();
    live(kMenu)->work = 7;
    nav_->pushPanel(GameState::Rateus);
    frames(1);
    ASSERT_NE(live(kMenu), nullptr);
    EXPECT_TRUE(live(kMenu)->object().activeInHierarchy());
    nav_->popMenu();
    frames(1);
    ASSERT_NE(live(kMenu), nullptr);
    EXPECT_EQ(live(kMenu)->work, 7);
    EXPECT_EQ(live(GameState::Rateus), nullptr);
    EXPECT_EQ(journal_, (std::vector<std::string>{"create MainMenu", "create Rateus"}));
}

TEST_F(Navigation, AFullScreenDestroysTheScreenBelowAndBackRebuildsIt) {
    screen(kMenu, false);
    screen(kHand, false);
    start();
    // Held as a Ref, because it turns false once its object is destroyed, where a plain pointer
    // would dangle.
    eng::Ref<TestPanel> first = live(kMenu);
    first->work = 7;
    nav_->pushPanel(kHand);
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(nav_->createdPanels().count(kMenu), 0u);
    nav_->popMenu();
    ASSERT_NE(live(kMenu), nullptr);
    EXPECT_EQ(live(kMenu)->work, 0);
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"create MainMenu", "create HandDecorationPanel", "create MainMenu"}));
}

TEST_F(Navigation, PopToTheTopStateRebuildsItWithTheStackUnchanged) {
    screen(kMenu, false);
    screen(kHand, false);
    start();
    nav_->pushPanel(kHand);
    live(kHand)->work = 3;
    // The stack does not move, yet the top screen is destroyed and built again: three builds for
    // two states, and the 3 stored as work is lost.
    nav_->popMenuToState(kHand);
    EXPECT_EQ(nav_->navigationStack(), (Stack{kMenu, kHand}));
    EXPECT_EQ(live(kHand)->work, 0);
    EXPECT_EQ(journal_.back(), "create HandDecorationPanel");
    EXPECT_EQ(journal_.size(), 3u);
}

TEST_F(Navigation, PopToAStateBelowAPopupAlsoHidesTheScreenLeftUnderThePopup) {
    screen(kConsent, false);
    screen(kMenu, false);
    screen(kHand, false);
    screen(GameState::GDPRConsentWithdrawalPopup, true);
    start();
    nav_->pushPanel(kMenu);
    nav_->pushPanel(kHand);
    nav_->pushPanel(GameState::GDPRConsentWithdrawalPopup);
    // Before this call two copies are alive: the popup, and the hand screen it left under it. The
    // menu went when the hand screen covered it. Hiding the top alone would leave the hand screen
    // standing beside the consent screen.
    nav_->popMenuToState(kConsent);
    frames(1);
    EXPECT_EQ(nav_->navigationStack(), Stack{kConsent});
    EXPECT_EQ(live(kHand), nullptr);
    EXPECT_EQ(nav_->createdPanels().size(), 1u);
}

TEST_F(Navigation, EveryMoveRaisesTheEventOnceWithTheNewTop) {
    screen(kConsent, false);
    screen(kMenu, false);
    screen(kHand, false);
    screen(GameState::HandResetPopup, false);
    start();
    struct Move {
        void (*go)(GameNavigationController&);
        GameState expected;
    };
    // The moves build on each other. From consent the stack grows to menu, hand and reset, then
    // shrinks to hand, stays at hand, and shrinks to menu and to consent. The second pop to hand
    // meets it on top already and still has to raise one event.
    const Move moves[] = {
        {[](GameNavigationController& n) { n.pushPanel(kMenu); }, kMenu},
        {[](GameNavigationController& n) { n.pushPanel(kHand); }, kHand},
        {[](GameNavigationController& n) { n.pushPanel(GameState::HandResetPopup); },
         GameState::HandResetPopup},
        {[](GameNavigationController& n) { n.popMenuToState(kHand); }, kHand},
        {[](GameNavigationController& n) { n.popMenuToState(kHand); }, kHand},
        {[](GameNavigationController& n) { n.popMenu(); }, kMenu},
        {[](GameNavigationController& n) { n.popMenuToState(kConsent); }, kConsent},
    };
    for (const Move& m : moves) {
        events_.clear();
        m.go(*nav_);
        EXPECT_EQ(events_, Stack{m.expected});
        EXPECT_EQ(nav_->navigationStackPeek(), m.expected);
    }
    // One event for these three calls: showing or hiding a screen directly is no move, changing
    // the state is.
    events_.clear();
    nav_->showMenuAtState(kHand);
    nav_->hideMenuAtState(kHand);
    nav_->changeGameStateTo(kHand);
    EXPECT_EQ(events_, Stack{kHand});
}

TEST_F(Navigation, UnsubscribedCallbacksAreNotCalled) {
    screen(kConsent, false);
    screen(kMenu, false);
    start();
    int calls = 0;
    auto token = nav_->gameStateChanged.subscribe([&](GameState) { ++calls; });
    nav_->pushPanel(kMenu);
    nav_->gameStateChanged.unsubscribe(token);
    nav_->popMenu();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nav_->gameStateChanged.subscriberCount(), 2u);  // the controller's own and the fixture's
}

struct BackCase {
    const char* label;
    Stack pushes;
    bool paused;
    // Goes into isBackBtnPressed: set, it makes the controller ignore the key.
    bool backIgnored;
    Stack after;
    bool quits;
};

TEST_F(Navigation, BackKey) {
    const BackCase cases[] = {
        {"one state: quit", {}, false, false, {kConsent}, true},
        {"two states: pop", {kMenu}, false, false, {kConsent}, false},
        {"paused", {kMenu}, true, false, {kConsent, kMenu}, false},
        {"ignored by configuration", {}, false, true, {kConsent}, false},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a run of its own, since a quit request or a pause would carry over into
        // the next. The list is emptied because its entries belong to the run before.
        newRun();
        panels_.clear();
        screen(kConsent, false);
        screen(kMenu, false);
        start();
        for (GameState g : c.pushes) nav_->pushPanel(g);
        if (c.paused) manager_->pauseGame();
        nav_->isBackBtnPressed = c.backIgnored;
        backKey();
        EXPECT_EQ(nav_->navigationStack(), c.after);
        EXPECT_EQ(world_->quitRequested(), c.quits);
    }
}

TEST_F(Navigation, BackOnTheMainMenuWithConsentStoredEndsOnAFreshMainMenu) {
    screen<ConsentPanel>(kConsent, false);
    screen(kMenu, false);
    settings_->setInt(GameManager::kAdsEnabled, 1);
    start();
    EXPECT_EQ(nav_->navigationStack(), (Stack{kConsent, kMenu}));
    eng::Ref<TestPanel> firstMenu = live(kMenu);
    frames(1);
    EXPECT_EQ(nav_->createdPanels().count(kConsent), 0u);  // the consent screen went when the menu came
    // Back pops the menu and the consent screen is rebuilt, which at once pushes the menu again.
    // So the stack reads the same as before, while the menu on it is a new copy.
    backKey();
    EXPECT_FALSE(world_->quitRequested());
    EXPECT_EQ(nav_->navigationStack(), (Stack{kConsent, kMenu}));
    EXPECT_FALSE(firstMenu);
    EXPECT_NE(live(kMenu), nullptr);
    EXPECT_EQ(journal_, (std::vector<std::string>{"create MainMenu", "create MainMenu"}));
}

// Moves the code must never make; where the build goes on, each leaves the stack as it was.
TEST_F(Navigation, MovesOffTheStackAreBrokenContractsThatChangeNothing) {
    screen(kConsent, false);
    screen(kMenu, false);
    start();
    struct Move {
        void (*go)(GameNavigationController&);
        const char* broken;
    };
    const Move moves[] = {
        {[](GameNavigationController& n) { n.popMenu(); },
         "GameNavigationController: PopMenu needs two states on the stack"},
        {[](GameNavigationController& n) { n.popMenuToState(kHand); },
         "GameNavigationController: HandDecorationPanel is not on the stack"},
        {[](GameNavigationController& n) { n.pushPanel(GameState::Rateus); },
         "GameNavigationController: no screen is registered for Rateus"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.broken);
        RecordBrokenContracts contracts;
        events_.clear();
        m.go(*nav_);
        EXPECT_EQ(contracts.messages(), std::vector<std::string>{m.broken});
        EXPECT_EQ(nav_->navigationStack(), Stack{kConsent});
        EXPECT_TRUE(events_.empty());
    }
    RecordBrokenContracts contracts;
    // With the stack emptied there is no top to give. The look at it reports a broken contract and
    // falls back to the initial state.
    nav_->purgeNavigationStack();
    EXPECT_EQ(nav_->navigationStackPeek(), kConsent) << "the initial state where the build goes on";
    EXPECT_EQ(contracts.messages(), std::vector<std::string>{"GameNavigationController: the stack is empty"});
}

TEST_F(Navigation, BackButtonOfAScreenPopsOneLevel) {
    screen(kMenu, false);
    screen(kHand, false);
    start();
    nav_->pushPanel(kHand);
    ASSERT_TRUE(live(kHand)->call("BackBtnPressed"));
    EXPECT_EQ(nav_->navigationStack(), Stack{kMenu});
}

TEST_F(Navigation, ASecondControllerDestroysItself) {
    screen(kMenu, false);
    start();
    world_->scenes().add("Later", [](eng::World& w) {
        eng::Object& o = w.create("Navigation 2");
        o.setTag("GameNavigationController");
        o.addComponent<GameNavigationController>();
    });
    world_->scenes().load("Later");
    // Drops the lines of the first start-up, so that a Creating Menu found later could come only
    // from the second controller.
    log_.clear();
    frames(2);
    EXPECT_EQ(world_->countWithTag("GameNavigationController"), 1);
    EXPECT_EQ(world_->services().get<GameNavigationController>(), nav_);
    EXPECT_FALSE(log_.contains("Creating Menu"));
    EXPECT_EQ(nav_->navigationStack(), Stack{kMenu});
}

TEST_F(Navigation, ObjectsModeSwitchesLiveScreens) {
    // Ordinary objects, not templates, so screen() cannot be used here. The controller switches
    // them on and off and makes no copies.
    for (GameState g : {kMenu, kHand}) {
        eng::Object& o = world_->create(gameStateName(g));
        auto* p = o.addComponent<TestPanel>();
        p->state = g;
        panels_.emplace_back(p);
    }
    start(Mode::Objects);
    EXPECT_TRUE(panels_[0]->object().activeSelf());
    EXPECT_FALSE(panels_[1]->object().activeSelf());
    nav_->pushPanel(kHand);
    EXPECT_FALSE(panels_[0]->object().activeSelf());
    EXPECT_TRUE(panels_[1]->object().activeSelf());
    EXPECT_TRUE(nav_->createdPanels().empty());
}

TEST_F(Navigation, MainSceneRegistersEveryScreenOnceUnderItsState) {
    registerScenes(*world_);
    // The scene brings its own camera, manager and controller, so start() is not called and nav_
    // stays null.
    world_->scenes().load(kMainScene);
    frames(1);
    GameNavigationController* controller = world_->services().get<GameNavigationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(world_->findWithTag("Camera"), nullptr);
    EXPECT_NE(world_->findWithTag("GameManager"), nullptr);
    EXPECT_EQ(controller->mode, Mode::Templates);
    ASSERT_EQ(controller->panels.size(), panelLayouts().size());
    // Two screens under one state would share an entry and leave the table shorter than the list.
    EXPECT_EQ(controller->panelsTable().size(), panelLayouts().size());
    for (std::size_t i = 0; i < controller->panels.size(); ++i)
        EXPECT_EQ(controller->panels[i]->state, panelLayouts()[i].state);
    EXPECT_EQ(controller->navigationStack(), Stack{kConsent});
}

}  // namespace
