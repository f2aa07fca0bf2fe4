// The bot driver and a whole bot race, headless: one bot's frame of driving (follow its line,
// steer, boost) among 8 bots on a shipped track, and a 3-lap race of 8 bots from the start to
// the last finish. Goals: a bot frame under 10 us, and the race at least 200 times faster than
// real time. "allocs/op" counts every operator new inside the measured calls.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/simulation/RaceSimulation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"

namespace {

using Bench::g_allocations;

constexpr const char* kTrack = "circuit";
constexpr int kBots = 8;

// 8 bots on the track's own bot lines, started together.
struct BotRace {
  explicit BotRace(int laps) {
    Platform::Console::SetEcho(false);
    engine->Boot();
    Platform::Random::InitState(7);
    SKV::RaceSimulationSettings settings;
    settings.track = kTrack;
    settings.ships = kBots;
    settings.laps = laps;
    settings.scriptedDrivers = false;
    std::string error;
    race = SKV::RaceSimulation::Create(*engine, settings, &error);
    auto* races = SKV::GameManager::Get<SKV::Managers::RaceManager>();
    if (!race || !races || !races->Rules()) {
      std::fprintf(stderr, "bot race: %s\n", error.c_str());
      std::abort();
    }
    std::vector<Platform::Ref<SKV::LevelPath>> lines;
    if (Platform::GameObject* root = Platform::GameObject::Find(std::string("/") + kTrack))
      for (SKV::GameRules* own : root->GetComponentsInChildren<SKV::GameRules>())
        if (own != races->Rules()) lines.insert(lines.end(), own->aiPaths.begin(), own->aiPaths.end());
    if (lines.empty()) {
      std::fprintf(stderr, "bot race: %s has no bot lines\n", kTrack);
      std::abort();
    }
    races->Rules()->aiPaths = lines;
    for (std::size_t i = 0; i < race->Racers().size(); ++i) {
      SKV::ShipFollowPath* driver = race->Racers()[i].racer.Get()->followPath.Get();
      driver->avoidMask = 1 << SKV::TrackLayers::Walls;
      SKV::ShipFollowPath::EnableAI(driver, false, true);
      driver->ChoosePersonality(static_cast<int>(i % SKV::ShipFollowPath::kPersonalityCount));
      driver->SetPath(static_cast<int>(i % lines.size()));
      drivers.push_back(driver);
    }
  }
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::unique_ptr<SKV::RaceSimulation> race;
  std::vector<SKV::ShipFollowPath*> drivers;
};

// One bot's frame of driving; the race moves on between samples so every bot meets the
// track, the field and its boosts as they come.
void BM_BotDriverFrame(benchmark::State& state) {
  BotRace r(1000);
  r.race->Run(600);
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (SKV::ShipFollowPath* driver : r.drivers) driver->DriveUpdate();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    state.PauseTiming();
    r.race->Step();
    state.ResumeTiming();
  }
  state.counters["per bot-frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBots,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotDriverFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// A whole 3-lap race of 8 bots, start to the last finish, one device, headless.
void BM_ThreeLapBotRace(benchmark::State& state) {
  double raced = 0.0;
  int unfinished = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto r = std::make_unique<BotRace>(3);
    state.ResumeTiming();
    constexpr float kLimit = 600.0f;
    while (!r->race->AllFinished() && r->race->RaceTime() < kLimit) r->race->Step();
    raced += r->race->RaceTime();
    if (!r->race->AllFinished()) ++unfinished;
    state.PauseTiming();
    r.reset();
    state.ResumeTiming();
  }
  state.counters["race seconds"] = benchmark::Counter(raced, benchmark::Counter::kAvgIterations);
  // Race seconds per second of the run: how many times faster than real time.
  state.counters["x real time"] = benchmark::Counter(raced, benchmark::Counter::kIsRate);
  state.counters["unfinished"] = benchmark::Counter(unfinished, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThreeLapBotRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
