#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/outcome.hpp"
#include "engine/core/log.hpp"

namespace varnique::app {

class Session;
class ScreenDriver;

// One command of a script: its line number, its words, and the text after the command's
// own words (what `expect log` looks for).
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    std::string text;
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;
};

// What the runner refuses to read: a script larger than this, or with a longer line.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{10} * 1024 * 1024;
inline constexpr std::size_t kMaxScriptLine = 4096;

// Reads and checks every line before anything runs. Nothing with `error` set when the file
// cannot be read or a line is malformed (the message names the line).
std::optional<Script> loadScript(const std::string& file, std::string& error);
std::optional<Script> parseScript(const std::string& file, const std::string& source, std::string& error);

using eng::printable;

// The frames the script plays before it does anything else (its first line's `frames` or `wait`),
// with no input given: 0 when it begins otherwise.
long framesFirst(const Script& script);

// Plays the script: 0 when every line ran and held (or the game quit by itself), 1 for a
// failed expectation, 2 for a line that cannot run. Messages go to standard error.
int runScript(const Script& script, Session& session, ScreenDriver& screen);

}  // namespace varnique::app
