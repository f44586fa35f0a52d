/*
 * Turns each message into one line that is fit for a terminal, then hands it to the living
 * captures and to the sink, or to standard error when no sink is set. The sink and the list of
 * captures are shared state behind one lock, held for the whole delivery, so lines from different
 * threads do not interleave. Captures register themselves on construction and leave on
 * destruction.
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
    // Recursive, because the sink runs with the lock held: a sink that logs a line itself would
    // otherwise deadlock on its own thread.
    static std::recursive_mutex m;
    return m;
}

std::vector<Log::Capture*>& captures() {
    static std::vector<Log::Capture*> c;
    return c;
}

// The length of the well-formed UTF-8 sequence at `at` (2 to 4), or 0.
std::size_t sequenceAt(std::string_view s, std::size_t at, char32_t& code) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    // Leads 0xc0 and 0xc1 could only start overlong forms, and those above 0xf4 only codes past
    // 0x10ffff, so both count as malformed.
    const std::size_t n = lead > 0xf4 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    // The shift leaves the payload bits of the lead byte: mask 0x1f for two bytes, 0x0f for three,
    // 0x07 for four.
    code = lead & (0x7f >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[at + i]);
        if ((c & 0xc0) != 0x80) return 0;
        code = code << 6 | (c & 0x3f);
    }
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    // Rejects codes written longer than needed, such as e0 80 af, which decodes to 0x2f, as well
    // as surrogates and codes beyond Unicode's end.
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

// C1 controls, and the characters that end a line or turn its direction.
bool actsOnTerminal(char32_t c) {
    return (c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200e || c == 0x200f;
}

void escapeBytes(std::string& out, std::string_view bytes) {
    for (char ch : bytes) {
        // Room for a backslash, 'x', two digits and the terminator. The cast below keeps a
        // negative char from printing as more than two digits.
        char buf[5];
        std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(ch));
        out += buf;
    }
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Newlines and tabs are escaped as well, so a message cannot spread over several
            // lines.
            if (c < 0x20 || c == 0x7f)
                escapeBytes(out, text.substr(i, 1));
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t n = sequenceAt(text, i, code);
        if (n == 0)
            escapeBytes(out, text.substr(i, 1));
        else if (actsOnTerminal(code))
            escapeBytes(out, text.substr(i, n));
        else
            out.append(text.substr(i, n));
        // After a malformed sequence just one byte is skipped, so the text behind it survives: a
        // stray e2 before "AB" gives "\xe2AB".
        i += n == 0 ? 1 : n;
    }
    return out;
}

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
    // Escaped once, before the lock is taken; captures and sink receive the same text.
    LogLine line{level, printable(text)};
    std::lock_guard lock(guard());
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
    // Removed by address, so captures may end in a different order than they began.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool Log::Capture::contains(std::string_view text) const {
    return count(text) > 0;
}

int Log::Capture::count(std::string_view text) const {
    // Counts lines, not occurrences, and searches the escaped text: a tab must be looked for as
    // "\x09". An empty text matches each line.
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
