#pragma once
// Counts heap allocations of the benchmark binary through a replaced global operator new.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
