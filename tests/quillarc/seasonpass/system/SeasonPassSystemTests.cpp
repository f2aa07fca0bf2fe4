// The season pass system over scripted services: what it tells its listeners, in which
// order, and what it refuses; and its device storage.

#include <gtest/gtest.h>

#include "game/core/FakeServices.hpp"
#include "quillarc/economy/systems/EconomyFakes.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/seasonpass/SeasonPassFakes.hpp"
#include "quillarc/seasonpass/system/SeasonPassSystemV2.hpp"

namespace QuillarcTests {

namespace {

namespace QF = Quillarc::Framework;
namespace SP = Quillarc::Framework::Systems::SeasonPass;
namespace FSP = Quillarc::Framework::Services::SeasonPass;
namespace Tiers = Quillarc::Framework::Systems::Tiers;
using Key = SP::SeasonPassStorage::StorageKey;
using SeasonPassTests::ListeningEconomy;
using SeasonPassTests::SeasonPassEvents;

// The one clock of these tests: the system reads it through the function given to its constructor,
// Reply sends it as the server's time and places the season around it, and it shows up inside the
// request ids, as in earnXp_1800000000_1.
constexpr std::int64_t kNow = 1'800'000'000;

// Fixes the error type so that the fake below has to name just the operation's interface.
template <typename Base>
using Scripted = ScriptedOperation<Base, FSP::SeasonPassError>;

// Hands out operations that stay open until a test answers them. They are kept in call order, so
// gets[1] is the second fetch; a test counts calls by the size of these lists and picks the
// operation to answer by its index.
class FakeSeasonPassService final : public FakeServiceBase, public FSP::ISeasonPassServiceV2 {
 public:
  std::string Name() const override { return "FakeSeasonPass"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::SeasonPass; }
  std::shared_ptr<FSP::GetSeasonPassOperationCancellable> GetSeasonPassAsync(const std::optional<std::string>&) override {
    return Run(gets);
  }
  // The request is noted before the operation is made, so claimRequests[i] belongs to claims[i].
  // EarnXpFromGameEventAsync keeps the same pairing for earnRequests and earns.
  std::shared_ptr<FSP::SeasonPassClaimRewardsOperationCancellable> ClaimRewardsAsync(
      const std::string&, const std::string& requestId, const std::vector<SP::RewardClaimSpec>& specs) override {
    claimRequests.push_back({requestId, specs});
    return Run(claims);
  }
  std::shared_ptr<FSP::SeasonPassEarnXpOperationCancellable> EarnXpFromGameEventAsync(const std::string& requestId,
                                                                                     const std::string&) override {
    earnRequests.push_back(requestId);
    return Run(earns);
  }
  // No test here starts a debug operation, so a null one is enough.
  std::shared_ptr<FSP::SeasonPassDebugResetOperationCancellable> DebugResetAsync(const std::string&, bool) override {
    return nullptr;
  }
  std::shared_ptr<FSP::SeasonPassDebugEarnXpOperationCancellable> DebugEarnXPAsync(std::int32_t, bool) override {
    return nullptr;
  }

  // The log and the caller share one operation: completing the logged entry later completes the
  // very object the system is waiting on. It is started before it is handed out, so a test may
  // answer it at once.
  template <typename Base>
  static std::shared_ptr<Base> Run(std::vector<std::shared_ptr<Scripted<Base>>>& log) {
    auto operation = std::make_shared<Scripted<Base>>(FSP::SeasonPassError::Cancelled);
    operation->Start();
    log.push_back(operation);
    return operation;
  }
  // at() throws when the system has not made the call the test wants to answer, so a missing
  // request fails the test instead of reading past the end. The tests call Land afterwards to let
  // the answer reach the system.
  template <typename Base, typename Value>
  static void Answer(std::vector<std::shared_ptr<Scripted<Base>>>& log, std::size_t i, Value value) {
    log.at(i)->Complete(std::make_shared<const typename Base::ResultType>(std::move(value)));
  }
  // Goes through answered operations as well as open ones, so Cancel is also called on those that
  // have already completed.
  void CancelAll() {
    for (auto& o : gets) o->Cancel();
    for (auto& o : claims) o->Cancel();
    for (auto& o : earns) o->Cancel();
  }

