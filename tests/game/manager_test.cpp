/*
 * Covers the life of the GameManager singleton and the services it offers: the consent flag,
 * pausing, reminders and the polish palettes. Every test gets a new world and an empty settings
 * folder from the fixture, and most add a tagged manager themselves. The singleton's state lies
 * outside the world, so the order of creating, destroying and starting a new run decides whether
 * Instance finds a manager, makes one or returns null.
 */
#include <cmath>
#include <set>
#include <string>

#include "engine/core/object.hpp"
#include "game/core/notifications.hpp"
#include "game/scene/polish_palettes.hpp"
#include "game_fixture.hpp"

using namespace varnique;

namespace {

using Manager = GameRun;

// The log tests compare this text exactly, down to the spacing around the dash.
const std::string kQuitWarning =
    "[Singleton] Instance 'GameManager' already destroyed on application quit. Won't create again - "
    "returning null.";

TEST_F(Manager, FirstReadRemembersTheSceneManagerAndLaterReadsAreQuiet) {
    GameManager& m = addManager("Salon Manager");
    EXPECT_EQ(log.texts(eng::LogLevel::Info),
              std::vector<std::string>{"[Singleton] Using instance already created: Salon Manager"});
    EXPECT_EQ(GameManager::Instance(), &m);
    EXPECT_EQ(GameManager::Instance(), &m);
    // Counts lines of every level, so the two reads above added nothing to the one line logged
    // when the manager was added.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(m.nailsDictionary.size(), 9u);  // the catalogue is filled at creation
    EXPECT_EQ(m.charactersList.size(), 4u);
}

TEST_F(Manager, WithoutAManagerInstanceMakesOneThatSurvivesSceneLoads) {
    // An empty scene is enough: loading it shows that the manager made on demand is kept, with its
    // catalogue still filled.
    world->registerScene("Empty", [](eng::World&) {});
    GameManager* m = GameManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->object().name(), "(singleton) GameManager");
    EXPECT_TRUE(
        log.contains("[Singleton] An instance of GameManager is needed in the scene, so "
                     "'(singleton) GameManager' was created with keepAcrossLoads."));
    world->loadScene("Empty");
    EXPECT_EQ(GameManager::Instance(), m);
    EXPECT_EQ(m->blueShadesList.size(), 8u);
}

TEST_F(Manager, AfterTheLastManagerIsGoneInstanceWarnsOnEveryRead) {
    GameManager& m = addManager();
    world->destroyNow(m.object());
    // Cleared after the destruction, so that the two warnings counted below come from the two
    // reads alone.
    log.clear();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning), (std::vector<std::string>{kQuitWarning, kQuitWarning}));
    EXPECT_EQ(world->findWithTag("GameManager"), nullptr);  // and it made none
}

TEST_F(Manager, ANewRunStartsCleanAfterTheLastOneQuit) {
    GameManager& old = addManager();
    world->destroyNow(old.object());
    EXPECT_TRUE(GameManager::applicationIsQuitting());
    // The quitting flag is static and would otherwise outlast the old world; starting a new run
    // has to reset it, or Instance would go on returning null.
    newRun();
    EXPECT_FALSE(GameManager::applicationIsQuitting());
    GameManager& fresh = addManager();
    log.clear();
    EXPECT_EQ(GameManager::Instance(), &fresh);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(Manager, ASecondTaggedManagerDestroysItselfAndLeavesTheSingletonUsable) {
    GameManager& first = addManager("First");
    addManager("Second");
    // The extra manager is gone once a frame has run. Its removal must not count as the
    // application quitting, since the first one is still in use.
    frames(1);
    EXPECT_EQ(world->countWithTag("GameManager"), 1);
    EXPECT_EQ(world->findWithTag("GameManager"), &first.object());
    EXPECT_FALSE(GameManager::applicationIsQuitting());
    EXPECT_EQ(GameManager::Instance(), &first);
}

TEST_F(Manager, TwoManagersFoundAtOnceAreReportedAndTheFirstIsUsed) {
    // Both wake together, so the first one's own look-up already meets the second.
    eng::Object& a = world->create("A");
    // While the object is inactive neither component wakes as it is added; activating it
    // afterwards wakes them with both already present.
    a.setActive(false);
    auto* first = a.addComponent<GameManager>();
    a.addComponent<GameManager>();
    log.clear();
    a.setActive(true);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              std::vector<std::string>{
                  "[Singleton] Something went really wrong  - there should never be more than 1 "
                  "singleton! Reopenning the scene might fix it."});
}

