#pragma once
// Counts the C++ heap allocations of the test program (operator new is replaced in AllocationCounter.cpp, kept apart
// so the compiler never sees the replacement beside the code it counts).
namespace kit_tests {

long AllocationCount();

}  // namespace kit_tests
