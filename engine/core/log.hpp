#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The text with what a terminal would act on written as \xNN: control characters, bytes that are
// no UTF-8, and the characters that break or turn lines. Every log line goes through it, so bytes
// echoed from a damaged file never reach the terminal raw.
std::string printable(std::string_view text);

// The game's log: every line goes to the current sink (standard error by default, as
// "info: TEXT", "warning: TEXT" or "error: TEXT") and to every active capture.
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void write(LogLevel level, std::string_view text);
    static void setSink(Sink sink);  // an empty sink restores standard error
    static const char* levelName(LogLevel level);

    // Collects the lines written while it lives; tests and the script runner read it.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<LogLine>& lines() const { return lines_; }
        bool contains(std::string_view text) const;
        int count(std::string_view text) const;
        std::vector<std::string> texts(LogLevel level) const;
        void clear() { lines_.clear(); }

      private:
        friend class Log;
        std::vector<LogLine> lines_;
    };
};

inline void logInfo(std::string_view text) {
    Log::write(LogLevel::Info, text);
}
inline void logWarning(std::string_view text) {
    Log::write(LogLevel::Warning, text);
}
inline void logError(std::string_view text) {
    Log::write(LogLevel::Error, text);
}

}  // namespace eng