TEST_F(Manager, ConsentFlagIsStoredAndSurvivesARestart) {
    EXPECT_FALSE(addManager().Ads_Enabled());
    GameManager::Instance()->Ads_Enabled(true);
    // The settings object is rebuilt from the same folder, so the flag must have reached the disk
    // and not just memory.
    newRun();
    EXPECT_TRUE(addManager().Ads_Enabled());
    EXPECT_EQ(settings->getInt("ADS_ENABLED"), 1);
    GameManager::Instance()->Ads_Enabled(false);
    newRun();
    EXPECT_FALSE(addManager().Ads_Enabled());
}

TEST_F(Manager, PauseStopsGameTime) {
    GameManager& m = addManager();
    m.PauseGame();
    EXPECT_TRUE(m.isPaused);
    frames(3);
    // No frame ran before the pause, so the clock must still read exactly zero after three frames.
    EXPECT_EQ(world->clock().time, 0);
    m.UnPauseGame();
    EXPECT_FALSE(m.isPaused);
    EXPECT_EQ(world->clock().timeScale, 1);
}

TEST_F(Manager, ANewReminderReplacesThePendingOneAndPicksItsMessageAfresh) {
    RecordingNotifications service;
    world->setService<NotificationService>(&service);
    GameManager& m = addManager();
    // A set, because only which messages appear matters and not their order or how often they
    // repeat.
    const std::set<std::string> messages = {"Play Varnique to show your creativity",
                                            "New categories waiting just for you, play Varnique now!",
                                            "Select from range of colors. Play Varnique now!"};
    // Sixty reminders show every message (a miss is about 1 in 10^10), one pending at a time.
    std::set<std::string> seen;
    // The chance that one of three messages is absent from 60 even picks is about 3 * (2/3)^60, or
    // 8 in 10^11.
    for (int i = 0; i < 60; ++i) {
        m.ScheduleLocalNotification();
        ASSERT_TRUE(service.pending);
        const auto& n = *service.pending;
        // Eight hours, given in seconds: 28800.
        EXPECT_EQ(n.delaySeconds, 8 * 3600);
        EXPECT_EQ(n.title, "Varnique");
        EXPECT_EQ(n.iconColour, (eng::Color{1, 0, 0, 1}));
        EXPECT_EQ(n.smallIcon, NotificationService::SmallIcon::Bell);
        EXPECT_TRUE(messages.count(n.message)) << n.message;
        EXPECT_TRUE(log.contains("reminder: Varnique: " + n.message));
        seen.insert(n.message);
    }
    // All sixty requests reached the service, while its single pending slot was overwritten each
    // time.
    EXPECT_EQ(service.requests, 60);
    EXPECT_EQ(seen, messages);
}

TEST_F(Manager, PalettesRunFromLightToDeep) {
    GameManager& m = addManager();
    configurePolishPalettes(m);
    EXPECT_GE(m.nailPolishColor.size(), 32u);
    // Weighted brightness in which green counts most and blue least, so two colours can be ordered
    // by how light they look.
    auto luminance = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const std::vector<eng::Color>* families[] = {
        &m.redPolishColor,   &m.pinkPolishColor,  &m.orangePolishColor, &m.yellowPolishColor,
        &m.greenPolishColor, &m.brownPolishColor, &m.bluePolishColor};
    for (auto* family : families) {
        // Each family needs a colour for each of the eight entries in its shade list; the
        // assertion also stops the test before a short palette is walked.
        ASSERT_GE(family->size(), 8u);
        // Each colour must be strictly darker than the one before it, so two equal neighbours fail
        // as well.
        for (std::size_t i = 1; i < family->size(); ++i)
            EXPECT_GT(luminance((*family)[i - 1]), luminance((*family)[i]));
    }
}

}  // namespace
