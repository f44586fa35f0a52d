#pragma once

#include <string>

namespace varnique::app {

// What a script line did: go on, end the run well, an expectation that failed (status 1),
// or a line that cannot run (status 2).
struct Outcome {
    enum class Kind { Next, End, Failed, Refused } kind = Kind::Next;
    std::string message;

    static Outcome next() { return {}; }
    static Outcome end() { return {Kind::End, {}}; }
    static Outcome failed(std::string m) { return {Kind::Failed, std::move(m)}; }
    static Outcome refused(std::string m) { return {Kind::Refused, std::move(m)}; }
};

}  // namespace varnique::app
