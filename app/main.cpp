#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/data_folder.hpp"
#include "app/drawn_screen.hpp"
#include "app/game_services.hpp"
#include "app/options.hpp"
#include "app/screen_driver.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "app/stop_signal.hpp"
#include "app/storm.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/stored_file.hpp"
#include "engine/core/texture.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/process.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/notifications.hpp"
#include "game/scene/main_scene.hpp"

using namespace varnique;
using namespace varnique::app;

namespace {

// How long a quitting game waits for the programs it started (the reminder's scheduler).
constexpr std::chrono::seconds kQuitWait{2};

// The data folder, made when missing, with the settings stored there. One that cannot be
// written is still read (the stored consent stays); one that cannot be opened at all gives ""
// and settings in memory.
std::unique_ptr<eng::Settings> openDataFolder(std::string& folder) {
    if (folder.empty()) folder = defaultDataFolder();
    // Made absolute once: what the game hands out (the shared picture) never depends on the
    // folder the game was started in.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
        if (!ec) folder = absolute.lexically_normal().string();
    }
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

// One line for whoever waits for the first frame (a benchmark reading a pipe): written and closed
// at once, so that it arrives when the frame is shown. Never waited for: a FIFO nobody reads is
// refused at once.
void noteFirstFrame(const std::string& path) {
    constexpr std::string_view kLine = "shown\n";
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, kLine.data(), kLine.size()) == ssize_t(kLine.size());
    int problem = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        problem = errno;
        written = false;
    }
    if (!written)
        eng::logWarning("The first frame could not be noted in " + path + " (" +
                        (problem == ENXIO ? std::string("nothing reads it") : std::strerror(problem)) + ")");
}

