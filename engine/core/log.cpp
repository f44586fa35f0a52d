/*
 * Hands each log line to the active captures and then to one sink, or to standard error when none
 * is set. The sink, the capture list and their mutex are function-local statics, so they are built
 * on first use, even when a line is logged during static initialization. Captures add and remove
 * themselves by address as they are built and destroyed.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

// Lines may come from two threads while a window opens (the world is built on one).
std::recursive_mutex& guard() {
    // Recursive, because a sink runs with the lock held and may itself log from the same thread.
    static std::recursive_mutex m;
    return m;
}

std::vector<Log::Capture*>& captures() {
    static std::vector<Log::Capture*> c;
    return c;
}

}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::lock_guard lock(guard());
    // Captures come before the sink, so a line logged by the sink lands after the one that caused
    // it.
    for (Capture* c : captures()) c->lines_.push_back(line);
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s: %s\n", levelName(level), line.text.c_str());
        std::fflush(stderr);
    }
}

void Log::setSink(Sink s) {
    std::lock_guard lock(guard());
    sink() = std::move(s);
}

Log::Capture::Capture() {
    std::lock_guard lock(guard());
    captures().push_back(this);
}

Log::Capture::~Capture() {
    std::lock_guard lock(guard());
    auto& c = captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool Log::Capture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int Log::Capture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

std::vector<std::string> Log::Capture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

}  // namespace eng
