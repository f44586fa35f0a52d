/*
 * Checks how the game manager lives in a world and what state it keeps. A manager becomes its
 * world's GameManager service when it is added, stays through a change of scene, and gives way if
 * a first one is already there. The GameRun fixture supplies a world with settings in a folder;
 * newRun() replaces both on the same folder, which plays the part of a restart. Recorded contracts
 * and the captured log let the tests tell a quiet null from a reported one.
 */
#include <cmath>
#include <set>
#include <string>

#include "engine/core/object.hpp"
#include "game/core/notifications.hpp"
#include "game_fixture.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace varnique;

namespace {

using Manager = GameRun;

TEST_F(Manager, TheFirstManagerAnswersForItsWorldWithItsCatalogueFilled) {
    GameManager& m = addManager("Salon Manager");
    EXPECT_EQ(world_->services().get<GameManager>(), &m);
    EXPECT_EQ(m.catalogue().nailShapes.size(), 9u);  // the catalogue is filled at creation
    EXPECT_EQ(m.catalogue().characters.size(), 4u);
    // The scene's builder makes nothing, so a manager found after the load must be the one kept
    // from before.
    world_->scenes().add("Empty", [](eng::World&) {});
    world_->scenes().load("Empty");
    frames(1);
    EXPECT_EQ(world_->services().get<GameManager>(), &m);  // it outlives the scene that made it
}

TEST_F(Manager, AWorldWithoutAManagerHasNoneAndAskingForOneIsABrokenContract) {
    EXPECT_EQ(world_->services().find<GameManager>(), nullptr);
    RecordBrokenContracts contracts;
    // In a world that never had a manager, get() still answers null, but it also reports one
    // broken contract.
    EXPECT_EQ(world_->services().get<GameManager>(), nullptr);
    EXPECT_EQ(contracts.broken.size(), 1u);
    EXPECT_EQ(world_->findWithTag("GameManager"), nullptr);  // and nothing made one behind the scenes
}

TEST_F(Manager, OnceItsManagerIsGoneAWorldAnswersNoneQuietly) {
    GameManager& m = addManager();
    world_->destroyNow(m.object());
    // Cleared after the destruction, so that the check for an empty log covers only what get()
    // writes.
    log_.clear();
    RecordBrokenContracts contracts;
    // Unlike in a world that never had a manager, this null comes without a report or a log line.
    EXPECT_EQ(world_->services().get<GameManager>(), nullptr);
    EXPECT_TRUE(contracts.broken.empty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(Manager, TwoWorldsEachHaveTheirOwnGameState) {
    GameManager& first = addManager();
    first.chooseCharacter("3");
    first.pauseGame();
    eng::World other;
    // Both worlds use the same settings, so the differences checked below come from each manager's
    // own state and clock.
    other.setSettings(settings_.get());
    auto* second = other.create("GameManager").addComponent<GameManager>();
    EXPECT_EQ(other.services().get<GameManager>(), second);
    EXPECT_EQ(world_->services().get<GameManager>(), &first);
    EXPECT_EQ(second->character(), "");
    EXPECT_FALSE(second->paused());
    EXPECT_EQ(other.clock().timeScale, 1);
    second->setWashingStep(4);
    EXPECT_EQ(first.washingStep(), 0);
}

TEST_F(Manager, ASecondTaggedManagerDestroysItselfAndTheFirstStaysInCharge) {
    GameManager& first = addManager("First");
    // Set before the second manager exists, because it is that one's arrival that must turn the
    // sound back on.
    first.setSoundPaused(true);
    GameManager& second = addManager("Second");
    EXPECT_EQ(second.catalogue().characters.size(), 4u);  // the copy still finished its set-up
    // The second manager is gone after this frame, so the reference to it must not be used from
    // here on.
    frames(1);
    EXPECT_EQ(world_->countWithTag("GameManager"), 1);
    EXPECT_EQ(world_->findWithTag("GameManager"), &first.object());
    EXPECT_EQ(world_->services().get<GameManager>(), &first);
    EXPECT_FALSE(first.soundPaused());  // a scene coming back starts with the sound on
}

TEST_F(Manager, ASecondManagerWakingWithTheFirstIsReportedAndTheFirstIsUsed) {
    eng::Object& a = world_->create("A");
    // While the object is inactive its components do not wake, so activating it later wakes both
    // managers together.
    a.setActive(false);
    auto* first = a.addComponent<GameManager>();
    a.addComponent<GameManager>();
    log_.clear();
    a.setActive(true);
    EXPECT_EQ(world_->services().get<GameManager>(), first);
    EXPECT_EQ(log_.texts(eng::LogLevel::Error).size(), 1u);
}

TEST_F(Manager, ConsentFlagIsStoredAndSurvivesARestart) {
    GameManager& m = addManager();
    EXPECT_FALSE(m.adsEnabled());
    m.adsEnabled(true);
    // Destroys the world, and m with it, and opens new settings on the same folder. The flag read
    // next can only come from what was stored.
    newRun();
    GameManager& again = addManager();
    EXPECT_TRUE(again.adsEnabled());
    EXPECT_EQ(settings_->getInt("ADS_ENABLED"), 1);
    again.adsEnabled(false);
    newRun();
    EXPECT_FALSE(addManager().adsEnabled());
}

TEST_F(Manager, PauseStopsGameTime) {
    GameManager& m = addManager();
    m.pauseGame();
    EXPECT_TRUE(m.paused());
    // Without the pause these three frames would bring the time to 0.05 s.
    frames(3);
    EXPECT_EQ(world_->clock().time, 0);
    m.unPauseGame();
    EXPECT_FALSE(m.paused());
    EXPECT_EQ(world_->clock().timeScale, 1);
}

TEST_F(Manager, ANewReminderReplacesThePendingOneAndPicksItsMessageAfresh) {
    RecordingNotifications service;
    world_->setService<NotificationService>(&service);
    GameManager& m = addManager();
    const std::set<std::string> messages = {"Play Varnique to show your creativity",
                                            "New categories waiting just for you, play Varnique now!",
                                            "Select from range of colors. Play Varnique now!"};
    // Sixty reminders show every message (a miss is about 1 in 10^10), one pending at a time.
    std::set<std::string> seen;
    // If the three messages are equally likely, a given one is missing from all sixty with a
    // chance of (2/3)^60, about 3 in 10^11; three messages make that the figure above.
    for (int i = 0; i < 60; ++i) {
        m.scheduleLocalNotification();
        ASSERT_TRUE(service.pending);
        const auto& n = *service.pending;
        // Eight hours, given in seconds: 28,800.
        EXPECT_EQ(n.delaySeconds, 8 * 3600);
        EXPECT_EQ(n.title, "Varnique");
        EXPECT_EQ(n.iconColour, (eng::Color{1, 0, 0, 1}));
        EXPECT_EQ(n.smallIcon, NotificationService::SmallIcon::Bell);
        EXPECT_TRUE(messages.count(n.message)) << n.message;
        EXPECT_TRUE(log_.contains("reminder: Varnique: " + n.message));
        seen.insert(n.message);
    }
    // Sixty requests were made, yet the service holds a single pending reminder, so each new one
    // took the place of the last.
    EXPECT_EQ(service.requests, 60);
    EXPECT_EQ(seen, messages);
}

TEST_F(Manager, PalettesRunFromLightToDeep) {
    GameManager& m = addManager();
    EXPECT_GE(m.catalogue().palette.size(), 32u);
    // Weighs the channels by how bright they look: pure green gives 0.7152 and pure blue 0.0722,
    // so a plain average would order the shades differently.
    auto luminance = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    ASSERT_EQ(m.catalogue().colourFamilies.size(), 7u);
    for (const auto& [key, family] : m.catalogue().colourFamilies) {
        ASSERT_GE(family.shades.size(), 8u) << key;
        // Starts at 1 because each shade is compared with the one before it. The comparison is
        // strict, so two neighbours of equal luminance fail as well.
        for (std::size_t i = 1; i < family.shades.size(); ++i)
            EXPECT_GT(luminance(family.shades[i - 1].colour), luminance(family.shades[i].colour)) << key;
    }
}

}  // namespace
