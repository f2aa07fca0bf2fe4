#pragma once
// Every benchmark program's one counting operator new (a program may replace it only once):
// g_allocations counts every allocation, so a benchmark reads it before and after its loop.

#include <atomic>

namespace Bench {
extern std::atomic<long> g_allocations;
}  // namespace Bench
