#pragma once
// Counts the benchmark binary's heap allocations: every malloc, calloc, realloc and aligned allocation of the
// process, so operator new, Bullet and the drivers are all counted.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
