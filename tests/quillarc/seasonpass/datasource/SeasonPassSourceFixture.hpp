/*
 * Lets a test drive the shared season pass data source by hand. A `PassShape` says what the pass
 * looks like, `Pass` turns it into config, progress and ownership records, and
 * `EventSystem::Fetched` hands the result to the registered listeners before it returns. Two
 * clocks, `passNow` for the pass and `device` for the data source, start at the same instant and
 * are moved together by `SetNow` and `Advance`. The data source is a single instance used by one
 * test after another, so the fixture attaches it on construction and detaches it on destruction.
 */
#pragma once
// The season pass data source against a season pass system that only sends events: a pass
// built from its records on a clock the test moves, the services' texts, dates in UTC.

#include <unicode/timezone.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizationTable.hpp"
#include "quillarc/economy/systems/EconomyFakes.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRailSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRewardsSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSlotRewardSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassXpSource.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/root/utils/ServicesTexts.hpp"

namespace SeasonPassSourceTests {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
namespace QFS = Quillarc::Framework::Systems;
using Quillarc::DataSources::SeasonPass::CompactViewType;
using Quillarc::DataSources::SeasonPass::SeasonPassDataSource;
using Status = SP::SeasonPassDataV2::Status;
using RailType = SP::SeasonPassRailV2::RailType;
using State = SeasonPassDataSource::PassCompletionState;

// Exactly 20454 times `kDay`, so adding whole days always lands on midnight UTC.
constexpr std::int64_t kStart = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kDay = 86'400;
// These ids key the rails, the claimed lists and the owned list alike, and must be the same in all
// three.
constexpr const char* kFree = "SeasonPass_Free";
constexpr const char* kPremium = "SeasonPass_Generic_Premium";

// Keeps a pass and a list of listeners, and does nothing of its own accord: events go out when a
// test calls `Fetched`. Listeners are held as plain pointers, so each must be removed before it is
// destroyed.
class EventSystem final : public SP::ISeasonPassSystemV2 {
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
  SP::SeasonPassStorage* Storage() const override { return storage; }
  void AddListener(SP::ISeasonPassSystemListener* listener) override { listeners.push_back(listener); }
  // Drops every entry for the listener, even if it was added more than once.
  void RemoveListener(SP::ISeasonPassSystemListener* listener) override { std::erase(listeners, listener); }

  // Stores the pass before telling anyone, so a listener that asks for `CurrentSeasonPass` during
  // the event gets the new one. The pass is replaced even when `success` is false.
  void Fetched(std::shared_ptr<const SP::SeasonPassDataV2> fetched, bool success = true) {
    pass = std::move(fetched);
    // Walks a copy, so a listener may add or remove listeners during the event without upsetting
    // the loop. One removed midway is still called this time.
    for (auto* listener : std::vector(listeners)) listener->OnGetCurrentSeasonPass(success, pass);
  }

  std::shared_ptr<const SP::SeasonPassDataV2> pass;
  std::vector<SP::ISeasonPassSystemListener*> listeners;
  // Not owned and null until a test sets it; what it points at has to outlive its use.
  SP::SeasonPassStorage* storage = nullptr;
};

// A signed-in player's device storage as the season pass system keeps it: what the screen
// saw last and the claims whose display did not finish.
struct PlayerStorage {
  // The memory storage, the provider and a signed-in player are all in place before the storage
  // initialises against the two registries.
  PlayerStorage() {
    provider->Add(memory);
    providers.RegisterProvider(provider);
    systems.RegisterSystem(auth);
    auth->SignInAs("player-1");
    storage.Initialise(providers, systems);
  }
  // Runs before any member is destroyed, so the registries still exist while the storage shuts
  // down.
  ~PlayerStorage() { storage.Shutdown(); }
  std::shared_ptr<EconomyTests::MemoryStorage> memory = std::make_shared<EconomyTests::MemoryStorage>();
  std::shared_ptr<QuillarcTests::FakeProvider> provider = std::make_shared<QuillarcTests::FakeProvider>("Fake");
  std::shared_ptr<EconomyTests::FakeAuthentication> auth = std::make_shared<EconomyTests::FakeAuthentication>();
  Quillarc::Framework::Services::ServiceProviderRegistry providers;
  QFS::SystemRegistry systems;
  // The same pass id that `Pass` gives its passes.
  SP::SeasonPassStorage storage{[] { return std::optional<std::string>("season_1"); }};
};

// The defaults give a live, ten-level pass with an empty premium rail that is not owned. Tests
// fill it with designated initialisers, which must follow the order of declaration, so moving a
// field breaks them. `level` and `xp` are set separately and have to agree; `XpOf` gives the
// matching amount.
struct PassShape {
  std::int32_t levels = 10;
  std::int32_t level = 0;
  std::int64_t xp = 0;
  std::int64_t start = kStart;
  std::int64_t end = kStart + 30 * kDay;
  // Levels that carry a reward, not a number of slots. The claimed lists below hold levels too.
  std::vector<std::int32_t> freeSlots{};
  std::vector<std::int32_t> premiumSlots{};
  bool premiumRail = true;
  bool premiumOwned = false;
  std::vector<std::int32_t> freeClaimed{};
  std::vector<std::int32_t> premiumClaimed{};
};

class SeasonPassSourceTest : public RootTests::RootTest {
 protected:
  SeasonPassSourceTest() {
    // ICU's default zone holds for the whole process; setting it makes date texts the same on any
    // machine.
    icu::TimeZone::setDefault(*icu::TimeZone::getGMT());
    Quillarc::ServicesTexts::EnsureLoaded();
    source = SeasonPassDataSource::Instance();
    // Set before `InitDataSource`, so the source has the test's time from the start.
    source->SetClock([this] { return device; });
    source->InitDataSource(system, nullptr);
  }
  ~SeasonPassSourceTest() override {
    source->Shutdown();
    // The clock captures this fixture, and the data source lives on after it, so it must not keep
    // the clock.
    source->SetClock({});
  }

