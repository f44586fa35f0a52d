#include "app/desktop_notifications.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/platform/process.hpp"

namespace varnique::app {

namespace {
constexpr const char* kTimerUnit = "varnique-reminder";
// A service manager answers in milliseconds; one that has not in this long will not.
constexpr std::chrono::seconds kServiceManagerTimeLimit{10};
}  // namespace

void DesktopNotifications::schedule(double delaySeconds, const std::string& title, const std::string& message,
                                    eng::Color, SmallIcon) {
    if (!eng::programExists("systemd-run") || !eng::programExists("notify-send")) {
        eng::logInfo("reminder not scheduled (no desktop notification service): " + title + ": " + message);
        return;
    }
    // One reminder at most: the pending one, under the game's own timer name, goes first. Both
    // run off the game's thread, in turn, and are left when the service manager does not answer.
    std::vector<std::string> stop{"systemctl", "--user", "stop", std::string(kTimerUnit) + ".timer"};
    std::vector<std::string> argv{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  std::string("--unit=") + kTimerUnit,
                                  "--on-active=" + std::to_string(std::lround(delaySeconds)) + "s",
                                  "notify-send",
                                  "--app-name=Varnique"};
    if (!iconPath_.empty()) argv.push_back("--icon=" + iconPath_);
    // "--" ends the options: the texts can never be read as one.
    argv.insert(argv.end(), {"--", title, message});
    eng::startProgramsInTurn({stop, argv}, "reminder scheduler", kServiceManagerTimeLimit);
}

}  // namespace varnique::app