  std::vector<std::shared_ptr<Scripted<FSP::GetSeasonPassOperationCancellable>>> gets;
  std::vector<std::shared_ptr<Scripted<FSP::SeasonPassClaimRewardsOperationCancellable>>> claims;
  std::vector<std::shared_ptr<Scripted<FSP::SeasonPassEarnXpOperationCancellable>>> earns;
  std::vector<std::pair<std::string, std::vector<SP::RewardClaimSpec>>> claimRequests;
  std::vector<std::string> earnRequests;
};

// Is there so that the system registry holds a tier system. It knows no tier and accepts no
// request; a change of tier is played by calling OnTierChanged on the season pass system directly.
class FakeTiers final : public GameCoreTests::FakeListenedSystem<Tiers::ITierSystem, Tiers::ITierSystemListener> {
 public:
  FakeTiers() : FakeListenedSystem("TierSystem", QF::Systems::SystemType::Tier) {}
  std::shared_ptr<const QF::Services::Tiers::TierInfo> GetLocalUserCachedTierInfo() const override { return nullptr; }
  bool AddEnrichment(Tiers::TierEnrichmentType, std::any) override { return false; }
  bool GetTierInfo(std::optional<std::string>, std::any) override { return false; }
  bool ClaimEnrichmentReward(Tiers::TierEnrichmentType, std::any) override { return false; }
};

// Puts the memory storage into the provider registry under a provider of its own, apart from the
// one that carries the season pass and economy services.
class StorageProvider final : public QF::Services::ServiceProviderBase {
 public:
  explicit StorageProvider(std::shared_ptr<EconomyTests::MemoryStorage> storage) { RegisterService(std::move(storage)); }
  std::string Name() const override { return "TessarineServiceProvider"; }
};

// Builds the answer to a fetch. Both rails get slots 1 to 3 whatever is passed; rails just names
// the owned ones. By default the season runs from ten seconds before kNow to ten seconds after it,
// so it is under way; a start and end of 0 give a pass without dates.
std::shared_ptr<const SP::GetSeasonPassResponse> Reply(std::string passId, std::int64_t xp, std::int32_t level,
                                                       std::vector<std::string> rails = {"Free"},
                                                       std::int64_t start = kNow - 10, std::int64_t end = kNow + 10) {
  auto config = std::make_shared<SP::SeasonPassConfig>();
  config->PassID = passId;
  config->StartDate = start;
  config->EndDate = end;
  config->TotalLevels = 10;
  config->XPRequirements = {{1, 100}};
  for (const char* rail : {"Free", "Premium"}) {
    SP::SeasonPassRailConfig railConfig;
    for (const char* slot : {"1", "2", "3"}) railConfig.Rewards.Set(slot, SP::SeasonPassRewardConfig{});
    config->Rails.Set(rail, railConfig);
  }
  auto progress = std::make_shared<SP::SeasonPassUserProgress>();
  progress->PassID = passId;
  progress->CurrentXP = xp;
  progress->CurrentLevel = level;
  auto reply = std::make_shared<SP::GetSeasonPassResponse>();
  reply->Passes.push_back({config, progress, std::move(rails)});
  reply->CurrentTime = kNow;
  return reply;
}

// Holds the real season pass system between fake services and fake neighbour systems. Tests drive
// it by calls, answer its operations through the fakes, let the queue run with Land, and then read
// what the listener events recorded.
class SeasonPassSystemTest : public QF::Testing::MainThreadTest {
 protected:
  // The services and the neighbour systems are registered before Initialise, which is handed both
  // registries. The listener joins afterwards, so events holds nothing from the start-up.
  SeasonPassSystemTest() {
    provider->Add(service);
    provider->Add(economyService);
    economyService->available = true;
    providers.RegisterProvider(std::make_shared<StorageProvider>(storage));
    providers.RegisterProvider(provider);
    systems.RegisterSystem(auth);
    systems.RegisterSystem(tiers);
    systems.RegisterSystem(economy);
    EXPECT_TRUE(seasonPass->Initialise(providers, systems));
    seasonPass->AddListener(&events);
  }
  // The order matters. The listener goes first, so that neither the shutdown nor the cancelled
  // operations are recorded. The operations still open are then ended, and the last Land runs what
  // they posted while the fixture's members still exist.
  ~SeasonPassSystemTest() override {
    seasonPass->RemoveListener(&events);
    seasonPass->Shutdown();
    service->CancelAll();
    economyService->purchases.CancelAll();
    Land();
  }
  // Drains several times because work run in one round may post more work for the next, as when an
  // answer leads to an event and then to another fetch.
  void Land() {
    for (int i = 0; i < 6; ++i) Queue().Drain();
  }
  // Signed in, available, the first fetch answered with this reply.
  void Fetched(std::shared_ptr<const SP::GetSeasonPassResponse> reply) {
    auth->SignIn("account-1");
    seasonPass->Update();
    Land();
    // Signing in and the first Update together must start exactly one fetch. On a failure
    // ASSERT_EQ leaves just this helper, and the calling test goes on without its pass.
    ASSERT_EQ(service->gets.size(), 1u);
    FakeSeasonPassService::Answer(service->gets, 0, std::move(reply));
    Land();
  }
  // A negative total stands for an answer without progress, while a total of 0 still carries one.
  // The progress is written for pass S1, so this helper fits tests that fetched S1.
  std::shared_ptr<const SP::EarnXpFromGameEventResponse> Earned(std::int64_t xp, std::int32_t from, std::int32_t to,
                                                                std::int64_t total) {
    auto reply = std::make_shared<SP::EarnXpFromGameEventResponse>();
    reply->Success = true;
    reply->XpEarned = xp;
    reply->PreviousLevel = from;
    reply->CurrentLevel = to;
    if (total >= 0) {
      auto progress = std::make_shared<SP::SeasonPassUserProgress>();
      progress->PassID = "S1";
      progress->CurrentXP = total;
      progress->CurrentLevel = to;
      reply->UserProgress = progress;
    }
    return reply;
  }

