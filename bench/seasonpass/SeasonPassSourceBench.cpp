// The season pass data source refreshed for a 100-level pass with three rails: the system
// hands it the pass it already shows, as after every earn, claim and fetch, and the source
// recomputes the experience, every slot's claim and lock state and the reward summary.
// Goal: under 200 µs per refresh, with no allocation once warm.

#include <benchmark/benchmark.h>

#include <unicode/timezone.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "quillarc/root/utils/ServicesTexts.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRailSource.hpp"

namespace {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
namespace QFS = Quillarc::Framework::Systems;
using Quillarc::DataSources::SeasonPass::SeasonPassDataSource;

constexpr std::int64_t kStart = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kDay = 86'400;
constexpr std::int32_t kLevels = 100;

// A season pass system that only hands out its pass.
class PassHolder final : public SP::ISeasonPassSystemV2 {
 public:
  std::string Name() const override { return "SeasonPassV2"; }
  QFS::SystemType Type() const override { return QFS::SystemType::SeasonPass; }
  QFS::SystemStatus Status() const override { return QFS::SystemStatus::Available; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&, QFS::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  std::shared_ptr<const SP::SeasonPassDataV2> CurrentSeasonPass() const override { return pass; }
  void AddListener(SP::ISeasonPassSystemListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(SP::ISeasonPassSystemListener* listener) override { std::erase(listeners, listener); }

  std::shared_ptr<const SP::SeasonPassDataV2> pass;
  std::vector<SP::ISeasonPassSystemListener*> listeners;
};

// The free rail and the premium rail with a reward at every level, and an event rail with one
// at every fifth; the player halfway, a few rewards claimed, the premium rail owned.
std::shared_ptr<SP::SeasonPassDataV2> HundredLevelPass() {
  auto config = std::make_shared<SP::SeasonPassConfig>();
  config->PassID = "season_bench";
  config->StartDate = kStart;
  config->EndDate = kStart + 60 * kDay;
  config->TotalLevels = kLevels;
  config->XPRequirements = {{1, 100}, {40, 150}, {80, 200}};
  auto rail = [&](const std::string& id, int every) {
    SP::SeasonPassRailConfig railConfig;
    for (std::int32_t level = 1; level <= kLevels; level += every) {
      SP::SeasonPassRewardConfig reward;
      reward.Items = std::make_shared<std::vector<SP::RewardItem>>(
          std::vector<SP::RewardItem>{{id + "_item_" + std::to_string(level), 10 + level}});
      reward.ImageURL = "https://cdn.example/" + id + "/" + std::to_string(level) + ".png";
      railConfig.Rewards.Set(std::to_string(level), reward);
    }
    config->Rails.Set(id, railConfig);
  };
  rail("SeasonPass_Free", 1);
  rail("SeasonPass_Generic_Premium", 1);
  rail("SeasonPass_Event", 5);
  auto progress = std::make_shared<SP::SeasonPassUserProgress>();
  progress->PassID = "season_bench";
  progress->CurrentLevel = 50;
  progress->CurrentXP = 100LL * 39 + 150LL * 11 + 60;
  progress->ClaimedRewards.Set("SeasonPass_Free", std::vector<std::int32_t>{1, 2, 3, 4, 5, 10, 20});
  progress->ClaimedRewards.Set("SeasonPass_Generic_Premium", std::vector<std::int32_t>{1, 2});
  const std::vector<std::string> owned{"SeasonPass_Free", "SeasonPass_Generic_Premium", "SeasonPass_Event"};
  return std::make_shared<SP::SeasonPassDataV2>(SP::SeasonPassData{config, progress, owned}, [] {
    return SP::SeasonPassDataV2::Time(std::chrono::seconds(kStart + 10 * kDay));
  });
}

void BM_SeasonPassSourceRefreshedForAHundredLevelsAndThreeRails(benchmark::State& state) {
  Platform::Console::SetEcho(false);
  icu::TimeZone::setDefault(*icu::TimeZone::getGMT());
  auto engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  Quillarc::ServicesTexts::EnsureLoaded();
  auto system = std::make_shared<PassHolder>();
  SeasonPassDataSource* source = SeasonPassDataSource::Instance();
  source->SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(kStart + 10 * kDay)); });
  source->InitDataSource(system, nullptr);
  system->pass = HundredLevelPass();
  source->OnGetCurrentSeasonPass(true, system->pass);
  // Warm: the first refreshes size whatever the source keeps between them.
  for (int i = 0; i < 3; ++i) source->OnGetCurrentSeasonPass(true, system->pass);

  Bench::Allocations allocations;
  for (auto _ : state) allocations([&] { source->OnGetCurrentSeasonPass(true, system->pass); });
  allocations.Report(state);
  const auto* free = source->GetRailSource(SP::SeasonPassRailV2::RailType::Free);
  state.counters["free slots"] = free ? static_cast<double>(free->SlotRewards.GetTypedValue().size()) : 0.0;
  source->Shutdown();
  source->SetClock({});
}
BENCHMARK(BM_SeasonPassSourceRefreshedForAHundredLevelsAndThreeRails)->Unit(benchmark::kMicrosecond);

}  // namespace
