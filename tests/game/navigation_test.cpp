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
    static inline std::vector<std::string>* journal = nullptr;
    int work = 0;
    void onCreate() override {
        if (journal) journal->push_back(std::string("create ") + gameStateName(state));
    }
};

// The consent screen's rule: with consent stored it moves on to the main menu at once.
struct ConsentPanel : eng::ComponentOf<ConsentPanel, BasePanel> {
    void onCreate() override {
        if (world().services().get<GameManager>()->Ads_Enabled())
            world().services().get<GameNavigationController>()->PushPanel(GameState::MainMenu);
    }
};

class Navigation : public GameRun {
  protected:
    void SetUp() override {
        GameRun::SetUp();
        TestPanel::journal = &journal;
    }
    void TearDown() override {
        GameRun::TearDown();
        TestPanel::journal = nullptr;
    }

    template <class P = TestPanel>
    void screen(GameState state, bool popup) {
        eng::Object& t = world->createTemplate(std::string("Panel") + gameStateName(state));
        auto* p = t.addComponent<P>();
        p->state = state;
        p->isPopup = popup;
        panels.emplace_back(p);
    }

    // Camera, manager and controller over the screens given so far; the first frame starts it.
    GameNavigationController& start(Mode mode = Mode::Templates) {
        if (!world->findWithTag("Camera")) world->create("Camera").setTag("Camera");
        manager = &addManager();
        eng::Object& o = world->create("Navigation");
        o.setTag("GameNavigationController");
        nav = o.addComponent<GameNavigationController>();
        nav->mode = mode;
        nav->initialState = panels.front()->state;
        nav->panels = panels;
        nav->GameStateChanged.subscribe([this](GameState g) { events.push_back(g); });
        frames(1);
        return *nav;
    }

    // The live copy of a state's screen.
    TestPanel* live(GameState g) {
        auto it = nav->createdPanels.find(g);
        return it == nav->createdPanels.end() ? nullptr : dynamic_cast<TestPanel*>(it->second.get());
    }

    void backKey() {
        world->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
        frames(1);
    }

    std::vector<eng::Ref<BasePanel>> panels;
    std::vector<std::string> journal;
    std::vector<GameState> events;
    GameManager* manager = nullptr;
    GameNavigationController* nav = nullptr;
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
    for (const std::string& t : log.texts(eng::LogLevel::Info))
        if (t.rfind("Creating Menu", 0) == 0) created.push_back(t);
    EXPECT_EQ(created, (std::vector<std::string>{"Creating Menu GDPRConsentPopup", "Creating Menu MainMenu",
                                                 "Creating Menu Rateus"}));
    EXPECT_EQ(nav->navigationStack, Stack{kConsent});
    EXPECT_EQ(events, Stack{kConsent});
    EXPECT_EQ(journal, std::vector<std::string>{"create GDPRConsentPopup"});
    for (auto& p : panels) EXPECT_FALSE(p->object().activeSelf());
    EXPECT_EQ(world->services().get<GameNavigationController>(), nav);
}

TEST_F(Navigation, CopiesHangUnderTheCameraWhereTheTemplateStoodAtScaleOne) {
    eng::Object& camera = world->create("Camera");
    camera.setTag("Camera");
    camera.setLocalPosition({100, 50, 0});
    screen(kConsent, false);
    panels[0]->object().setLocalPosition({10, 20, 0});
    panels[0]->object().setLocalScale({3, 3, 1});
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
    nav->PushPanel(GameState::Rateus);
    frames(1);
    ASSERT_NE(live(kMenu), nullptr);
    EXPECT_TRUE(live(kMenu)->object().activeInHierarchy());
    nav->PopMenu();
    frames(1);
    ASSERT_NE(live(kMenu), nullptr);
    EXPECT_EQ(live(kMenu)->work, 7);
    EXPECT_EQ(live(GameState::Rateus), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"create MainMenu", "create Rateus"}));
}

