/*
 * Handles a failed ENG_ASSERT in one of two ways, chosen at compile time: print and abort, or log
 * and return to the caller.
 */
#include "engine/core/check.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace eng::detail {

void contractBroken(const char* condition, const char* file, int line, const char* why) {
    std::string where = std::string(file) + ":" + std::to_string(line);
#if VARNIQUE_CHECKS
    std::fprintf(stderr, "error: broken contract at %s: %s (%s)\n", where.c_str(), why, condition);
    std::fflush(stderr);
    std::abort();
#else
    // One flag serves all call sites.
    static bool told = false;
    if (!told) logError("broken contract at " + where + ": " + why);
    told = true;
#endif
}

}  // namespace eng::detail
