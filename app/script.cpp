/*
 * Reads a script, checks it whole, and then plays it line by line against a session and a screen
 * driver. A table gives each command a check, used while parsing, and a run function, used while
 * playing; a run function converts its words again without testing them, so it must only see lines
 * its check accepted. Loading ends in parsing, and the first bad line refuses the script before
 * any command has run. Playing turns the outcome of each command into the exit status: 0 for a
 * good end, 1 for a failed expectation, 2 for a line that cannot run.
 */
#include "app/script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "app/options.hpp"
#include "app/screen_driver.hpp"
#include "app/session.hpp"
#include "app/stop_signal.hpp"
#include "engine/core/input.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/game_state.hpp"
#include "game/platform/grown_up_gate.hpp"

namespace varnique::app {

namespace {

using Args = std::vector<std::string>;

// One row of the command table. Its functions are plain pointers, so the lambdas that fill them
// cannot capture anything; what they need comes in through the arguments.
struct Command {
    const char* name;
    // Quoted in the error message when the check fails, so it should show every accepted form.
    const char* usage;
    // What is wrong with the words after the command's name, or "" when the line is well formed.
    std::string (*check)(const ScriptLine&);
    Outcome (*run)(const ScriptLine&, Session&, ScreenDriver&);
};

// `n` counts the words after the command's name: "wait 2" has two words and passes with n = 1.
std::string wantCount(const ScriptLine& l, std::size_t n) {
    return l.words.size() == n + 1 ? "" : "wrong number of words";
}

std::string checkSeconds(const std::string& word) {
    double s = 0;
    return parseSeconds(word, s) ? "" : "\"" + word + "\" is not a number of seconds (0 to 86400)";
}

// Rounds to the nearest frame. At 60 frames a second, 0.5 seconds are 30 frames, 0.01 (0.6 of a
// frame) become 1, and 0.008 (0.48) become 0.
long framesFor(double seconds) {
    return std::lround(seconds * Session::kFramesPerSecond);
}

// Positions may lie off the screen, but within a screen's reach of it.
constexpr double kReach = 2.0 * kMaxSide;
// The same day of game time that limits "wait", counted in frames: at 60 a second, 86400 * 60 =
// 5184000.
constexpr long kMaxFrames = static_cast<long>(kMaxSeconds) * Session::kFramesPerSecond;
constexpr long kMaxFinger = 99;
constexpr std::size_t kMaxShotName = 100;

// Accepts fractions and negative numbers, from -16384 to 16384. The value itself is dropped, as
// targets are passed on as text.
bool isPosition(const std::string& w) {
    double v = 0;
    return parseNumber(w, -kReach, kReach, v);
}

// A shot's name stays inside --shots: letters, digits, '-', '_' and '.', not starting with '.'.
bool isShotName(const std::string& name) {
    // The empty test comes first because name[0] is read last. Refusing a leading dot rules out
    // "." and "..", and the loop below lets no slash through.
    if (name.empty() || name.size() > kMaxShotName || name[0] == '.') return false;
    // isalnum is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// Targets are "@PATH" (one word) or "X Y" (two numbers); reads them from words[first...].
bool readTargets(const ScriptLine& l, std::size_t first, std::size_t count, std::vector<std::string>& out,
                 std::size_t& next) {
    // Walks the words with `i`, since a target may take one or two of them. In "drag @a 10 20 1.5"
    // with first = 1 and count = 2, "@a" moves i to 2 and "10 20" moves it to 4, so `next` is 4,
    // the index of the seconds. On failure `next` is left alone, but `out` may already hold
    // earlier targets.
    std::size_t i = first;
    for (std::size_t n = 0; n < count; ++n) {
        PathTarget path;
        // A lone "@" is too short for a path and, not being a number either, ends in the refusal
        // below.
        if (i < l.words.size() && l.words[i].size() > 1 && l.words[i][0] == '@') {
            if (!parsePathTarget(l.words[i], path)) return false;
            out.push_back(l.words[i]);
            i += 1;
        } else if (i + 1 < l.words.size() && isPosition(l.words[i]) && isPosition(l.words[i + 1])) {
            // The two numbers are joined with one space, so a target is one string in either form
            // when it reaches the driver.
            out.push_back(l.words[i] + " " + l.words[i + 1]);
            i += 2;
        } else {
            return false;
        }
    }
    next = i;
    return true;
}

std::string checkTargets(const ScriptLine& l, std::size_t count, bool seconds) {
    std::vector<std::string> t;
    std::size_t next = 0;
    if (!readTargets(l, 1, count, t, next))
        return "a target is @PATH, @PATH:FX,FY or X Y, with X and Y within " +
               std::to_string(static_cast<long>(kReach)) + " pixels of the screen";
    // Every word must be used up, with one more for the seconds if they are wanted. This also
    // guarantees that words[next] exists on the line below.
    if (next + (seconds ? 1 : 0) != l.words.size()) return "wrong number of words";
    return seconds ? checkSeconds(l.words[next]) : "";
}

// Reads the targets again when the command runs. The result needs no test because checkTargets
// accepted the same line with the same count, so the list has exactly `count` entries and callers
// may index it.
std::vector<std::string> targetsOf(const ScriptLine& l, std::size_t count) {
    std::vector<std::string> t;
    std::size_t next = 0;
    readTargets(l, 1, count, t, next);
    return t;
}

// For commands that run frames themselves: the game may have quit during them, which ends the
// script well and leaves the remaining lines unplayed.
Outcome quitOutcome(Session& s) {
    return s.gameQuit() ? Outcome::end() : Outcome::next();
}

// The names must be unique, as the search takes the first match. A new command needs a row here
// whose check covers everything its run function relies on, such as the number of words it
// indexes.
const Command kCommands[] = {
    {"wait", "wait S",
     [](const ScriptLine& l) {
         std::string e = wantCount(l, 1);
         return e.empty() ? checkSeconds(l.words[1]) : e;
     },
     [](const ScriptLine& l, Session& s, ScreenDriver&) {
         double seconds = 0;
         parseSeconds(l.words[1], seconds);
         s.runFrames(framesFor(seconds));
         return quitOutcome(s);
     }},
    {"frames", "frames N",
     [](const ScriptLine& l) -> std::string {
         if (std::string e = wantCount(l, 1); !e.empty()) return e;
         long n = 0;
         // The upper limit is tested here because parseInteger accepts whatever fits a long.
         return parseInteger(l.words[1], n) && n >= 0 && n <= kMaxFrames
                    ? ""
                    : "\"" + l.words[1] + "\" is not a number of frames (0 to " + std::to_string(kMaxFrames) +
                          ")";
     },
     [](const ScriptLine& l, Session& s, ScreenDriver&) {
         long n = 0;
         parseInteger(l.words[1], n);
         s.runFrames(n);
         return quitOutcome(s);
     }},
    {"key", "key back",
     [](const ScriptLine& l) -> std::string {
         if (std::string e = wantCount(l, 1); !e.empty()) return e;
         return l.words[1] == "back" ? "" : "unknown key \"" + l.words[1] + "\"";
     },
     [](const ScriptLine&, Session& s, ScreenDriver&) {
         // The key is only queued; this command runs no frame. The game gets it when a later
         // command runs frames, or in the extra frame at the end of runScript.
         s.world().input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
         s.inputGiven();
         return Outcome::next();
     }},
    {"expect", "expect state NAME | expect log TEXT",
     [](const ScriptLine& l) -> std::string {
         // Must come before words[1] is read, because a bare "expect" has only one word.
         if (l.words.size() < 2) return "expect what?";
         if (l.words[1] == "state") {
             if (l.words.size() != 3) return "wrong number of words";
             // A misspelt state is found while parsing, so it counts as a malformed script and not
             // as an expectation that failed.
             return gameStateFromName(l.words[2]) ? "" : "unknown state \"" + l.words[2] + "\"";
         }
         // At least one word must follow "log", so the text searched for is never empty.
         if (l.words[1] == "log") return l.words.size() >= 3 ? "" : "expect log needs a text";
         return "expect state or expect log, not expect " + l.words[1];
     },
     [](const ScriptLine& l, Session& s, ScreenDriver&) {
         if (l.words[1] == "log") {
             // Compares with the text kept from the line, not with the split words, so "expect log
             // a  b" looks for both spaces.
             if (s.log().contains(l.text)) return Outcome::next();
             return Outcome::failed("expected a log line containing \"" + l.text + "\", found none in " +
                                    std::to_string(s.log().lines().size()) + " lines");
         }
         GameNavigationController* nav = s.world().services().get<GameNavigationController>();
         if (!nav)
             return Outcome::failed("expected state " + l.words[2] + ", found no navigation controller");
         // back() on an empty stack is undefined, so this case gets its own message.
         if (nav->navigationStack().empty())
             return Outcome::failed("expected state " + l.words[2] + ", found an empty navigation stack");
         // The current state is the last entry of the stack. It is compared by name, so the
         // message can show what was found in the words a script uses.
         std::string found = gameStateName(nav->navigationStack().back());
         if (found == l.words[2]) return Outcome::next();
         return Outcome::failed("expected state " + l.words[2] + ", found " + found);
     }},
    {"quit", "quit", [](const ScriptLine& l) { return wantCount(l, 0); },
     [](const ScriptLine&, Session&, ScreenDriver&) { return Outcome::end(); }},
    {"tap", "tap TARGET", [](const ScriptLine& l) { return checkTargets(l, 1, false); },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) { return d.tap(s, targetsOf(l, 1)[0]); }},
    {"press", "press TARGET", [](const ScriptLine& l) { return checkTargets(l, 1, false); },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) { return d.press(s, targetsOf(l, 1)[0]); }},
    {"release", "release", [](const ScriptLine& l) { return wantCount(l, 0); },
     [](const ScriptLine&, Session& s, ScreenDriver& d) { return d.release(s); }},
    {"drag", "drag TARGET TARGET S", [](const ScriptLine& l) { return checkTargets(l, 2, true); },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) {
         // The seconds are the last word whichever form the targets take: checkTargets allows
         // nothing after them.
         double seconds = 0;
         parseSeconds(l.words.back(), seconds);
         auto t = targetsOf(l, 2);
         return d.drag(s, t[0], t[1], seconds);
     }},
    {"gate", "gate pass | gate close",
     [](const ScriptLine& l) -> std::string {
         if (std::string e = wantCount(l, 1); !e.empty()) return e;
         return l.words[1] == "pass" || l.words[1] == "close" ? "" : "gate pass or gate close";
     },
     [](const ScriptLine& l, Session& s, ScreenDriver&) {
         GrownUpGate* gate = s.world().service<GrownUpGate>();
         // Whether a gate is open is known only while playing, so this is a failed expectation and
         // not a malformed line.
         if (!gate || !gate->isOpen()) return Outcome::failed("no grown-up gate is open");
         if (l.words[1] == "pass") {
             // Only "pass" is refused on a locked gate; "close" works on any open one.
             if (gate->locked()) return Outcome::failed("the grown-up gate is locked");
             gate->answerCorrectly();
         } else {
             gate->close();
         }
         // One frame is run so that the game can act on the answer before the next line is played,
         // and so that a quit in that frame is noticed.
         s.runFrames(1);
         return quitOutcome(s);
     }},
    {"touch", "touch ID down|move|up TARGET",
     [](const ScriptLine& l) -> std::string {
         // The shortest form is "touch 0 up @a", four words. Testing this first makes words[1] and
         // words[2] valid below; "up" needs a target like the others.
         if (l.words.size() < 4) return "wrong number of words";
         long id = 0;
         // The range keeps the later cast of the id to int exact.
         if (!parseInteger(l.words[1], id) || id < 0 || id > kMaxFinger)
             return "\"" + l.words[1] + "\" is not a finger id (0 to " + std::to_string(kMaxFinger) + ")";
         const std::string& a = l.words[2];
         if (a != "down" && a != "move" && a != "up")
             return "a finger goes down, move or up, not \"" + a + "\"";
         std::vector<std::string> t;
         std::size_t next = 0;
         // The target starts at word 3, after the finger and its action, so checkTargets, which
         // starts at word 1, cannot be used here.
         if (!readTargets(l, 3, 1, t, next))
             return "a target is @PATH, @PATH:FX,FY or X Y, with X and Y within " +
                    std::to_string(static_cast<long>(kReach)) + " pixels of the screen";
         return next == l.words.size() ? "" : "wrong number of words";
     },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) {
         // Whatever is neither "down" nor "move" can only be "up", as the check let no other word
         // through.
         TouchAction a = l.words[2] == "down"   ? TouchAction::Down
                         : l.words[2] == "move" ? TouchAction::Move
                                                : TouchAction::Up;
         long id = 0;
         parseInteger(l.words[1], id);
         std::vector<std::string> t;
         std::size_t next = 0;
         readTargets(l, 3, 1, t, next);
         return d.touch(s, static_cast<int>(id), a, t[0]);
     }},
    {"shot", "shot NAME",
     [](const ScriptLine& l) -> std::string {
         if (std::string e = wantCount(l, 1); !e.empty()) return e;
         return isShotName(l.words[1])
                    ? ""
                    : "a shot's name is letters, digits, '-', '_' and '.', not starting with '.'";
     },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) { return d.shot(s, l.words[1]); }},
    {"size", "size WIDTH HEIGHT",
     [](const ScriptLine& l) -> std::string {
         if (std::string e = wantCount(l, 2); !e.empty()) return e;
         long w = 0, h = 0;
         // These are the limits of --size, and here too the sides are tested before the product,
         // so the product cannot overflow: "size 8192 8192" is refused for its 67108864 pixels.
         if (!parseInteger(l.words[1], w) || !parseInteger(l.words[2], h) || w <= 0 || h <= 0 ||
             w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)
             return "a screen is WIDTH HEIGHT in pixels, each side at most " + std::to_string(kMaxSide) +
                    " and at most " + std::to_string(kMaxPixels) + " pixels";
         return "";
     },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) {
         long w = 0, h = 0;
         parseInteger(l.words[1], w);
         parseInteger(l.words[2], h);
         return d.resize(s, static_cast<int>(w), static_cast<int>(h));
     }},
    {"dump", "dump [NAME]",
     [](const ScriptLine& l) -> std::string { return l.words.size() <= 2 ? "" : "wrong number of words"; },
     [](const ScriptLine& l, Session& s, ScreenDriver& d) {
         return d.dump(s, l.words.size() == 2 ? l.words[1] : "");
     }},
};

