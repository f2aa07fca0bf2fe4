// The game's main road, headless: one device boots through both splashes, goes from the hub
// through matchmaking and the lobby (the boss fills the field to eight racers with bots) into
// two races of the session, the second on a new track, and quits. Measured as simulated
// seconds per wall second, from the first boot to the quit.
//
// The same road as the program plays it (one device or three, its default seats and races) is
// also measured as wall time against the process's CPU time: the road waits on the wall clock
// for the embedded back-end's answers between frames, and that wait should be little more
// than the back-end's own work. Goal: wall time within 1.5 times the CPU time.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "road/MainRoad.hpp"

namespace {

void BM_MainRoadTwoRacesOfEight(benchmark::State& state) {
  Aerorig::MainRoadOptions options;
  options.devices = 1;
  options.races = 2;
  options.seats = 8;
  double simulated = 0.0;
  bool played = true;
  for (auto _ : state) {
    const Aerorig::MainRoadResult result = Aerorig::RunMainRoad(options, nullptr);
    simulated += result.simulatedSeconds;
    played = played && result.failure.empty();
  }
  if (!played) state.SkipWithError("the road did not reach its end");
  const double runs = static_cast<double>(state.iterations());
  state.counters["simulated s"] = simulated / runs;
  state.counters["x real time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainRoadTwoRacesOfEight)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every thread of the process: the devices, the back-end's pool and its I/O threads.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_MainRoadWallAgainstCpu(benchmark::State& state) {
  Aerorig::MainRoadOptions options;
  options.devices = static_cast<int>(state.range(0));
  double wall = 0.0, cpu = 0.0;
  bool played = true;
  for (auto _ : state) {
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const Aerorig::MainRoadResult result = Aerorig::RunMainRoad(options, nullptr);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    cpu += ProcessCpuSeconds() - cpuBefore;
    played = played && result.failure.empty();
  }
  if (!played) state.SkipWithError("the road did not reach its end");
  const double runs = static_cast<double>(state.iterations());
  state.counters["wall s"] = wall / runs;
  state.counters["CPU s"] = cpu / runs;
  state.counters["wall/CPU"] = cpu > 0.0 ? wall / cpu : 0.0;
}
BENCHMARK(BM_MainRoadWallAgainstCpu)->Arg(1)->Arg(3)->ArgName("devices")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
