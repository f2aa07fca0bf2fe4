#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace Bench {
std::atomic<long> g_allocations{0};
}  // namespace Bench

// GCC pairs the inlined malloc/free of the counting operators with new/delete and warns
// of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  Bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
