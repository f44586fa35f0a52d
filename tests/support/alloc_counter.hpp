// Counts the program's heap allocations (operator new), so benchmarks can report allocations per call.
#pragma once

long long allocationCount();
