// The offline race as `aerorig race --bots 7 --laps 18 --track circuit --seed 1` runs it:
// the game root, the track loading, seven bots and the player flown by the bot driver over
// eighteen laps to the end of the results, with the sound, pilots, trails and cameras the
// game makes, its narration printed (to nowhere). Goal: at least 500 simulated seconds per
// second of CPU, the whole race from the command counted.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "race/RaceCommand.hpp"

namespace {

void BM_OfflineRaceOfEight18Laps(benchmark::State& state) {
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  if (!nowhere) {
    state.SkipWithError("/dev/null cannot be opened");
    return;
  }
  Aerorig::RaceOptions options;
  options.track = "circuit";
  options.bots = 7;
  options.laps = 18;
  options.seed = 1;
  options.pictures = false;  // as the command runs it
  long frames = 0;
  options.afterFrame = [&] {
    ++frames;
    return true;
  };
  bool ended = true;
  for (auto _ : state) ended = Aerorig::RunOfflineRace(options, nowhere).ended && ended;
  std::fclose(nowhere);
  if (!ended) state.SkipWithError("a race did not reach the end of its results");
  // Frames of 1/60 s; the rate is per second of CPU, as the benchmark times by default.
  const double simulated = static_cast<double>(frames) / 60.0;
  const double runs = static_cast<double>(state.iterations());
  state.counters["simulated s"] = simulated / runs;
  state.counters["x real time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
// The process's CPU: whatever threads the game starts are counted too.
BENCHMARK(BM_OfflineRaceOfEight18Laps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace
