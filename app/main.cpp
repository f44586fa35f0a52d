#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/data_folder.hpp"
#include "app/drawn_screen.hpp"
#include "app/game_services.hpp"
#include "app/options.hpp"
#include "app/screen_driver.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/stored_file.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/notifications.hpp"
#include "game/scene/main_scene.hpp"

namespace {

// The data folder, made when missing, with the settings stored there. One that cannot be
// written is still read (the stored consent stays); one that cannot be opened at all gives ""
// and settings in memory.
std::unique_ptr<eng::Settings> openDataFolder(std::string& folder) {
    if (folder.empty()) folder = defaultDataFolder();
    if (folder.empty()) {
        eng::logWarning(
            "No data folder is known (neither XDG_DATA_HOME nor HOME is set): settings are kept in memory "
            "for this run");
        return std::make_unique<eng::Settings>();
    }
    std::string problem;
    std::optional<eng::StoredFolder> opened = eng::StoredFolder::open(folder, true, problem);
    if (!opened) {
        eng::logWarning("The data folder " + folder + " cannot be written (" + problem +
                        "): settings are kept in memory for this run");
        folder.clear();
        return std::make_unique<eng::Settings>();
    }
    if (!opened->writable()) {
        eng::logWarning("The data folder " + folder + " cannot be written (" + std::strerror(errno) +
                        "): the stored settings are read, changes are kept for this run only");
        return std::make_unique<eng::Settings>(folder, eng::Settings::Access::ReadOnly);
    }
    opened->removeLeftovers();
    return std::make_unique<eng::Settings>(folder);
}

// Real time in the window: events, a frame, the picture shown; F11 switches fullscreen.
void playInWindow(eng::World& world, GameServices& services) {
    eng::SdlPlatform& platform = services.platform();
    auto last = std::chrono::steady_clock::now();
    while (!world.quitRequested()) {
        if (!platform.pumpEvents(world.input())) break;
        auto now = std::chrono::steady_clock::now();
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
        eng::ScreenSize size = platform.screenSize();
        world.setScreenSize(size.width, size.height);
        world.frame(dt);
        platform.renderer().present();
        if (world.input().keyPressed(eng::Key::F11)) platform.setFullscreen(!platform.fullscreen());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "varnique: %s\n%s\n", error.c_str(), kUsage);
        return 2;
    }
    std::optional<Script> script;
    if (!options->scriptFile.empty()) {
        script = loadScript(options->scriptFile, error);
        if (!script) {
            std::fprintf(stderr, "varnique: %s\n", error.c_str());
            return 2;
        }
    }

    // Captured from the start, so that `expect log` sees the start-up lines too.
    eng::Log::Capture log;
    std::string dataFolder = options->dataDir;
    std::unique_ptr<eng::Settings> settings = openDataFolder(dataFolder);
    std::unique_ptr<GameServices> services =
        GameServices::open(options->headless, options->width, options->height, dataFolder);
    if (!services) {
        std::fprintf(stderr, "varnique: no screen could be made, not even off screen\n");
        return 2;
    }
    bool windowed = !services->platform().headless();
    DrawnScreen screen(*services, options->shotsDir.empty() ? "shots" : options->shotsDir);

    int status = 0;
    bool quitByItself = false;
    {
        eng::World world;
        world.setSettings(settings.get());
        world.setDataFolder(dataFolder);
        services->install(world);
        registerScenes(world);
        world.loadScene(kMainScene);

        Session session(world, log);
        session.setAfterFrame([&] { services->platform().renderer().present(); });
        if (script) {
            status = runScript(*script, session, screen);
        } else if (windowed) {
            playInWindow(world, *services);
        } else {
            session.runFrames(static_cast<long>(options->seconds * Session::kFramesPerSecond + 0.5));
        }
        quitByItself = session.gameQuit();
        // A gentle reminder, eight hours after the child stopped playing.
        if (GameManager* manager = world.findComponent<GameManager>()) manager->ScheduleLocalNotification();
    }
    if (quitByItself) {
        std::puts("quit");
        return 0;
    }
    return status;
}
