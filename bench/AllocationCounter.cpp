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

// Every form that shares the plain pair's memory is replaced too: one left to the runtime
// (the standard library's temporary buffers take the nothrow form) would free what it did
// not allocate, which the sanitizers report.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
