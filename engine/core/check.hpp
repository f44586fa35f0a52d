#pragma once

#include <functional>
#include <string>

// Asserts for programmer errors: a broken contract inside the code (a dead handle dereferenced, a
// pop below the bottom of a stack) stops a checked build at once, with where and why. Bad data never
// comes here: it gets a log line and the game goes on. Checked builds are the default; a packaged
// build may switch them off with VARNIQUE_CHECKS=OFF, and then a broken contract is logged once and
// ignored.
namespace eng {

struct BrokenContract {
    const char* condition;
    const char* file;
    int line;
    std::string message;
};

// Called on every broken contract, on the thread that broke it. A test sets its own to expect one:
// a handler that throws ends the call; one that returns lets the site take its safe way out.
using ContractHandler = std::function<void(const BrokenContract&)>;

// Sets the handler and returns the one before; an empty handler restores the default (stop at
// once in a checked build, log once in an unchecked one).
ContractHandler setContractHandler(ContractHandler handler);

// Whether the default handler stops the game.
bool checkedBuild();

namespace detail {
// Always false, so that ENG_VERIFY reads as the condition.
bool contractBroken(const char* condition, const char* file, int line, const std::string& why);
}  // namespace detail

}  // namespace eng

#define ENG_ASSERT(condition, why)      \
    ((condition) ? static_cast<void>(0) \
                 : static_cast<void>(::eng::detail::contractBroken(#condition, __FILE__, __LINE__, (why))))

// ENG_ASSERT that also says whether the contract held, for a site that still has a safe way out
// where the build goes on: `if (!ENG_VERIFY(k < 5, "no nail " + std::to_string(k))) return;`.
#define ENG_VERIFY(condition, why) \
    (static_cast<bool>(condition) || ::eng::detail::contractBroken(#condition, __FILE__, __LINE__, (why)))