TEST_F(Navigation, AFullScreenDestroysTheScreenBelowAndBackRebuildsIt) {
    screen(kMenu, false);
    screen(kHand, false);
    start();
    eng::Ref<TestPanel> first = live(kMenu);
    first->work = 7;
    nav->PushPanel(kHand);
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(nav->createdPanels.count(kMenu), 0u);
    nav->PopMenu();
    ASSERT_NE(live(kMenu), nullptr);
    EXPECT_EQ(live(kMenu)->work, 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"create MainMenu", "create HandDecorationPanel", "create MainMenu"}));
}

TEST_F(Navigation, PopToTheTopStateRebuildsItWithTheStackUnchanged) {
    screen(kMenu, false);
    screen(kHand, false);
    start();
    nav->PushPanel(kHand);
    live(kHand)->work = 3;
    nav->PopMenuToState(kHand);
    EXPECT_EQ(nav->navigationStack, (Stack{kMenu, kHand}));
    EXPECT_EQ(live(kHand)->work, 0);
    EXPECT_EQ(journal.back(), "create HandDecorationPanel");
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(Navigation, PopToAStateBelowAPopupAlsoHidesTheScreenLeftUnderThePopup) {
    screen(kConsent, false);
    screen(kMenu, false);
    screen(kHand, false);
    screen(GameState::GDPRConsentWithdrawalPopup, true);
    start();
    nav->PushPanel(kMenu);
    nav->PushPanel(kHand);
    nav->PushPanel(GameState::GDPRConsentWithdrawalPopup);
    nav->PopMenuToState(kConsent);
    frames(1);
    EXPECT_EQ(nav->navigationStack, Stack{kConsent});
    EXPECT_EQ(live(kHand), nullptr);
    EXPECT_EQ(nav->createdPanels.size(), 1u);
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
    const Move moves[] = {
        {[](GameNavigationController& n) { n.PushPanel(kMenu); }, kMenu},
        {[](GameNavigationController& n) { n.PushPanel(kHand); }, kHand},
        {[](GameNavigationController& n) { n.PushPanel(GameState::HandResetPopup); },
         GameState::HandResetPopup},
        {[](GameNavigationController& n) { n.PopMenuToState(kHand); }, kHand},
        {[](GameNavigationController& n) { n.PopMenuToState(kHand); }, kHand},
        {[](GameNavigationController& n) { n.PopMenu(); }, kMenu},
        {[](GameNavigationController& n) { n.PopMenuToState(kConsent); }, kConsent},
    };
    for (const Move& m : moves) {
        events.clear();
        m.go(*nav);
        EXPECT_EQ(events, Stack{m.expected});
        EXPECT_EQ(nav->NavigationStackPeek(), m.expected);
    }
    events.clear();
    nav->ShowMenuAtState(kHand);
    nav->HideMenuAtState(kHand);
    nav->ChangeGameStateTo(kHand);
    EXPECT_EQ(events, Stack{kHand});
}

TEST_F(Navigation, UnsubscribedCallbacksAreNotCalled) {
    screen(kConsent, false);
    screen(kMenu, false);
    start();
    int calls = 0;
    auto token = nav->GameStateChanged.subscribe([&](GameState) { ++calls; });
    nav->PushPanel(kMenu);
    nav->GameStateChanged.unsubscribe(token);
    nav->PopMenu();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nav->GameStateChanged.subscriberCount(), 2u);  // the controller's own and the fixture's
}

struct BackCase {
    const char* label;
    Stack pushes;
    bool paused;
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
        newRun();
        panels.clear();
        screen(kConsent, false);
        screen(kMenu, false);
        start();
        for (GameState g : c.pushes) nav->PushPanel(g);
        manager->isPaused = c.paused;
        nav->isBackBtnPressed = c.backIgnored;
        backKey();
        EXPECT_EQ(nav->navigationStack, c.after);
        EXPECT_EQ(world->quitRequested(), c.quits);
    }
}