  // Moves both clocks: the device's and the one the pass reads the back-end's time from.
  void Advance(std::chrono::milliseconds step) {
    device += step;
    // Whole seconds, rounded down. From a full second, a step of 1500 ms moves `passNow` by 1; the
    // half second stays in `device`, and another 500 ms brings `passNow` to 2.
    passNow = std::chrono::floor<std::chrono::seconds>(device.time_since_epoch()).count();
  }
  void SetNow(std::int64_t unixSeconds) {
    passNow = unixSeconds;
    device = std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds));
  }

  std::shared_ptr<SP::SeasonPassDataV2> Pass(const PassShape& shape) {
    auto config = std::make_shared<SP::SeasonPassConfig>();
    config->PassID = "season_1";
    config->StartDate = shape.start;
    config->EndDate = shape.end;
    config->TotalLevels = shape.levels;
    config->XPRequirements = {{1, 100}};
    // Adds a rail even when `slots` is empty; leaving out the premium rail altogether takes
    // `premiumRail = false`. Rewards are keyed by the level written as text.
    auto rail = [&](const char* id, const std::vector<std::int32_t>& slots) {
      SP::SeasonPassRailConfig railConfig;
      for (std::int32_t level : slots) {
        SP::SeasonPassRewardConfig reward;
        // Free level 2 gets 10 of "SeasonPass_Free_item_2". Each slot has an item of its own
        // unless a test replaces it.
        reward.Items = std::make_shared<std::vector<SP::RewardItem>>(
            std::vector<SP::RewardItem>{{std::string(id) + "_item_" + std::to_string(level), 10}});
        reward.ImageURL = "https://cdn.example/slot_" + std::to_string(level) + ".png";
        railConfig.Rewards.Set(std::to_string(level), reward);
      }
      config->Rails.Set(id, railConfig);
    };
    rail(kFree, shape.freeSlots);
    if (shape.premiumRail) rail(kPremium, shape.premiumSlots);
    auto progress = std::make_shared<SP::SeasonPassUserProgress>();
    progress->PassID = "season_1";
    progress->CurrentLevel = shape.level;
    progress->CurrentXP = shape.xp;
    progress->ClaimedRewards.Set(kFree, shape.freeClaimed);
    progress->ClaimedRewards.Set(kPremium, shape.premiumClaimed);
    // The free rail is always owned.
    std::vector<std::string> owned{kFree};
    if (shape.premiumOwned) owned.push_back(kPremium);
    return std::make_shared<SP::SeasonPassDataV2>(
        SP::SeasonPassData{config, progress, owned},
        [this] { return SP::SeasonPassDataV2::Time(std::chrono::seconds(passNow)); });
  }
  // The experience that reaches `level` with the table of 100 per level.
  static std::int64_t XpOf(std::int32_t level) { return 100LL * level; }

  SeasonPassDataSource::Rewards& Rewards() { return *source->GetRewardsSource(); }
  // Keeps one number per entry: a null entry or one without a reward becomes -1, so padding shows
  // up in comparisons.
  static std::vector<std::int32_t> Levels(const Tessarine::DataBinding::DataArray<SeasonPassDataSource::SlotReward>& entries) {
    std::vector<std::int32_t> levels;
    for (std::size_t i = 0; i < entries.size(); ++i)
      levels.push_back(entries[i] && entries[i]->HasReward.GetTypedValue() ? entries[i]->LevelId.GetTypedValue() : -1);
    return levels;
  }

  std::int64_t passNow = kStart + kDay;
  std::chrono::system_clock::time_point device{std::chrono::seconds(kStart + kDay)};
  std::shared_ptr<EventSystem> system = std::make_shared<EventSystem>();
  SeasonPassDataSource* source = nullptr;
};

}  // namespace SeasonPassSourceTests
