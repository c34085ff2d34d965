#pragma once
// Counts every malloc of the test program, the C++ allocations included (they reach malloc through operator new),
// so a frame can be checked for allocating without replacing operator new a second time in this binary.
// AddressSanitizer brings its own allocator, so nothing is counted there.
namespace render_test {

class HeapCounter {
 public:
  static bool Counting();
  static long Allocations();
};

}  // namespace render_test