// The match is exact and case-sensitive. The pointer leads into the constant table and stays valid
// for the whole run; an unknown name gives null.
const Command* findCommand(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

std::string trim(std::string_view s) {
    // Dropping '\r' lets a file with Windows line ends read the same as one without.
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

std::string where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

}  // namespace

// Blank lines and comments leave no entry, so an empty source gives a script with no lines and not
// an error.
std::optional<Script> parseScript(const std::string& file, const std::string& source, std::string& error) {
    Script script{file, {}};
    std::size_t at = 0;
    int number = 0;
    while (at < source.size()) {
        std::size_t end = source.find('\n', at);
        // The last line may lack its newline and then ends with the source.
        if (end == std::string::npos) end = source.size();
        // Counted before blank lines are skipped, so the numbers in messages match those of a text
        // editor.
        ++number;
        // Measured before the line is copied, on the raw text: indentation and comments count
        // towards the limit.
        if (end - at > kMaxScriptLine) {
            error = where(file, number) + "the line is longer than " + std::to_string(kMaxScriptLine) +
                    " characters";
            return std::nullopt;
        }
        std::string raw = source.substr(at, end - at);
        // After a last line without a newline this is one past the size, which ends the loop.
        at = end + 1;
        // A '#' starts a comment anywhere in a line, also inside the text of "expect log": "expect
        // log a # b" looks for "a". Without one, find gives npos and the whole line is kept.
        std::string body = trim(raw.substr(0, raw.find('#')));
        if (body.empty()) continue;
        ScriptLine line;
        line.number = number;
        std::istringstream words(body);
        for (std::string w; words >> w;) line.words.push_back(w);
        // The text after "expect log", with its inner spaces kept.
        if (line.words.size() >= 2) {
            // The search starts behind the first word, since the second may also occur within it:
            // in "expect e" a search from 0 would find the first letter. For "expect log a  b" it
            // starts at 6, finds "log" at 7 and gives 10; trimming the rest leaves "a  b".
            std::size_t after = body.find(line.words[1], line.words[0].size()) + line.words[1].size();
            line.text = trim(std::string_view(body).substr(after));
        }
        const Command* command = findCommand(line.words[0]);
        if (!command) {
            error = where(file, number) + "unknown command \"" + line.words[0] + "\"";
            return std::nullopt;
        }
        // Runs the command's own check now, so a mistake on the last line is reported before the
        // first line is played.
        if (std::string problem = command->check(line); !problem.empty()) {
            error = where(file, number) + problem + " (the line reads \"" + body + "\"; write " +
                    command->usage + ")";
            return std::nullopt;
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}

std::optional<Script> loadScript(const std::string& file, std::string& error) {
    // Only a regular file of sensible size: a FIFO, a device or a folder is refused, never read.
    struct stat st {};
    // Looks at the path before opening it, because merely opening a device can have effects and
    // opening a FIFO can block.
    if (::stat(file.c_str(), &st) != 0) {
        error = "cannot read the script " + file + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "the script " + file + " is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxScriptBytes) {
        error = "the script " + file + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    // The path may lead elsewhere by now, so the flags cover that case: O_NONBLOCK keeps the open
    // from waiting on a FIFO, and O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Asks again through the descriptor, which settles what was really opened. The order matters:
    // fstat is reached only with a valid descriptor, and the close below is skipped when the open
    // failed.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read the script " + file;
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    std::string source;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal that interrupts the read before any data arrives is no error; the read is
        // simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before the close, which could change errno.
            error = "cannot read the script " + file + " (" + std::strerror(errno) + ")";
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The size from stat is only a first test, as a file can grow while it is read. Testing
        // before the append keeps `source` within the limit; a file of exactly kMaxScriptBytes is
        // accepted.
        if (source.size() + static_cast<std::size_t>(n) > kMaxScriptBytes) {
            error = "the script " + file + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        source.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return parseScript(file, source, error);
}

// How many frames the script asks for at its very start: "frames 30" gives 30, and "wait 2" gives
// 120 at 60 frames a second. Any other first command, or an empty script, gives 0, and a second
// wait is not added.
long framesFirst(const Script& script) {
    if (script.lines.empty() || script.lines.front().words.size() != 2) return 0;
    const ScriptLine& first = script.lines.front();
    long n = 0;
    double seconds = 0;
    if (first.words[0] == "frames" && parseInteger(first.words[1], n)) return n;
    if (first.words[0] == "wait" && parseSeconds(first.words[1], seconds)) return framesFor(seconds);
    return 0;
}

int runScript(const Script& script, Session& session, ScreenDriver& screen) {
    for (const ScriptLine& line : script.lines) {
        // Tested between lines only, so a command that has started is not cut short from here.
        if (stopRequested()) return 0;  // main reports the signal
        // The lookup is not tested for null because parseScript accepts only lines whose command
        // it found.
        Outcome o = findCommand(line.words[0])->run(line, session, screen);
        switch (o.kind) {
            case Outcome::Kind::Next:
                break;
            case Outcome::Kind::End:
                // Ends the run at once, without the extra frame below: a key given just before
                // "quit" gets no frame from here.
                return 0;
            case Outcome::Kind::Failed:
                std::fprintf(stderr, "varnique: %s\n",
                             printable(where(script.file, line.number) + o.message).c_str());
                return 1;
            case Outcome::Kind::Refused:
                std::fprintf(stderr, "varnique: %s\n",
                             printable(where(script.file, line.number) + o.message).c_str());
                return 2;
        }
    }
    // A key given on the last line still reaches the game.
    if (session.inputPending()) session.runFrames(1);
    return 0;
}

}  // namespace varnique::app
