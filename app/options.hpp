#pragma once

#include <optional>
#include <string>

namespace varnique::app {

// The command line of build/varnique.
struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the per-user data folder
    std::string scriptFile;
    std::string shotsDir;
    int width = 1280;
    int height = 720;
    double seconds = 5;
    // Draw every frame, changed or not and seen or not (to measure what drawing costs).
    bool drawEveryFrame = false;
    // A line "shown" is written to this file once the first frame is on screen (start-up benchmarks).
    std::string firstFrameNote;
    bool help = false;     // print helpText() and stop
    bool version = false;  // print the version and stop
    long stormEvents = 0;  // with --storm: that many random events instead of a script
    unsigned seed = 1;
};

inline constexpr const char* kUsage =
    "usage: varnique [--headless] [--data DIR] [--script FILE] [--shots DIR] [--size WxH] [--seconds S] "
    "[--draw-every-frame] [--note-first-frame FILE]\n"
    "       varnique --headless --storm EVENTS [--seed N] [--data DIR] [--size WxH]";

// What --help prints: the usage and a line for each option.
std::string helpText();

// The options, or nothing with `error` saying what is wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

// The runner's limits: a day of game time, and no screen larger than the largest displays.
inline constexpr double kMaxSeconds = 24 * 60 * 60;
inline constexpr long kMaxSide = 8192;
inline constexpr long kMaxPixels = 8192L * 4608;

// A number of seconds: finite, not negative, at most kMaxSeconds.
bool parseSeconds(const std::string& text, double& out);
bool parseInteger(const std::string& text, long& out);
// A finite number within [low, high]; never throws, whatever the text.
bool parseNumber(const std::string& text, double low, double high, double& out);

}  // namespace varnique::app
