#pragma once

// Asserts for programmer errors: a broken contract inside the code (a dead handle dereferenced, a
// flush re-entered) stops a checked build at once, with where and why. Bad data never comes here:
// it gets a log line and the game goes on. Checked builds are the default; a packaged build may
// switch them off with VARNIQUE_CHECKS=OFF, and then a broken contract is logged once and ignored.
namespace eng::detail {
void contractBroken(const char* condition, const char* file, int line, const char* why);
}

#define ENG_ASSERT(condition, why) \
    ((condition) ? static_cast<void>(0) : ::eng::detail::contractBroken(#condition, __FILE__, __LINE__, why))
