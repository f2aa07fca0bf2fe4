#pragma once
// Every benchmark program's one counting operator new (a program may replace it only once):
// g_allocations counts every allocation, so a benchmark reads it before and after its loop.

#include <benchmark/benchmark.h>

#include <atomic>

namespace Bench {
extern std::atomic<long> g_allocations;

// Counts the allocations of the measured calls only, and reports them per iteration.
class Allocations {
 public:
  template <typename Fn>
  void operator()(Fn&& fn) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    fn();
    m_total += g_allocations.load(std::memory_order_relaxed) - before;
  }
  void Report(benchmark::State& state) const {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(m_total), benchmark::Counter::kAvgIterations);
  }

 private:
  long m_total = 0;
};
}  // namespace Bench
