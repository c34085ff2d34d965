/*
 * Replaces the global operator new with a malloc that first adds one to an atomic counter, so two
 * readings of the count differ by the allocations made between them.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

#if !defined(PATHBLAST_SANITIZE)
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace kit_tests {

#if defined(PATHBLAST_SANITIZE)
bool CountsAllocations() { return false; }
#else
bool CountsAllocations() { return true; }
#endif
long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace kit_tests
