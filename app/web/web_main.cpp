// The game in a browser page: the same world and services as the window app, one frame per
// browser frame, the data folder kept in the browser's storage by the page.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_services.hpp"
#include "app/session.hpp"
#include "app/web/web_services.hpp"
#include "engine/audio/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/stored_file.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/game_state.hpp"
#include "game/platform/grown_up_gate.hpp"
#include "game/scene/main_scene.hpp"

using namespace varnique;
using namespace varnique::app;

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
// The visible viewport in CSS pixels (without the browser's bars); the canvas is laid out at the
// same size, and its drawable takes the screen's pixel ratio on top.
EM_JS(void, varniquePageSize, (int* width, int* height), {
    const v = window.visualViewport;
    const w = Math.max(1, Math.floor(v ? v.width : window.innerWidth));
    const h = Math.max(1, Math.floor(v ? v.height : window.innerHeight));
    const style = Module.canvas && Module.canvas.style;
    if (style && (style.width !== w + "px" || style.height !== h + "px")) {
        style.width = w + "px";
        style.height = h + "px";
    }
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
});
EM_JS(void, varniqueStored, (), {
    if (Module.varniqueStore) Module.varniqueStore();
});
EM_JS(void, varniqueStarted, (), {
    if (Module.varniqueStarted) Module.varniqueStarted();
});
// Set by the page while it is hidden or frozen.
EM_JS(int, varniquePaused, (), {
    return Module.varniquePaused ? 1 : 0;
});
// The steps a test of the page still grants the game, or -1 when the clock alone leads: held to
// its grants, the page plays a round step for step as the headless runner's script does.
EM_JS(int, varniqueStepsGranted, (), {
    const n = Module.varniqueStepBudget;
    return typeof n === "number" && n >= 0 ? n : -1;
});
EM_JS(void, varniqueSpendSteps, (int steps), {
    if (typeof Module.varniqueStepBudget === "number") Module.varniqueStepBudget -= steps;
});
// How many steps the game has played: its clock (a step is a sixtieth of a second), which a test of
// the page waits on.
EM_JS(void, varniqueCountSteps, (int steps), {
    Module.varniqueFrames = (Module.varniqueFrames || 0) + steps;
});
// The canvas keeps its picture after the browser shows it (WebGL clears it otherwise), so that a
// frame draws only where it changed; says whether the context made keeps it.
EM_JS(void, varniqueKeepCanvasPicture, (), {
    const canvas = Module.canvas;
    if (!canvas || canvas.varniqueKeeps) return;
    const made = canvas.getContext.bind(canvas);
    canvas.getContext = (type, attributes) => {
        const gl = /webgl/.test(type) ? made(type, Object.assign({}, attributes, {preserveDrawingBuffer: true}))
                                      : made(type, attributes);
        if (gl && /webgl/.test(type)) Module.varniqueGl = gl;
        return gl;
    };
    canvas.varniqueKeeps = true;
});
EM_JS(int, varniqueCanvasKeepsPicture, (), {
    const gl = Module.varniqueGl;
    const a = gl && gl.getContextAttributes && gl.getContextAttributes();
    return a && a.preserveDrawingBuffer ? 1 : 0;
});
// The page's cover for a screen whose files are still coming (shown while `on`).
EM_JS(void, varniqueWaiting, (int on), {
    if (Module.varniqueWaiting) Module.varniqueWaiting(on);
});
// While the game rests the page asks the browser for no frames: it sleeps until `ms` have passed,
// or at once when anything comes in that the game may answer (a touch, the mouse, a key, a new
// size, the page shown again, a file placed), so that a tap is played on the next display frame.
EM_JS(void, varniqueSleep, (double ms), {
    const rest = Module.varniqueRest;
    rest.asleep = true;
    rest.wakeAt = performance.now() + ms;
    clearTimeout(rest.timer);
    rest.timer = setTimeout(Module.varniqueWake, ms);
});
EM_JS(void, varniqueWatchForWaking, (), {
    const rest = Module.varniqueRest = {asleep: false, wakeAt: 0, timer: 0};
    Module.varniqueWake = () => {
        if (!rest.asleep) return;
        rest.asleep = false;
        clearTimeout(rest.timer);
        Module._varniqueWake();
    };
    const events = ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove", "touchend",
                    "touchcancel", "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize",
                    "orientationchange", "focus", "blur", "pageshow"];
    for (const type of events) window.addEventListener(type, Module.varniqueWake, {capture: true, passive: true});
    document.addEventListener("visibilitychange", Module.varniqueWake);
    document.addEventListener("resume", Module.varniqueWake);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", Module.varniqueWake);
    if (Module.canvas) Module.canvas.addEventListener("webglcontextrestored", Module.varniqueWake);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void varniqueWake() {
    emscripten_resume_main_loop();
}

// The game steps at its own 60 a second whatever the display's rate: a frame of the browser plays
// as many steps as the real clock has passed, at most a few (a slow or paused page does not race to
// catch up), and draws only when a step was played. Half a step is kept in hand, so that a display at
// 60 Hz whose frames come a little early or late still plays one step each.
constexpr double kStepMs = 1000.0 / Session::kFramesPerSecond;
constexpr int kMostSteps = 4;

// A screen drew pictures whose files had not come yet (the page fetches the rest of the game after
// its first frame): the game stands still under the page's cover until they are here, its clock
// too, and touches meanwhile go nowhere; then the screen opens as it would have.
bool waitForFiles(WebGame& g) {
    static bool waiting = false;
    eng::Resources& res = g.world->resources();
    if (!waiting) {
        if (res.awaitedCount() == 0) return false;
        waiting = true;
        varniqueWaiting(1);
        const std::vector<std::string> files = res.awaitedFiles();
        std::string named;
        for (std::size_t i = 0; i < files.size() && i < 3; ++i) named += (i ? ", " : "") + files[i];
        if (files.size() > 3) named += " and " + std::to_string(files.size() - 3) + " more";
        std::printf("varnique: waiting for the screen's files (%s)\n", named.c_str());
    }
    eng::Input ignored;
    g.services->platform().pumpEvents(ignored);
    res.fillAwaited();
    if (res.awaitedCount() > 0) return true;
    waiting = false;
    for (const eng::Touch& t : g.world->input().touches())
        if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Cancelled)
            g.world->input().push({eng::InputEvent::Type::FingerCancel, t.fingerId, t.position});
    g.services->renderSystem()->invalidate();
    varniqueWaiting(0);
    std::printf("varnique: the screen's files have come\n");
    return false;
}

