// The race's hot paths on a shipped track of about 2,000 wall segments, flown by scripted
// ships: one ship frame, one look-ahead run, and a 60-second flight of 8 ships. Goals: a ship
// frame under 10 us, a look-ahead run under 150 us, the flight at least 1,000 times faster
// than real time on one core (under 60 ms), and no allocation per frame once warmed up.
// "allocs/op" counts every operator new and every Bullet allocation made inside the
// measured calls (the benchmark loop's own are left out).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "AllocationCounter.hpp"
#include "BulletAllocationCounter.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/net/simulation/RaceSimulation.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"

namespace {

constexpr const char* kTrack = "oval";  // 2,000 wall segments
constexpr int kWarmUpFrames = 600;

// A race in an engine of its own, warmed up; the ships race on for many laps.
struct Race {
  explicit Race(int ships) {
    Platform::Console::SetEcho(false);
    engine->Boot();
    SKV::RaceSimulationSettings settings;
    settings.track = kTrack;
    settings.ships = ships;
    settings.laps = 1000;
    std::string error;
    race = SKV::RaceSimulation::Create(*engine, settings, &error);
    if (!race) {
      std::fprintf(stderr, "race: %s\n", error.c_str());
      std::abort();
    }
    race->Run(kWarmUpFrames);
  }
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::unique_ptr<SKV::RaceSimulation> race;
};

using Bench::Allocations;

// One frame of the race with 6 ships (drivers, physics, every ship's frame, zones), and the
// share of one ship in it.
void BM_RaceFrame6Ships(benchmark::State& state) {
  Race r(6);
  Allocations allocations;
  for (auto _ : state) allocations([&] { r.race->Step(); });
  allocations.Report(state);
  state.counters["per ship"] = benchmark::Counter(static_cast<double>(state.iterations()) * 6.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaceFrame6Ships)->Unit(benchmark::kMicrosecond);

// One ship's own frame among 6 on the track: its Update alone (contact search, thrusting
// lines, level collision and move, wall response, boosters, physics step).
void BM_ShipFrame(benchmark::State& state) {
  Race r(6);
  SKV::Ship& ship = *r.race->Racers()[2].ship.Get();
  Allocations allocations;
  int frames = 0;
  for (auto _ : state) {
    allocations([&] { ship.UpdateShip(); });
    // Let the rest of the race move on now and then, so the ship meets the track as it flies.
    if (++frames % 8 == 0) {
      state.PauseTiming();
      r.race->Step();
      state.ResumeTiming();
    }
  }
  allocations.Report(state);
}
BENCHMARK(BM_ShipFrame)->Unit(benchmark::kMicrosecond)->Iterations(4000);

// One look-ahead run: the owner's 1 s prediction of a racing ship. The points go to a counter
// here; writing them into the racer's state block is bench/net's prediction send.
void BM_LookAhead(benchmark::State& state) {
  Race r(6);
  SKV::NetworkedShip& racer = *r.race->Racers()[1].racer.Get();
  SKV::Ship& ship = *racer.shipControl.Get();
  SKV::PredictiveInterpolation& prediction = *racer.clientPrediction.Get();
  int points = 0;
  const SKV::PredictiveInterpolation::AddPoint add = [&points](Platform::Vector3, float, float, int,
                                                               bool advance) {
    if (advance) ++points;
  };
  prediction.CreateAndSendSimulations(ship, SKV::NetworkedShip::SimulationTimeAhead, add);
  Allocations allocations;
  int runs = 0;
  for (auto _ : state) {
    points = 0;
    allocations(
        [&] { prediction.CreateAndSendSimulations(ship, SKV::NetworkedShip::SimulationTimeAhead, add); });
    if (++runs % 7 == 0) {
      state.PauseTiming();
      r.race->Step();
      state.ResumeTiming();
    }
  }
  allocations.Report(state);
  state.counters["points"] = points;
}
BENCHMARK(BM_LookAhead)->Unit(benchmark::kMicrosecond);

// A 60-second flight of 8 ships: 3,600 frames. Real time is 60 s, so "x real time" is how
// many times faster than that the flight runs.
void BM_Flight60s8Ships(benchmark::State& state) {
  Allocations allocations;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<Race>(8);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    allocations([&] { r->race->Run(3600); });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    r.reset();
    state.ResumeTiming();
  }
  allocations.Report(state, "allocs/flight");
  state.counters["x real time"] = 60.0 * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_Flight60s8Ships)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
