#pragma once
// Counts every malloc of a test or benchmark program, the C++ allocations included (they reach malloc through operator new), and
// the drivers' and libraries' too, so a frame can be checked for allocating nothing at all. AddressSanitizer brings
// its own allocator, so nothing is counted there.
namespace testing_support {

class HeapCounter {
 public:
  static bool Counting();
  // Every malloc, calloc, realloc and aligned allocation.
  static long Allocations();
  // Only the program's own C++ allocations (operator new), for code beside a driver that allocates on its own.
  static long CppAllocations();
};

}  // namespace testing_support
