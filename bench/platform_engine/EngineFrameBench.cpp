// The engine's per-frame hot paths: ticking many behaviours, moving a ship-like hierarchy
// and reading its transforms, resuming routines. After warm-up none of them should
// allocate; "allocs/frame" shows it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/Transform.hpp"

namespace {
using Bench::g_allocations;
}  // namespace

namespace {

using namespace Platform;

// Adds 1 to a float and nothing else, so a tick over many of these costs mostly the engine's own
// walk over its behaviours and the Update call. The routine benchmark also uses one as the host
// its coroutines are started on.
class Spin final : public Behaviour {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 1.0f; }
};

void BM_TickBehaviours(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("Object").AddComponent<Spin>();
  // Three ticks run before the allocation count is read, so whatever the first frames set up stays
  // out of both the time and the counter.
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);
  long before = g_allocations.load();
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  // The counter is a difference of totals divided by the iterations: 600 allocations over 300
  // frames show as 2, and a fraction below 1 means that only some frames allocated.
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickBehaviours)->Arg(100)->Arg(1000);

// A ship root with two levels of parts below it: the root moves every frame, and the
// physics reads every part's world position.
void BM_MoveShipAndReadParts(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  GameObject& ship = GameObject::Create("Ship");
  std::vector<Transform*> parts;
  for (int i = 0; i < 4; ++i) {
    GameObject& part = GameObject::Create("Part", ship.transform());
    part.transform().SetLocalPosition({static_cast<float>(i), 0, 1});
    parts.push_back(&part.transform());
    for (int j = 0; j < 4; ++j) {
      GameObject& sub = GameObject::Create("Sub", part.transform());
      sub.transform().SetLocalPosition({0, static_cast<float>(j), 0});
      parts.push_back(&sub.transform());
    }
  }
  float x = 0.0f;
  long before = g_allocations.load();
  for (auto _ : state) {
    x += 0.1f;
    // The root gets a new pose on each pass, so all 20 positions read below it (4 parts and their
    // 16 subs) depend on a move just made. DoNotOptimize keeps the compiler from dropping the
    // unused reads.
    ship.transform().SetPositionAndRotation({x, 0, 0}, Quaternion::Euler(0, x, 0));
    for (Transform* part : parts) benchmark::DoNotOptimize(part->position());
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveShipAndReadParts);

// Suspends before its first increment and never finishes. The counter is held by reference, so it
// must outlive every tick that resumes the routine.
Routine EveryFrame(int& counter) {
  for (;;) {
    co_await WaitForNextFrame{};
    ++counter;
  }
}

void BM_ResumeRoutines(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  Spin& host = GameObject::Create("Host").AddComponent<Spin>();
  int counter = 0;
  // All the routines share one host and one counter, so a tick costs their resumption plus a
  // single Spin update.
  for (int i = 0; i < state.range(0); ++i) host.StartCoroutine(EveryFrame(counter));
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);
  long before = g_allocations.load();
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResumeRoutines)->Arg(100);

}  // namespace
