#include "app/options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool parseNumber(const std::string& text, double low, double high, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    return parseNumber(text, 0, kMaxSeconds, out);
}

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

bool parseSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!parseInteger(text.substr(0, x), a) || !parseInteger(text.substr(x + 1), b)) return false;
    if (a <= 0 || b <= 0 || a > kMaxSide || b > kMaxSide || a * b > kMaxPixels) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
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
        bool takesValue =
            arg == "--data" || arg == "--script" || arg == "--shots" || arg == "--size" || arg == "--seconds";
        if (!takesValue) {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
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
        } else if (arg == "--size") {
            if (!parseSize(value, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, such as 1280x720, each side at most " +
                        std::to_string(kMaxSide) + " and at most " + std::to_string(kMaxPixels) +
                        " pixels, not " + value;
                return std::nullopt;
            }
        } else if (!parseSeconds(value, o.seconds)) {
            error = "--seconds wants a number of seconds up to 86400, not " + value;
            return std::nullopt;
        }
    }
    return o;
}
