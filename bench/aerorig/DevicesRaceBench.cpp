// A whole networked race, headless: three devices in one process find each other through the
// lobby, the boss fills the field to eight racers with bots, and all race three laps to the
// results. Goal: at least 200 times faster than real time, counting the simulated time from
// the first boot to the last results (matchmaking and the lobby wait included).

#include <benchmark/benchmark.h>

#include "road/DevicesRace.hpp"

namespace {

void BM_ThreeDeviceRace(benchmark::State& state) {
  Aerorig::DevicesRaceOptions options;
  options.devices = 3;
  options.bots = 5;
  options.laps = 3;
  options.track = "circuit";
  double simulated = 0.0;
  bool raced = true;
  for (auto _ : state) {
    Aerorig::DevicesRaceResult result = Aerorig::RunDevicesRace(options, nullptr);
    simulated += result.simulatedSeconds;
    raced = raced && result.raced;
  }
  if (!raced) state.SkipWithError("a race did not reach its results");
  const double runs = static_cast<double>(state.iterations());
  state.counters["simulated s"] = simulated / runs;
  state.counters["x real time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreeDeviceRace)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
