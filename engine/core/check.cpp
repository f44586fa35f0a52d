/*
 * Handles a failed ENG_ASSERT or ENG_VERIFY: contractBroken packs up the details and gives them to
 * the installed handler, or to byDefault when there is none. The handler is shared by all threads,
 * so handlerMutex guards both its exchange and its reading.
 */
#include "engine/core/check.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/log.hpp"

namespace eng {

namespace {

std::mutex handlerMutex;
ContractHandler handler;

void byDefault(const BrokenContract& c) {
    const std::string where = std::string(c.file) + ":" + std::to_string(c.line);
#if VARNIQUE_CHECKS
    std::fprintf(stderr, "error: broken contract at %s: %s (%s)\n", where.c_str(), c.message.c_str(),
                 c.condition);
    std::fflush(stderr);
    std::abort();
#else
    static std::once_flag told;
    // One flag serves the whole process, not one per site: after the first broken contract is
    // logged, later ones pass silently here.
    std::call_once(told, [&] { logError("broken contract at " + where + ": " + c.message); });
#endif
}

}  // namespace

ContractHandler setContractHandler(ContractHandler h) {
    std::lock_guard lock(handlerMutex);
    return std::exchange(handler, std::move(h));
}

bool checkedBuild() {
    return VARNIQUE_CHECKS;
}

namespace detail {

bool contractBroken(const char* condition, const char* file, int line, const std::string& why) {
    ContractHandler h;
    {
        std::lock_guard lock(handlerMutex);
        // The copy keeps the callable alive even if another thread replaces the handler during the
        // call.
        h = handler;
    }
    // Called outside the lock: a handler may break a contract of its own or set another handler.
    const BrokenContract c{condition, file, line, why};
    if (h) {
        h(c);
    } else {
        byDefault(c);
    }
    return false;
}

}  // namespace detail

}  // namespace eng