constexpr float kStep = 1.0f / Session::kFramesPerSecond;

// Longest the page sleeps while its game stands still (hidden, or waiting for files): what wakes
// it is the page shown again or a file placed; the timer only keeps a missed wake from lasting.
constexpr double kStandStillMs = 1000.0;

void frame(void* arg) {
    auto& g = *static_cast<WebGame*>(arg);
    static double last = emscripten_get_now(), owed = 1.5 * kStepMs;
    // The steps up to the next one with work as the last step left the world (more than one: the
    // page slept through a rest), and whether the page slept while the game stood still (its clock
    // stands until now).
    static long toWork = 1;
    static bool stood = false;
    const double now = emscripten_get_now();
    if (stood) last = now;
    stood = false;
    if (varniquePaused() || waitForFiles(g)) {
        last = now;
        toWork = 1;
        if (varniqueStepsGranted() < 0) {
            stood = true;
            varniqueSleep(kStandStillMs);
            emscripten_pause_main_loop();
        }
        return;
    }
    owed = std::min(owed + (now - last), (kMostSteps + double(toWork - 1) + 0.5) * kStepMs);
    last = now;
    int steps = int(owed / kStepMs);
    owed -= steps * kStepMs;
    if (int granted = varniqueStepsGranted(); granted >= 0) steps = std::min(steps, granted);
    if (steps == 0) return;
    eng::SdlPlatform& platform = g.services->platform();
    int width = 0, height = 0;
    varniquePageSize(&width, &height);
    if (platform.fitWindow(width, height)) g.services->renderSystem()->invalidate();
    platform.pumpEvents(g.world->input());
    if (platform.takeExposed()) g.services->renderSystem()->invalidate();
    eng::ScreenSize size = platform.screenSize();
    g.world->setScreenSize(size.width, size.height);
    // The steps of a rest end as one, on the first with work or, woken sooner, on the latest: what
    // woke the page is played there.
    int played = 0;
    if (g.world->resources().awaitedCount() == 0) {
        played = int(std::min<long>(steps, toWork));
        g.world->frame(kStep, played);
    }
    toWork = 1;
    while (played < steps && g.world->resources().awaitedCount() == 0) {
        g.world->frame(kStep);
        ++played;
    }
    steps = played;
    g.services->present();
    // The music asked for before its file had come starts as soon as it is here.
    if (eng::AudioDevice* sound = g.world->service<eng::AudioDevice>()) sound->mixer().takeArrived();
    if (g.world->resources().awaitedCount() > 0) waitForFiles(g);  // covered before this frame shows
    varniqueCountSteps(steps);
    varniqueSpendSteps(steps);
    // The browser writes the data folder to its storage when the page asks; asking once a
    // second is cheap and loses at most a second of play if the tab is killed.
    static int frames = 0;
    if ((frames += steps) >= Session::kFramesPerSecond) {
        frames = 0;
        varniqueStored();
    }
    static bool started = false;
    if (!started) varniqueStarted();
    started = true;
    // The screen on top, said in the page's log when it changes: what a test of the page reads.
    static std::string shown;
    GameNavigationController* nav = g.world->services().find<GameNavigationController>();
    std::string top =
        nav && !nav->navigationStack().empty() ? gameStateName(nav->navigationStack().back()) : "";
    if (top != shown) {
        shown = top;
        std::printf("varnique: screen %s\n", top.c_str());
    }
    // At rest, the page sleeps until the next step with work falls due (asking for the data folder
    // to be written first if that was due meanwhile); a rest without end wakes once a minute all the
    // same, which costs nothing. While a test of the page grants the steps, it steps them all.
    if (varniqueStepsGranted() < 0 && g.world->resources().awaitedCount() == 0)
        toWork = std::min(g.world->idleFrames(kStep), 60L * Session::kFramesPerSecond);
    if (toWork > 1) {
        if (frames > 0 && frames + toWork > Session::kFramesPerSecond) {
            frames = 0;
            varniqueStored();
        }
        varniqueSleep(double(toWork) * kStepMs - owed);
        emscripten_pause_main_loop();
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
    varniqueKeepCanvasPicture();
    varniqueWatchForWaking();
    g->services = GameServices::open(false, width, height, folder ? kDataFolder : "");
    if (!g->services) {
        eng::logError("No canvas could be drawn on");
        return 1;
    }
    if (varniqueCanvasKeepsPicture()) g->services->platform().renderer().keepFramesAfterPresent();
    g->services->setRedraw(eng::ui::Redraw::WhenChanged);
    g->world = std::make_unique<eng::World>();
    g->world->setSettings(g->settings.get());
    g->world->setDataFolder(folder ? kDataFolder : "");
    g->services->install(*g->world);
    guardDownloads(g->world->service<GrownUpGate>());
    registerScenes(*g->world);
    g->world->scenes().load(kMainScene);
    g->session = std::make_unique<Session>(*g->world, g->log);
    emscripten_set_main_loop_arg(frame, g, 0, 0);
    return 0;
}
