#pragma once
// Bullet's allocations go through the benchmarks' one counter too: included by the programs
// that measure physics, it is set before main, so before anything of Bullet allocates.

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

#include "AllocationCounter.hpp"

namespace Bench {
inline void* CountedBulletAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
inline void BulletFree(void* p) { std::free(p); }

inline const bool g_bulletCounted = [] {
  btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
  return true;
}();
}  // namespace Bench