TEST_F(Navigation, BackOnTheMainMenuWithConsentStoredEndsOnAFreshMainMenu) {
    screen<ConsentPanel>(kConsent, false);
    screen(kMenu, false);
    settings->setInt(GameManager::ADS_ENABLED, 1);
    start();
    EXPECT_EQ(nav->navigationStack, (Stack{kConsent, kMenu}));
    eng::Ref<TestPanel> firstMenu = live(kMenu);
    frames(1);
    EXPECT_EQ(nav->createdPanels.count(kConsent), 0u);  // the consent screen went when the menu came
    backKey();
    EXPECT_FALSE(world->quitRequested());
    EXPECT_EQ(nav->navigationStack, (Stack{kConsent, kMenu}));
    EXPECT_FALSE(firstMenu);
    EXPECT_NE(live(kMenu), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"create MainMenu", "create MainMenu"}));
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
        {[](GameNavigationController& n) { n.PopMenu(); },
         "GameNavigationController: PopMenu needs two states on the stack"},
        {[](GameNavigationController& n) { n.PopMenuToState(kHand); },
         "GameNavigationController: HandDecorationPanel is not on the stack"},
        {[](GameNavigationController& n) { n.PushPanel(GameState::Rateus); },
         "GameNavigationController: no screen is registered for Rateus"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.broken);
        RecordBrokenContracts contracts;
        events.clear();
        m.go(*nav);
        EXPECT_EQ(contracts.messages(), std::vector<std::string>{m.broken});
        EXPECT_EQ(nav->navigationStack, Stack{kConsent});
        EXPECT_TRUE(events.empty());
    }
    RecordBrokenContracts contracts;
    nav->PurgeNavigationStack();
    EXPECT_EQ(nav->NavigationStackPeek(), kConsent) << "the initial state where the build goes on";
    EXPECT_EQ(contracts.messages(), std::vector<std::string>{"GameNavigationController: the stack is empty"});
}

TEST_F(Navigation, BackButtonOfAScreenPopsOneLevel) {
    screen(kMenu, false);
    screen(kHand, false);
    start();
    nav->PushPanel(kHand);
    ASSERT_TRUE(live(kHand)->call("BackBtnPressed"));
    EXPECT_EQ(nav->navigationStack, Stack{kMenu});
}

TEST_F(Navigation, ASecondControllerDestroysItself) {
    screen(kMenu, false);
    start();
    world->registerScene("Later", [](eng::World& w) {
        eng::Object& o = w.create("Navigation 2");
        o.setTag("GameNavigationController");
        o.addComponent<GameNavigationController>();
    });
    world->loadScene("Later");
    log.clear();
    frames(2);
    EXPECT_EQ(world->countWithTag("GameNavigationController"), 1);
    EXPECT_EQ(world->services().get<GameNavigationController>(), nav);
    EXPECT_FALSE(log.contains("Creating Menu"));
    EXPECT_EQ(nav->navigationStack, Stack{kMenu});
}

TEST_F(Navigation, ObjectsModeSwitchesLiveScreens) {
    for (GameState g : {kMenu, kHand}) {
        eng::Object& o = world->create(gameStateName(g));
        auto* p = o.addComponent<TestPanel>();
        p->state = g;
        panels.emplace_back(p);
    }
    start(Mode::Objects);
    EXPECT_TRUE(panels[0]->object().activeSelf());
    EXPECT_FALSE(panels[1]->object().activeSelf());
    nav->PushPanel(kHand);
    EXPECT_FALSE(panels[0]->object().activeSelf());
    EXPECT_TRUE(panels[1]->object().activeSelf());
    EXPECT_TRUE(nav->createdPanels.empty());
}

TEST_F(Navigation, MainSceneRegistersEveryScreenOnceUnderItsState) {
    registerScenes(*world);
    world->loadScene(kMainScene);
    frames(1);
    GameNavigationController* controller = world->services().get<GameNavigationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(world->findWithTag("Camera"), nullptr);
    EXPECT_NE(world->findWithTag("GameManager"), nullptr);
    EXPECT_EQ(controller->mode, Mode::Templates);
    ASSERT_EQ(controller->panels.size(), panelLayouts().size());
    EXPECT_EQ(controller->panelsTable.size(), panelLayouts().size());
    for (std::size_t i = 0; i < controller->panels.size(); ++i)
        EXPECT_EQ(controller->panels[i]->state, panelLayouts()[i].state);
    EXPECT_EQ(controller->navigationStack, Stack{kConsent});
}

}  // namespace
