/*
 * Puts counting versions of the C allocation functions and of operator new and delete in place of
 * the usual ones, each passing the work on to the C library. A plain new raises both counters,
 * because operator new gets its memory from the malloc defined here. The totals never go down, so
 * a caller compares two readings taken around the code it measures. With PATHBLAST_SANITIZE
 * defined the replacements are left out and both totals stay 0.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations made by static constructors before main are counted too.
std::atomic<long> theMallocs{0};
std::atomic<long> theNews{0};
}  // namespace

namespace testing_support {

#if defined(PATHBLAST_SANITIZE)
bool HeapCounter::Counting() { return false; }
#else
bool HeapCounter::Counting() { return true; }
#endif
long HeapCounter::Allocations() { return theMallocs.load(std::memory_order_relaxed); }
long HeapCounter::CppAllocations() { return theNews.load(std::memory_order_relaxed); }

}  // namespace testing_support

#if !defined(PATHBLAST_SANITIZE)
// The C library's own entry points stay reachable under these names, so the replacements only count and pass on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) noexcept {
  theMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  theMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
  theMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(memory, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  theMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  theMallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16 and is
  // refused, uncounted.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  theMallocs.fetch_add(1, std::memory_order_relaxed);
  void* memory = __libc_memalign(alignment, size);
  if (!memory) return ENOMEM;
  *out = memory;
  return 0;
}
void free(void* memory) noexcept { __libc_free(memory); }
}

void* operator new(std::size_t size) {
  theNews.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken here for running out of memory, so an empty
  // request asks for one byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