  std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>("HeroicLabsServiceProvider");
  std::shared_ptr<FakeSeasonPassService> service = std::make_shared<FakeSeasonPassService>();
  std::shared_ptr<EconomyTests::FakeEconomyService> economyService = std::make_shared<EconomyTests::FakeEconomyService>();
  std::shared_ptr<EconomyTests::MemoryStorage> storage = std::make_shared<EconomyTests::MemoryStorage>();
  std::shared_ptr<GameCoreTests::FakeAuthenticationSystem> auth = std::make_shared<GameCoreTests::FakeAuthenticationSystem>();
  std::shared_ptr<FakeTiers> tiers = std::make_shared<FakeTiers>();
  std::shared_ptr<ListeningEconomy> economy = std::make_shared<ListeningEconomy>();
  // The clock is passed in as a function, which keeps the ids and season dates the same on each
  // run.
  std::shared_ptr<SP::SeasonPassSystemV2> seasonPass = std::make_shared<SP::SeasonPassSystemV2>(
      [] { return SP::SeasonPassDataV2::Time(std::chrono::seconds(kNow)); });
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  SeasonPassEvents events;
};

}  // namespace

// The numbers pass the 32-bit range on purpose: 350 held before plus 5000000000 earned gives
// 5000000350, while an unsigned 32-bit number ends at 4294967295.
TEST_F(SeasonPassSystemTest, AnEarnTellsTheLevelThenTheExperienceThenFetchesAgain) {
  Fetched(Reply("S1", 350, 3));
  ASSERT_TRUE(seasonPass->EarnXpFromGameEvent("race_complete_1st"));
  EXPECT_FALSE(seasonPass->EarnXpFromGameEvent("race_complete_2nd")) << "one earn at a time";
  EXPECT_FALSE(seasonPass->EarnXpFromGameEvent("")) << "(refused while busy first)";
  // One request for three calls: the two refused ones did not reach the service. The id is made of
  // a prefix, the clock's seconds and a running number.
  EXPECT_EQ(service->earnRequests, (std::vector<std::string>{"earnXp_1800000000_1"}));
  FakeSeasonPassService::Answer(service->earns, 0, Earned(5'000'000'000, 3, 6, 5'000'000'350));
  Land();
  // The first two entries come from the fetch in the set-up. The fetch that follows the earn is
  // still unanswered here, so it adds no event.
  EXPECT_EQ(events.order, (std::vector<std::string>{"status", "fetched", "level", "earned"}));
  ASSERT_EQ(events.levels.size(), 1u);
  EXPECT_EQ(events.levels[0].PreviousLevel, 3);
  EXPECT_EQ(events.levels[0].CurrentLevel, 6);
  ASSERT_TRUE(events.earned[0].response);
  EXPECT_EQ(events.earned[0].amount, 5'000'000'000) << "experience keeps 64 bits";
  // The scripted answer has no such field filled in; the 350 is taken from the pass as it stood
  // before the earn.
  EXPECT_EQ(events.earned[0].response->PreviousXp, 350);
  EXPECT_EQ(events.earned[0].response->CurrentXp, 5'000'000'350);
  EXPECT_EQ(seasonPass->CurrentSeasonPass()->CurrentLevel(), 6);
  EXPECT_EQ(service->gets.size(), 2u) << "a successful earn fetches the pass again";
}

// Without progress in the answer the total is worked out from the pass in hand: 80 held plus 150
// earned is 230.
TEST_F(SeasonPassSystemTest, AnEarnAnswerWithoutProgressIsStillTheEarnItReports) {
  Fetched(Reply("S1", 80, 0));
  ASSERT_TRUE(seasonPass->EarnXpFromGameEvent("race_complete_1st"));
  FakeSeasonPassService::Answer(service->earns, 0, Earned(150, 0, 2, -1));
  Land();
  ASSERT_EQ(events.earned.size(), 1u);
  EXPECT_TRUE(events.earned[0].success);
  EXPECT_EQ(events.earned[0].response->PreviousXp, 80);
  EXPECT_EQ(events.earned[0].response->CurrentXp, 230);
  // The level went from 0 to 2, which counts as an unlock although the answer brought no progress.
  EXPECT_TRUE(events.earned[0].response->LevelUnlocked());
  EXPECT_EQ(service->gets.size(), 2u) << "the refresh brings the progress";

  // A refusal by the back-end is a failure, with no refresh.
  ASSERT_TRUE(seasonPass->EarnXpFromGameEvent("dnf"));
  // The operation itself completes normally. It is the response, left without its success set,
  // that turns the earn into a failure.
  auto refused = std::make_shared<SP::EarnXpFromGameEventResponse>();
  FakeSeasonPassService::Answer(service->earns, 1, std::shared_ptr<const SP::EarnXpFromGameEventResponse>(refused));
  Land();
  ASSERT_EQ(events.earned.size(), 2u);
  EXPECT_FALSE(events.earned[1].success);
  EXPECT_FALSE(events.earned[1].response);
  // Still the two from before: the first fetch and the refresh after the successful earn.
  EXPECT_EQ(service->gets.size(), 2u);
}

TEST_F(SeasonPassSystemTest, FetchesTellOwnershipStatusAndRefuseARefreshFromTheirOwnEvent) {
  // A listener asking for a refresh while the fetch reports is refused as busy.
  struct Eager final : SP::ISeasonPassSystemListener {
    SP::SeasonPassSystemV2* system;
    std::vector<bool> accepted;
    // Asks from inside the event and notes the result. The fetch still counts as running while it
    // reports; if the request were accepted here, a listener like this one could keep the system
    // fetching without end.
    void OnGetCurrentSeasonPass(bool, const std::shared_ptr<const SP::SeasonPassDataV2>&) override {
      accepted.push_back(system->RefreshCurrentSeasonPassAsync());
    }
  } eager;
  eager.system = seasonPass.get();
  seasonPass->AddListener(&eager);
  Fetched(Reply("S1", 0, 0, {"Free"}, 0, 0));
  EXPECT_EQ(eager.accepted, (std::vector<bool>{false}));
  // The system holds a plain pointer to this local object, so it has to be taken off the list
  // before the test ends. It would also ask again at the next fetch.
  seasonPass->RemoveListener(&eager);
  // Dates of 0: one status everywhere.
  EXPECT_EQ(seasonPass->CurrentSeasonPass()->CurrentStatus(), SP::SeasonPassDataV2::Status::ComingSoon);
  EXPECT_EQ(events.statuses, (std::vector<SP::SeasonPassDataV2::Status>{SP::SeasonPassDataV2::Status::ComingSoon}));

  // The same pass with the premium rail now owned: that rail, before the fetch's event.
  const auto model = seasonPass->CurrentSeasonPass();
  ASSERT_TRUE(seasonPass->RefreshCurrentSeasonPassAsync());
  // Cleared between the request and its answer, so that order holds just what the answer causes.
  events.order.clear();
  FakeSeasonPassService::Answer(service->gets, 1, Reply("S1", 100, 1, {"Free", "Premium"}));
  Land();
  // Free was owned before and is not told again.
  EXPECT_EQ(events.ownership, (std::vector<std::string>{"Premium"}));
  // Ownership is recorded in a list of its own and does not appear in order. No second status is
  // told either.
  EXPECT_EQ(events.order, (std::vector<std::string>{"fetched"}));
  EXPECT_EQ(seasonPass->CurrentSeasonPass(), model) << "updated in place";
  // This reply came with the default dates, which lie around kNow, yet the status does not move:
  // for the same pass id the model keeps the configuration it was first given.
  EXPECT_EQ(events.statuses.back(), SP::SeasonPassDataV2::Status::ComingSoon) << "the configuration stays";

  // Another pass replaces the model; signing out drops it without an event.
  ASSERT_TRUE(seasonPass->RefreshCurrentSeasonPassAsync());
  FakeSeasonPassService::Answer(service->gets, 2, Reply("S2", 0, 0));
  Land();
  // model still holds the old object, so a new one cannot turn up at the same address by chance.
  EXPECT_NE(seasonPass->CurrentSeasonPass(), model);
  const std::size_t fetched = events.fetched.size();
  auth->SignOut();
  // Checked without Land: the pass is gone as soon as SignOut returns.
  EXPECT_EQ(seasonPass->CurrentSeasonPass(), nullptr);
  EXPECT_EQ(events.fetched.size(), fetched);
}

TEST_F(SeasonPassSystemTest, WhatElseFetchesThePassAgain) {
  Fetched(Reply("S1", 0, 0));
  auto premiumAck = std::make_shared<QF::Systems::Economy::EconomyPurchaseAck>();
  auto rewards = std::make_shared<QF::Systems::Inventory::InventoryRewards>(0);
  // This reward is what marks a purchase as one of a premium rail. The same acknowledgement with a
  // failed purchase fetches nothing, and neither does a successful one without the reward.
  rewards->Items.Set("SeasonPass_Generic_Premium", "1");
  premiumAck->Reward = rewards;
  auto otherAck = std::make_shared<QF::Systems::Economy::EconomyPurchaseAck>();
  struct Case {
    std::function<void()> happen;
    bool fetches;
  };
  const Case cases[] = {
      {[&] { economy->Purchased(true, "Pass", premiumAck); }, true},
      {[&] { economy->Purchased(true, "Trail", otherAck); }, false},
      {[&] { economy->Purchased(false, "Pass", premiumAck); }, false},
      {[&] {
         // The tier's name changes from Silver to Silver2 but its type stays the same, so there is
         // nothing to fetch.
         seasonPass->OnTierChanged("Silver", QF::Services::Tiers::TierType::Silver, "Silver2",
                                   QF::Services::Tiers::TierType::Silver);
       },
       false},
      {[&] {
         seasonPass->OnTierChanged("Base", QF::Services::Tiers::TierType::Base, "Gold", QF::Services::Tiers::TierType::Gold);
       },
       true},
  };
  for (const Case& c : cases) {
    const std::size_t before = service->gets.size();
    c.happen();
    // Counted before any Land, so the fetch must start within the call itself.
    EXPECT_EQ(service->gets.size() - before, c.fetches ? 1u : 0u);
    // An unanswered fetch would keep the system busy and the next case would be refused for the
    // wrong reason.
    if (service->gets.size() > before) {
      FakeSeasonPassService::Answer(service->gets, service->gets.size() - 1, Reply("S1", 0, 0));
      Land();
    }
  }
}

TEST_F(SeasonPassSystemTest, ClaimsAreOneAtATimeAndTheSkipListTakesOneEntryPerAsk) {
  Fetched(Reply("S1", 300, 3, {"Free", "Premium"}));
  SP::ClaimRewardsPayload payload("S1");
  payload.ClaimRewards.Set("Empty", {});
  payload.AddReward("Free", 2);
  payload.AddReward("Free", 3);
  ASSERT_TRUE(seasonPass->ClaimRewardsAsync(payload));
  ASSERT_EQ(service->claimRequests.size(), 1u);
  // Two rails were set but one is sent: levels 2 and 3 of Free travel together in a single entry.
  ASSERT_EQ(service->claimRequests[0].second.size(), 1u) << "the empty rail is not sent";
  EXPECT_EQ(service->claimRequests[0].first, "claim_1800000000_1");

  // A second claim while one runs: its failure is told before the call returns.
  SP::ClaimRewardsPayload second("S1");
  second.AddReward("Premium", 1);
  EXPECT_FALSE(seasonPass->ClaimRewardsAsync(second));
  ASSERT_EQ(events.claimed.size(), 1u);
  EXPECT_FALSE(events.claimed[0].success);

  auto reply = std::make_shared<SP::ClaimRewardsResponse>();
  reply->Success = true;
  reply->GrantedRewards = std::make_shared<const QF::Systems::Rewards::ClaimedRewardResponse>();
  FakeSeasonPassService::Answer(service->claims, 0, std::shared_ptr<const SP::ClaimRewardsResponse>(reply));
  Land();
  ASSERT_EQ(events.claimed.size(), 2u);
  EXPECT_TRUE(events.claimed[1].success);
  const auto free = seasonPass->CurrentSeasonPass()->GetRail("Free");
  EXPECT_TRUE(free->GetSlot(2)->IsClaimed && !free->GetSlot(2)->CanClaim) << "marked without progress in the answer";
  // A successful claim puts its slots, here Free 2 and 3, on the stored list of interrupted
  // claims, where they stay until their display has been seen.
  ASSERT_TRUE(seasonPass->Storage()->CancelledClaimRewards());
  EXPECT_EQ(seasonPass->Storage()->CancelledClaimRewards()->size(), 2u);

  seasonPass->SkipRewardDisplayForReward({"Premium", 1});
  seasonPass->SkipRewardDisplayForReward({"Premium", 2});
  SP::ClaimRewardsPayload both("S1");
  both.AddReward("Premium", 1);
  both.AddReward("Premium", 2);
  // Each ask that says yes uses up one of the two entries, so two asks succeed and the third finds
  // the list empty, although the payload names both slots.
  EXPECT_TRUE(both.ShouldSkipRewardDisplay(*seasonPass));
  EXPECT_TRUE(both.ShouldSkipRewardDisplay(*seasonPass));
  EXPECT_FALSE(both.ShouldSkipRewardDisplay(*seasonPass));
}

TEST_F(SeasonPassSystemTest, RailPurchasesAreOneAtATime) {
  Fetched(Reply("S1", 0, 0));
  seasonPass->PurchaseRailAsync("Premium");
  EXPECT_TRUE(seasonPass->IsPurchasingRail());
  seasonPass->PurchaseRailAsync("Premium");
  // The second request did not reach the store; its failure is already told when the call returns,
  // with no Land in between.
  EXPECT_EQ(economyService->purchased.size(), 1u);
  ASSERT_EQ(events.purchased.size(), 1u);
  EXPECT_FALSE(events.purchased[0].first);
  // The store refuses: the button may be pressed again.
  economyService->purchases.Fail(0);
  Land();
  ASSERT_EQ(events.purchased.size(), 2u);
  EXPECT_FALSE(events.purchased[1].first);
  EXPECT_FALSE(seasonPass->IsPurchasingRail());
}

// The nominal wait grows by 2.5 each time: 1000, 2500, 6250 and 15625 milliseconds. Five attempts
// have four waits between them, and these are the four checked.
TEST_F(SeasonPassSystemTest, TheFirstPassRetryWaitsOneSecondThenTwoAndAHalfTimesLonger) {
  const QF::Retry::RetryPolicy& policy = seasonPass->SoftlaunchRetryPolicy();
  EXPECT_EQ(policy.MaxAttempts(), 5);
  // An exact comparison, since the first wait carries no jitter. The later ones are checked
  // against a range.
  EXPECT_EQ(QF::Retry::RetryRunner::ComputeDelay(policy, 1), std::chrono::milliseconds(1000));
  const double nominal[] = {2500, 6250, 15625};
  for (int attempt = 2; attempt <= 4; ++attempt) {
    const double waited = std::chrono::duration<double, std::milli>(QF::Retry::RetryRunner::ComputeDelay(policy, attempt)).count();
    const double expected = nominal[attempt - 2];
    // The extra millisecond on both sides leaves room for rounding to whole milliseconds.
    EXPECT_GE(waited, expected * (1 - policy.JitterRatio()) - 1) << attempt;
    EXPECT_LE(waited, expected * (1 + policy.JitterRatio()) + 1) << attempt;
  }
}

// --- the device storage -------------------------------------------------------------------------

TEST_F(SeasonPassSystemTest, StoredValuesFollowTheAccountAndThePass) {
  SP::SeasonPassStorage* stored = seasonPass->Storage();
  ASSERT_NE(stored, nullptr);
  // Nobody signed in: the value changes here but nothing is written.
  stored->SetHasViewedSeasonPass(true);
  EXPECT_TRUE(storage->values.empty());

  Fetched(Reply("S1", 0, 0));
  // The true set before signing in belonged to no account and is dropped here instead of being
  // carried over.
  EXPECT_EQ(stored->HasViewedSeasonPass(), std::nullopt) << "reloaded for the account";
  stored->SetHasViewedSeasonPass(true);
  // 0 is a real value and has to stay apart from one that was never stored, which reads as
  // nullopt.
  stored->SetLastSeenXp(0);
  EXPECT_EQ(stored->LastSeenXp(), 0);
  stored->SetCancelledClaimRewards(std::vector<SP::SeasonPassSlotRewardV2::SlotRewardId>{{"SeasonPass_Free", 2}});
  // The key is the value's name, then the length of the account id, the account id and the pass
  // id: account-1 has 9 characters. A slot is written as its rail, an underscore and its level.
  EXPECT_EQ(storage->Text("SeasonPass_CancelledClaimRewards/9:account-1-S1"), R"(["SeasonPass_Free_2"])");

  // A new season: the per-pass values start empty, the per-account ones stay.
  ASSERT_TRUE(seasonPass->RefreshCurrentSeasonPassAsync());
  FakeSeasonPassService::Answer(service->gets, 1, Reply("S2", 0, 0));
  Land();
  EXPECT_EQ(stored->HasViewedSeasonPass(), true);
  EXPECT_EQ(stored->LastSeenXp(), std::nullopt);
  EXPECT_EQ(stored->CancelledClaimRewards(), std::nullopt);

  // A value kept for the account uses the bare account id, with neither the length nor the pass,
  // which is why it outlives the season.
  EXPECT_EQ(stored->GetStorageId(Key::SeasonPass_HasViewedSeasonPass), "account-1");
}

// Joined with a dash, account a-b with pass c and account a with pass b-c would both give a-b-c.
// The length in front separates them: 3:a-b-c and 1:a-b-c.
TEST_F(SeasonPassSystemTest, AccountAndPassIdsWithDashesKeepTheirRecordsApart) {
  const auto idFor = [&](const std::string& account, const std::string& pass) {
    // Signing in fetches the pass.
    auth->SwitchTo(account);
    Land();
    // The newest fetch is the one the switch of account started; the earlier ones belong to the
    // accounts before it.
    FakeSeasonPassService::Answer(service->gets, service->gets.size() - 1, Reply(pass, 0, 0));
    Land();
    return seasonPass->Storage()->GetStorageId(Key::SeasonPass_LastSeenXp);
  };
  Fetched(Reply("S1", 0, 0));
  const auto first = idFor("a-b", "c");
  seasonPass->Storage()->SetLastSeenXp(40);
  const auto second = idFor("a", "b-c");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(seasonPass->Storage()->LastSeenXp(), std::nullopt) << "the other account's value is not read";
}

TEST_F(SeasonPassSystemTest, StoredListsAndFlagsReadBackAsWritten) {
  Fetched(Reply("S1", 0, 0));
  SP::SeasonPassStorage* stored = seasonPass->Storage();
  const std::string list = "SeasonPass_CancelledClaimRewards/9:account-1-S1";
  // Writes behind the storage object's back, so RefreshValues must follow or it would go on
  // showing the value it loaded earlier.
  const auto put = [&](const std::string& key, const std::string& text) {
    storage->values[key].assign(text.begin(), text.end());
    stored->RefreshValues();
  };
  struct Case {
    const char* text;
    std::optional<std::vector<std::string>> ids;
  };
  // An empty list reads as no value. In the mixed list an entry without a level, one whose level
  // is no number and one that is no string are passed over, and the rest is kept. The level
  // follows the last underscore, so Generic_Premium_3 is level 3 of Generic_Premium. A list with
  // nothing usable reads as no value.
  const Case cases[] = {
      {"[]", std::nullopt},
      {R"(["Free_1","Free","Premium_x","Generic_Premium_3",4])",
       std::vector<std::string>{"Free_1", "Generic_Premium_3"}},
      {R"(["Free"])", std::nullopt},
  };
  for (const Case& c : cases) {
    put(list, c.text);
    const auto& read = stored->CancelledClaimRewards();
    ASSERT_EQ(read.has_value(), c.ids.has_value()) << c.text;
    if (!read) continue;
    std::vector<std::string> texts;
    for (const auto& id : *read) texts.push_back(id.ToString());
    EXPECT_EQ(texts, *c.ids);
  }

  // Text that is no list is reported and left on the device as it was.
  put(list, "{not json");
  EXPECT_EQ(stored->CancelledClaimRewards(), std::nullopt);
  EXPECT_EQ(storage->Text(list), "{not json");

  // A stored 2 is no true; a removal that matches nothing writes nothing.
  const std::uint8_t two[] = {2, 0, 0, 0};
  storage->values["SeasonPass_HasViewedSeasonPass/account-1"].assign(std::begin(two), std::end(two));
  stored->RefreshValues();
  // False and not nullopt: the record exists, it just does not say true.
  EXPECT_EQ(stored->HasViewedSeasonPass(), false);
  put(list, R"(["Free_1"])");
  auto other = std::make_shared<SP::SeasonPassSlotRewardV2>();
  other->RailID = "Free";
  other->Level = 2;
  stored->RemoveCancelledClaimRewards({other});
  EXPECT_EQ(storage->Text(list), R"(["Free_1"])");
  other->Level = 1;
  stored->RemoveCancelledClaimRewards({other});
  // Removing the last entry leaves an empty list on the device, not a missing record; on reading,
  // both mean that there is nothing to show.
  EXPECT_EQ(storage->Text(list), "[]");
}

}  // namespace QuillarcTests
