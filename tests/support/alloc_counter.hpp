// Counts the program's heap allocations (a replaced operator new), for the tests that a steady frame
// allocates nothing and the benchmarks' allocations per call. Link alloc_counter.cpp into a binary of
// its own: the sanitizers keep the allocator for themselves.
#pragma once

long long allocationCount();
