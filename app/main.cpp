#include <cstdio>
#include <memory>
#include <string>

#include "app/data_folder.hpp"
#include "app/options.hpp"
#include "app/screen_driver.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "game/core/notifications.hpp"
#include "game/scene/main_scene.hpp"

namespace {

// The data folder, made when missing, with the settings stored there; "" and settings in
// memory when it cannot be written.
std::unique_ptr<eng::Settings> openDataFolder(std::string& folder) {
    if (folder.empty()) folder = defaultDataFolder();
    if (folder.empty()) {
        eng::logWarning(
            "No data folder is known (neither XDG_DATA_HOME nor HOME is set): settings are kept in memory "
            "for this run");
        return std::make_unique<eng::Settings>();
    }
    if (std::string problem = prepareDataFolder(folder); !problem.empty()) {
        eng::logWarning("The data folder " + folder + " cannot be written (" + problem +
                        "): settings are kept in memory for this run");
        folder.clear();
        return std::make_unique<eng::Settings>();
    }
    return std::make_unique<eng::Settings>(folder);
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
    if (!options->headless)
        std::fprintf(stderr, "varnique: the game window is not built yet; running headless\n");

    // Captured from the start, so that `expect log` sees the start-up lines too.
    eng::Log::Capture log;
    std::string dataFolder = options->dataDir;
    std::unique_ptr<eng::Settings> settings = openDataFolder(dataFolder);
    RecordingNotifications notifications;
    NoScreen screen;

    int status = 0;
    bool quitByItself = false;
    {
        eng::World world;
        world.setSettings(settings.get());
        world.setDataFolder(dataFolder);
        world.setScreenSize(options->width, options->height);
        world.setService<NotificationService>(&notifications);
        registerScenes(world);
        world.loadScene(kMainScene);

        Session session(world, log);
        if (script) {
            status = runScript(*script, session, screen);
        } else {
            session.runFrames(static_cast<long>(options->seconds * Session::kFramesPerSecond + 0.5));
        }
        quitByItself = session.gameQuit();
    }
    if (quitByItself) {
        std::puts("quit");
        return 0;
    }
    return status;
}
