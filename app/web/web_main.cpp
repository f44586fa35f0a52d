// The game in a browser page: the same world and services as the window app, one frame per
// browser frame, the data folder kept in the browser's storage by the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_services.hpp"
#include "app/session.hpp"
#include "app/web/web_services.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/stored_file.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/game_state.hpp"
#include "game/platform/grown_up_gate.hpp"
#include "game/scene/main_scene.hpp"

using namespace varnique;

namespace {

// Where the page mounts its persistent storage before the game starts (see index.html).
constexpr const char* kDataFolder = "/data";

struct WebGame {
    eng::Log::Capture log;
    std::unique_ptr<eng::Settings> settings;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<Session> session;
};

// clang-format off
// The page's size in CSS pixels; the window's drawable takes the screen's pixel ratio on top.
EM_JS(void, varniquePageSize, (int* width, int* height), {
    HEAP32[width >> 2] = Math.max(1, window.innerWidth);
    HEAP32[height >> 2] = Math.max(1, window.innerHeight);
});
EM_JS(void, varniqueStored, (), {
    if (Module.varniqueStore) Module.varniqueStore();
});
EM_JS(void, varniqueStarted, (), {
    if (Module.varniqueStarted) Module.varniqueStarted();
});
// How many frames the game has played: its clock, which a test of the page waits on.
EM_JS(void, varniqueCountFrame, (), {
    Module.varniqueFrames = (Module.varniqueFrames || 0) + 1;
});
// clang-format on

void frame(void* arg) {
    auto& g = *static_cast<WebGame*>(arg);
    eng::SdlPlatform& platform = g.services->platform();
    int width = 0, height = 0;
    varniquePageSize(&width, &height);
    if (platform.fitWindow(width, height)) g.services->renderSystem()->invalidate();
    platform.pumpEvents(g.world->input());
    if (platform.takeExposed()) g.services->renderSystem()->invalidate();
    eng::ScreenSize size = platform.screenSize();
    g.world->setScreenSize(size.width, size.height);
    g.world->frame(1.0f / Session::kFramesPerSecond);
    g.services->present();
    varniqueCountFrame();
    // The browser writes the data folder to its storage when the page asks; asking once a
    // second is cheap and loses at most a second of play if the tab is killed.
    static int frames = 0;
    if (++frames % Session::kFramesPerSecond == 0) varniqueStored();
    static bool started = false;
    if (!started) varniqueStarted();
    started = true;
    // The screen on top, said in the page's log when it changes: what a test of the page reads.
    static std::string shown;
    GameNavigationController* nav = GameNavigationController::Instance();
    std::string top = nav && !nav->navigationStack.empty() ? gameStateName(nav->navigationStack.back()) : "";
    if (top != shown) {
        shown = top;
        std::printf("varnique: screen %s\n", top.c_str());
    }
}

}  // namespace

int main() {
    setenv("VARNIQUE_RES_DIR", "/res", 1);
    auto* g = new WebGame();  // lives as long as the page
    std::string problem;
    std::optional<eng::StoredFolder> folder = eng::StoredFolder::open(kDataFolder, true, problem);
    if (folder) {
        folder->removeLeftovers();
        g->settings = std::make_unique<eng::Settings>(kDataFolder);
    } else {
        eng::logWarning(std::string("The page's storage cannot be used (") + problem +
                        "): settings are kept in memory");
        g->settings = std::make_unique<eng::Settings>();
    }
    int width = 0, height = 0;
    varniquePageSize(&width, &height);
    g->services = GameServices::open(false, width, height, folder ? kDataFolder : "");
    if (!g->services) {
        eng::logError("No canvas could be drawn on");
        return 1;
    }
    g->services->setRedraw(eng::ui::Redraw::WhenChanged);
    g->world = std::make_unique<eng::World>();
    g->world->setSettings(g->settings.get());
    g->world->setDataFolder(folder ? kDataFolder : "");
    g->services->install(*g->world);
    guardDownloads(g->world->service<GrownUpGate>());
    registerScenes(*g->world);
    g->world->loadScene(kMainScene);
    g->session = std::make_unique<Session>(*g->world, g->log);
    emscripten_set_main_loop_arg(frame, g, 0, 0);
    return 0;
}
