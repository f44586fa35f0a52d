/*
 * Keeps one manager in charge of a world and carries out its pause, reminder and link operations.
 * On creation a manager either becomes the registered one and is kept across scene loads, or gives
 * way to the one already there; in both cases the sound pause is cleared on whichever is in
 * charge. The other operations look up their service when called and log a warning if it is
 * absent. Buttons reach the operations through the names registered at the end.
 */
#include "game/core/game_manager.hpp"

#include <array>
#include <random>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "game/core/app_links.hpp"
#include "game/core/global_volume.hpp"
#include "game/core/notifications.hpp"

namespace varnique {

bool GameManager::adsEnabled() const {
    // With nothing stored the flag reads as off, and any value other than zero counts as on.
    return world().settings().getInt(kAdsEnabled, 0) != 0;
}

void GameManager::adsEnabled(bool enabled) {
    world().settings().setInt(kAdsEnabled, enabled ? 1 : 0);
}

void GameManager::pauseGame() {
    paused_ = true;
    world().clock().timeScale = 0;
}

void GameManager::unPauseGame() {
    paused_ = false;
    // Sets the normal speed of 1 rather than the speed from before the pause, so a different time
    // scale is lost. Pauses do not nest: one call here ends them all.
    world().clock().timeScale = 1;
}

void GameManager::scheduleLocalNotification() {
    static const std::array<const char*, 3> kMessages = {
        "Play Varnique to show your creativity",
        "New categories waiting just for you, play Varnique now!",
        "Select from range of colors. Play Varnique now!",
    };
    // Seeded once, on the first call, and shared by all managers in the process, so later
    // reminders continue the same random sequence.
    static std::mt19937 random{std::random_device{}()};
    auto* service = world().service<NotificationService>();
    if (!service) {
        eng::logWarning("No notification service: the reminder was not scheduled");
        return;
    }
    // The upper bound is inclusive, hence the minus one: three messages give the indices 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, kMessages.size() - 1);
    service->schedule(8 * 60 * 60, "Varnique", kMessages[pick(random)], eng::Color{1, 0, 0, 1},
                      NotificationService::SmallIcon::Bell);
}

void GameManager::showMoreApps() {
    // The makers' page of games, through the links service (the grown-up gate stands in front).
    const std::string link = app_links::moreGamesLink(world().settings());
    if (eng::LinkOpener* links = world().service<eng::LinkOpener>())
        links->open(link);
    else
        eng::logWarning("No link handler: the page of more games was not opened: " + link);
}

void GameManager::onCreate() {
    undecoratedPattern_.reset();
    // Looked up before this manager can register itself, so a result other than null is normally
    // the earlier manager, whose state must survive.
    GameManager* inCharge = world().services().find<GameManager>();
    if (world().countWithTag("GameManager") >= 2) {
        // A scene loaded again brings its own: the manager already present stays in charge, and
        // this copy still finishes its set-up.
        world().destroy(object());
    } else if (inCharge && inCharge != this) {
        eng::logError("A second game manager on " + object().path() + ": the first stays in charge");
    } else {
        // Only the manager that takes charge is kept across loads, provided to the world and made
        // to restore the volume; doing this for a copy would repeat the set-up or displace the
        // first.
        world().scenes().keepAcrossLoads(object());
        world().services().provide(*this);
        restoreGlobalVolume(world());
        inCharge = this;
    }
    // Acts on the manager in charge, not on this copy, so a newly loaded scene starts with the
    // sound on. It is null when a second tagged object exists but no manager was registered.
    if (inCharge) inCharge->setSoundPaused(false);
}

void GameManager::registerHandlers(eng::Handlers<GameManager>& h) {
    h.on("PauseGame", &GameManager::pauseGame);
    h.on("UnPauseGame", &GameManager::unPauseGame);
    h.on("ScheduleLocalNotification", &GameManager::scheduleLocalNotification);
    h.on("ShowMoreApps", &GameManager::showMoreApps);
    h.on("SetNailPolishColor", &GameManager::setNailPolishColor);
    h.on("SetShadeColor", &GameManager::setShadeColor);
    h.on("SetBrushSize", &GameManager::setBrushSize);
}

}  // namespace varnique
