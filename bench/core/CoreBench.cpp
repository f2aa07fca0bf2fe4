// The look-ahead wire format and the angle tables on the per-frame road: one full pack and
// unpack of a ship's ten predicted points and yaws, and the table trigonometry. Allocations
// are counted with a global operator new; once warmed up there must be none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.hpp"
#include "game/core/util/BytePacking.hpp"
#include "game/core/util/Utilities.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

namespace {
using Bench::g_allocations;
}

namespace {

using Platform::Vector3;
using SKV::BytePacking;
using SKV::Utilities;

struct LookAhead {
  Vector3 points[10];
  int yaws[10];
};

LookAhead MakeLookAhead() {
  Platform::RandomGenerator random(11);
  LookAhead set{};
  for (int i = 0; i < 10; ++i) {
    set.points[i] =
        Vector3(random.Range(-400.0f, 400.0f), random.Range(-20.0f, 20.0f), random.Range(-400.0f, 400.0f));
    set.yaws[i] = random.Range(0, 360);
  }
  return set;
}

void CountAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                     static_cast<double>(state.iterations()));
}

// Owner packs into the replicated arrays, a peer unpacks into its own.
void BM_LookAheadPackUnpack_Buffers(benchmark::State& state) {
  LookAhead set = MakeLookAhead();
  std::uint8_t pointBytes[64], yawBytes[12];
  Vector3 points[10];
  int yaws[10];
  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    bool ok = BytePacking::PackVector3s(set.points, 400, 2, pointBytes);
    ok &= BytePacking::PackInts(set.yaws, 360, yawBytes);
    benchmark::DoNotOptimize(pointBytes);
    benchmark::DoNotOptimize(yawBytes);
    ok &= BytePacking::UnpackVector3s(pointBytes, 400, 2, points);
    ok &= BytePacking::UnpackInts(yawBytes, 360, yaws);
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(yaws);
    if (!ok) state.SkipWithError("refused");
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_LookAheadPackUnpack_Buffers);

// The cached-array forms, as the networked racer calls them; warmed up before counting.
void BM_LookAheadPackUnpack_Cached(benchmark::State& state) {
  LookAhead set = MakeLookAhead();
  auto round = [&] {
    const auto* pointBytes = BytePacking::PackVector3s(set.points, 400, 2);
    const auto* yawBytes = BytePacking::PackInts(set.yaws, 360);
    const auto* points = BytePacking::UnpackVector3s(*pointBytes, 400, 2, 10);
    const auto* yaws = BytePacking::UnpackInts(*yawBytes, 360, 10);
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(yaws);
  };
  round();
  std::uint64_t before = g_allocations.load();
  for (auto _ : state) round();
  CountAllocations(state, before);
}
BENCHMARK(BM_LookAheadPackUnpack_Cached);

void BM_SinCosIdx(benchmark::State& state) {
  float angle = 0.0f;
  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    float s = Utilities::SinIdx(angle) + Utilities::CosIdx(angle);
    benchmark::DoNotOptimize(s);
    angle += 1237.0f;
    if (angle > 70000.0f) angle -= 140000.0f;  // negative angles too
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_SinCosIdx);

void BM_Atan2Idx(benchmark::State& state) {
  std::vector<Vector3> directions;
  Platform::RandomGenerator random(3);
  for (int i = 0; i < 256; ++i) directions.push_back(random.insideUnitSphere());
  std::size_t i = 0;
  std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    const Vector3& d = directions[i++ & 255];
    benchmark::DoNotOptimize(Utilities::Atan2Idx(d.y, d.x));
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Atan2Idx);

}  // namespace
