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
  // Returns what the call returns.
  template <typename Fn>
  decltype(auto) operator()(Fn&& fn) {
    struct Tally {
      long& total;
      long before;
      ~Tally() { total += g_allocations.load(std::memory_order_relaxed) - before; }
    } tally{m_total, g_allocations.load(std::memory_order_relaxed)};
    return fn();
  }
  void Report(benchmark::State& state, const char* name = "allocs/op") const {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(m_total), benchmark::Counter::kAvgIterations);
  }

 private:
  long m_total = 0;
};
}  // namespace Bench