// Real time in the window: frames of 1/60 s of game time paced by the clock, each drawn only when
// the picture changed. Frames in which nothing would change (World::idleFrames) are slept through
// and stepped as one with the frame after them, unless input comes first: it is answered on the
// next frame. F11 switches fullscreen.
void playInWindow(eng::World& world, GameServices& services) {
    using Clock = std::chrono::steady_clock;
    constexpr float kStep = 1.0f / Session::kFramesPerSecond;
    constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
    // Further behind than this (a stall, a debugger) the game slows down instead of catching up.
    constexpr auto kMostBehind = kFrame * 6;
    // A still screen still looks for a stop asked for this often.
    constexpr auto kLongestSleep =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(250));
    eng::SdlPlatform& platform = services.platform();
    auto due = Clock::now();  // when the next frame falls
    while (!world.quitRequested() && !stopRequested()) {
        long frames = world.idleFrames(kStep);
        auto wake = due + kFrame * (frames - 1);
        const long eventsBefore = platform.eventsSeen();
        for (auto now = Clock::now(); now < wake && !stopRequested(); now = Clock::now()) {
            int ms = int(
                std::chrono::ceil<std::chrono::milliseconds>(std::min(wake - now, kLongestSleep)).count());
            if (!platform.waitEvents(world.input(), ms)) return;
            if (frames > 1 && platform.eventsSeen() != eventsBefore) {
                // The frames slept through end on the first one after the event.
                now = Clock::now();
                long elapsed = now <= due ? 1 : 2 + long((now - due - Clock::duration(1)) / kFrame);
                frames = std::min(frames, elapsed);
                wake = due + kFrame * (frames - 1);
            }
        }
        if (!platform.pumpEvents(world.input())) return;
        if (platform.takeExposed()) services.renderSystem()->invalidate();
        eng::ScreenSize size = platform.screenSize();
        world.setScreenSize(size.width, size.height);
        world.frame(kStep, frames);
        services.present();
        eng::reportFinishedPrograms();
        due += kFrame * frames;
        if (Clock::now() - due > kMostBehind) due = Clock::now();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a stop asked for at any moment of the start is kept, never lost.
    installStopSignals();
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "varnique: %s\n%s\n", printable(error).c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("varnique %s\n", VARNIQUE_VERSION);
        return 0;
    }
    std::optional<Script> script;
    if (!options->scriptFile.empty()) {
        script = loadScript(options->scriptFile, error);
        if (!script) {
            std::fprintf(stderr, "varnique: %s\n", printable(error).c_str());
            return 2;
        }
    }

    // Captured from the start, so that `expect log` sees the start-up lines too.
    eng::Log::Capture log;
    std::string dataFolder = options->dataDir;
    std::unique_ptr<eng::Settings> settings = openDataFolder(dataFolder);
    const std::optional<unsigned> gateSeed =
        options->stormEvents > 0 ? std::optional<unsigned>(options->seed) : std::nullopt;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<eng::World> liveWorld;
    auto buildWorld = [&] {
        liveWorld = std::make_unique<eng::World>();
        liveWorld->setSettings(settings.get());
        liveWorld->setDataFolder(dataFolder);
        services->install(*liveWorld, gateSeed);
        registerScenes(*liveWorld);
        liveWorld->scenes().load(kMainScene);
    };
    // A window's first frame is played (with no input, as the run would play it) while the window
    // opens: a script that begins otherwise, and a storm, play theirs when the window is open.
    const bool playAhead = options->stormEvents == 0 && (!script || framesFirst(*script) > 0);
    // Once there are services, the first frame is noted.
    auto servicesMade = [&] {
        if (!options->firstFrameNote.empty())
            services->whenFirstShown([path = options->firstFrameNote] { noteFirstFrame(path); });
    };
    bool windowFailed = false, playedAhead = false;
    if (!options->headless && GameServices::displayNamed()) {
        // The window and its GL driver are the slowest part of a start: the main thread opens them.
        services = GameServices::beforeWindow(options->width, options->height, dataFolder);
        servicesMade();
        services->setRedraw(options->drawEveryFrame ? eng::ui::Redraw::EveryFrame
                                                    : eng::ui::Redraw::WhenChanged);
        // The world is made and played on a thread of its own meanwhile, and decodes the pictures of
        // that frame; nothing of it touches the window or the renderer until both are done.
        auto prepare = [&] {
            buildWorld();
            if (playAhead) {
                liveWorld->frame(1.0f / Session::kFramesPerSecond);
                eng::reportFinishedPrograms();
            }
            eng::Texture::loadAll(services->picturesNotDecoded());
        };
        std::thread preparing;
        try {
            preparing = std::thread(prepare);
        } catch (const std::system_error&) {
            prepare();  // no thread to be had: one after the other
        }
        windowFailed = !services->openWindow();
        if (preparing.joinable()) preparing.join();
        if (windowFailed) {
            // Made anew to play headless: a world built for a window has the sound card, the user's
            // Pictures folder and the desktop's links. Of the frame it played only its start of the
            // music and its reminder (with consent) were heard of outside.
            liveWorld.reset();
            services.reset();
        } else {
            const eng::ScreenSize playedAt{liveWorld->screenWidth(), liveWorld->screenHeight()};
            services->drawOnWindow(*liveWorld);
            if (playAhead) services->showPlayedFrame(*liveWorld, playedAt);
            playedAhead = playAhead;
        }
    }
    if (!services) {
        services = GameServices::open(options->headless || windowFailed, options->width, options->height,
                                      dataFolder);
        if (!services) {
            std::fprintf(stderr, "varnique: no screen could be made, not even off screen\n");
            return 2;
        }
        servicesMade();
        services->setRedraw(options->drawEveryFrame            ? eng::ui::Redraw::EveryFrame
                            : !services->platform().headless() ? eng::ui::Redraw::WhenChanged
                                                               : eng::ui::Redraw::OnRequest);
        buildWorld();
    }
    bool windowed = !services->platform().headless();
    DrawnScreen screen(*services, options->shotsDir.empty() ? "shots" : options->shotsDir);

    int status = 0;
    bool quitByItself = false;
    {
        eng::World& world = *liveWorld;
        Session session(world, log);
        if (playedAhead) session.firstFramePlayed();
        // The tests step over resting frames as a window does, or hold each to having nothing to do.
        if (const char* r = std::getenv("VARNIQUE_RESTING_FRAMES")) {
            if (std::string_view(r) == "skip") session.setRestingFrames(Session::RestingFrames::SteppedOver);
            if (std::string_view(r) == "check") session.setRestingFrames(Session::RestingFrames::Checked);
        }
        session.setAfterFrame([&] { services->present(); });
        if (options->stormEvents > 0) {
            status = runStorm(session, options->stormEvents, options->seed);
        } else if (script) {
            status = runScript(*script, session, screen);
        } else if (windowed) {
            playInWindow(world, *services);
        } else {
            session.runFrames(std::lround(options->seconds * Session::kFramesPerSecond));
        }
        quitByItself = session.gameQuit();
        if (session.restingFaults() > 0) {
            std::fprintf(stderr, "varnique: %ld frames said to rest drew or ran something\n",
                         session.restingFaults());
            status = 1;
            quitByItself = false;
        }
        // A gentle reminder, eight hours after the child stopped playing, only with consent.
        if (GameManager* manager = world.services().find<GameManager>())
            if (manager->adsEnabled()) manager->scheduleLocalNotification();
    }
    liveWorld.reset();
    // The reminder asked for just now reaches the desktop, unless the desktop does not answer.
    eng::waitForStartedPrograms(kQuitWait);
    if (stopRequested()) {
        eng::logInfo("stopped by signal " + std::to_string(stopSignal()));
        return 128 + stopSignal();
    }
    if (quitByItself) {
        std::puts("quit");
        return 0;
    }
    return status;
}
