#pragma once

#include <optional>
#include <string>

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
};

inline constexpr const char* kUsage =
    "usage: varnique [--headless] [--data DIR] [--script FILE] [--shots DIR] [--size WxH] [--seconds S] "
    "[--draw-every-frame]";

// The options, or nothing with `error` saying what is wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

// A number of seconds: finite and not negative.
bool parseSeconds(const std::string& text, double& out);
bool parseInteger(const std::string& text, long& out);
