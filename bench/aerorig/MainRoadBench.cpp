// The game's main road, headless: one device boots through both splashes, goes from the hub
// through matchmaking and the lobby (the boss fills the field to eight racers with bots) into
// two races of the session, the second on a new track, and quits. Measured as simulated
// seconds per wall second, from the first boot to the quit.

#include <benchmark/benchmark.h>

#include "MainRoad.hpp"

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

}  // namespace
