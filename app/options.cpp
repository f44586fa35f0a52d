/*
 * Turns the command line into an Options value and supplies the strict number parsers that the
 * script commands use as well. A parser takes the whole text or refuses it, and writes its output
 * only on success, so a value the caller set beforehand survives a refusal. The option loop goes
 * once from left to right and stops at the first error, or at a request for help or the version.
 * Errors come back as text in the caller's string; nothing is printed here.
 */
#include "app/options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace varnique::app {

bool parseNumber(const std::string& text, double low, double high, double& out) {
    if (text.empty()) return false;
    // strtod leaves `end` at the first character it could not use, so "12abc" and "abc" both fail
    // the test for the terminator below.
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The isfinite test is needed besides the range: strtod also reads "nan", and a NaN compares
    // false with both limits, so it would otherwise pass.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    return parseNumber(text, 0, kMaxSeconds, out);
}

// Reads base 10 only: "010" is 10, and "0x10" is refused because reading stops at the x. A number
// too large for long sets errno and is refused too. No other range is applied, so callers check
// their own limits.
bool parseInteger(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

namespace {

// Splits at the first 'x': "1280x720" gives 1280 and 720. In "12x34x5" the second half is "34x5",
// which parseInteger refuses, as it does an empty half.
bool parseSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!parseInteger(text.substr(0, x), a) || !parseInteger(text.substr(x + 1), b)) return false;
    // The sides are bounded before they are multiplied, so the product is at most 8192 * 8192 =
    // 67108864 and fits even a 32-bit long. That product is still refused, being over kMaxPixels
    // (37748736), while 8192x4608 is just allowed.
    if (a <= 0 || b <= 0 || a > kMaxSide || b > kMaxSide || a * b > kMaxPixels) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::string helpText() {
    // The defaults for the size, the seconds and the seed are typed out in this text, so they have
    // to be changed together with the initialisers in Options.
    return std::string(kUsage) +
           "\n"
           "A nail salon for young children. Without options it opens in a window: the mouse is a finger,\n"
           "Escape goes back one screen (the main menu stays; the consent screen quits), F11 switches\n"
           "fullscreen; closing the window quits.\n"
           "\n"
           "  --headless          no window and no sound; a virtual clock of 60 frames a second, drawn off "
           "screen\n"
           "  --data DIR          the folder of the stored settings (default $XDG_DATA_HOME/varnique,\n"
           "                      else ~/.local/share/varnique); a new, empty folder is a fresh install\n"
           "  --script FILE       play the game with the commands of FILE, one a line\n"
           "  --shots DIR         where the script's screenshots go (default ./shots)\n"
           "  --size WxH          the screen size in pixels (default 1280x720)\n"
           "  --seconds S         without a script: how long to play headless, in seconds of game time "
           "(default 5)\n"
           "  --draw-every-frame  draw every frame, changed or not (to measure what drawing costs)\n"
           "  --note-first-frame FILE\n"
           "                      write a line \"shown\" to FILE once the first frame is on screen\n"
           "                      (to measure the start-up)\n"
           "  --storm EVENTS      headless: that many random touches instead of a script, checked after "
           "each\n"
           "  --seed N            the storm's seed (default 1): the same seed plays the same storm\n"
           "  --help              print this and stop\n"
           "  --version           print the version and stop\n"
           "\n"
           "Exit status: 0 played to the end (or quit by the game), 1 a script's expectation or a storm's\n"
           "check failed, 2 bad arguments or a malformed script, 128+N stopped by signal N.\n";
}

// A later use of an option replaces an earlier one, and options not given keep the initialisers of
// Options. On failure the partly filled Options is dropped and only `error` is of use.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            // Returns at once, so whatever follows is not examined: "--help --bogus" succeeds,
            // while "--bogus --help" fails on the first word.
            return o;
        }
        if (arg == "--version") {
            o.version = true;
            return o;
        }
        // This list and the chain of branches below must agree. An option added here but not there
        // would fall into the last branch and have its value read as --seconds.
        bool takesValue = arg == "--data" || arg == "--script" || arg == "--shots" || arg == "--size" ||
                          arg == "--seconds" || arg == "--storm" || arg == "--seed" ||
                          arg == "--note-first-frame";
        if (!takesValue) {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The increment consumes the value, so the loop does not take it for an option. A value is
        // not checked for leading dashes: "--data --headless" names a folder called "--headless".
        std::string value = argv[++i];
        if (value.empty()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "--data") {
            o.dataDir = value;
        } else if (arg == "--script") {
            o.scriptFile = value;
        } else if (arg == "--shots") {
            o.shotsDir = value;
        } else if (arg == "--note-first-frame") {
            o.firstFrameNote = value;
        } else if (arg == "--size") {
            if (!parseSize(value, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, such as 1280x720, each side at most " +
                        std::to_string(kMaxSide) + " and at most " + std::to_string(kMaxPixels) +
                        " pixels, not " + value;
                return std::nullopt;
            }
        } else if (arg == "--storm" || arg == "--seed") {
            long n = 0;
            // The upper limit keeps the later cast of the seed to unsigned from losing anything.
            // The message below spells the same limit out, so the two change together.
            if (!parseInteger(value, n) || n < 0 || n > 1000000000L) {
                error = arg + " wants a whole number from 0 to 1000000000, not " + value;
                return std::nullopt;
            }
            if (arg == "--storm") {
                o.stormEvents = n;
            } else {
                o.seed = static_cast<unsigned>(n);
            }
        } else if (!parseSeconds(value, o.seconds)) {
            error = "--seconds wants a number of seconds up to 86400, not " + value;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace varnique::app
