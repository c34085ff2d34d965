#pragma once
// Counts the C++ heap allocations of the test program (operator new is replaced in AllocationCounter.cpp, kept apart
// so the compiler never sees the replacement beside the code it counts). AddressSanitizer brings its own allocator,
// so nothing is counted there.
namespace kit_tests {

bool CountsAllocations();
long AllocationCount();

}  // namespace kit_tests
