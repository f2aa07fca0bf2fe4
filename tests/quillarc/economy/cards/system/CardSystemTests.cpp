/*
 * Drives a real card system against fake services whose operations stay open until the test
 * answers them. A request passes through the system to the fake card service, which keeps the
 * operation; the test completes it and runs a frame, and the outcome reaches a recording listener
 * and, on success, the analytics fake. Time and the main queue are advanced by hand, so nothing
 * happens between steps. Further tests cover account changes, a failed start, refetching the
 * configuration and the lists stored per account.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/core/FakeServices.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/economy/cards/system/CardSystem.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace QuillarcTests {

using GameCoreTests::FakeAnalyticsSystem;
using GameCoreTests::FakeAuthenticationSystem;
namespace QF = Quillarc::Framework;
namespace FC = Quillarc::Framework::Services::Cards;
using QF::Systems::Cards::CardSystem;
using QF::Systems::Cards::ClaimedRewardPtr;
using QF::Systems::Rewards::ClaimedRewardResponse;

namespace {

// Keeps values in a map under "space/key", so a test can see exactly which bytes the system stored
// and for which account.
class MemoryStorage final : public FakeServiceBase, public QF::Services::Storage::IStorageService {
 public:
  std::string Name() const override { return "MemoryStorage"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Storage; }
  QF::Services::Storage::StorageResult Put(std::string_view space, std::string_view key,
                                           std::span<const std::uint8_t> data) override {
    // Replaces the whole earlier value, and copies the bytes because the span doesn't own them.
    values[std::string(space) + "/" + std::string(key)] = {data.begin(), data.end()};
    return {};
  }
  QF::Services::Storage::StorageValueResult TryGet(std::string_view space, std::string_view key) override {
    auto found = values.find(std::string(space) + "/" + std::string(key));
    // An absent key is an error result and not an empty value, which lets a caller tell "never
    // stored" from "stored as empty".
    if (found == values.end()) return {QF::Services::Storage::StorageError::NotFound, "absent"};
    return QF::Services::Storage::StorageValueResult(found->second);
  }
  QF::Services::Storage::StorageResult Remove(std::string_view space, std::string_view key) override {
    // Erasing a key that isn't there does nothing, so removing twice also succeeds.
    values.erase(std::string(space) + "/" + std::string(key));
    return {};
  }
  // Gives the stored bytes as text for comparing with expected JSON. An absent key and an empty
  // value both read as an empty string.
  std::string Text(const std::string& space, const std::string& key) const {
    auto found = values.find(space + "/" + key);
    return found == values.end() ? std::string() : std::string(found->second.begin(), found->second.end());
  }
  std::map<std::string, std::vector<std::uint8_t>> values;
};

using ActionOperation = ScriptedOperation<FC::CardSystemOperationCancellable, FC::CardError>;
using DailyOperation = ScriptedOperation<FC::ClaimDailyRewardOperationCancellable, FC::ClaimDailyRewardError>;
using ConfigOperation = ScriptedOperation<FC::GetCardSystemConfigOperationCancellable, FC::GetCardSystemConfigError>;

// Hands out operations the test answers; unavailable hands out none.
class FakeCardService final : public FakeServiceBase, public FC::ICardService {
 public:
  std::string Name() const override { return "FakeCards"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Cards; }

  std::shared_ptr<FC::GetCardSystemConfigOperationCancellable> GetCardSystemConfig() override {
    if (!available) return nullptr;
    // The same operation is kept and returned, so completing configs[0] in a test answers the very
    // request the system is waiting on.
    auto operation = QF::AsyncOperationRunExtensions::Run(std::make_shared<ConfigOperation>(FC::GetCardSystemConfigError::Cancelled));
    configs.push_back(operation);
    return operation;
  }
  // The verb and the id form the key a test uses to find the operation, such as "open pack-1".
  std::shared_ptr<FC::CardSystemOperationCancellable> OpenCardPackAsync(const std::string& id) override { return Action("open " + id); }
  std::shared_ptr<FC::CardSystemOperationCancellable> CrushCardAsync(const std::string& id) override { return Action("crush " + id); }
  std::shared_ptr<FC::CardSystemOperationCancellable> ForgeCardAsync(const std::string& id) override { return Action("forge " + id); }
  // The key holds the card and its target but leaves out the list, so upgrades that differ only in
  // that list share one entry.
  std::shared_ptr<FC::CardSystemOperationCancellable> UpgradeCardAsync(const std::string& id, const std::string& to,
                                                                       const std::vector<std::string>&) override {
    return Action("upgrade " + id + " " + to);
  }
  std::shared_ptr<FC::ClaimDailyRewardOperationCancellable> ClaimDailyRewardAsync() override {
    if (!available) return nullptr;
    auto operation = QF::AsyncOperationRunExtensions::Run(std::make_shared<DailyOperation>(FC::ClaimDailyRewardError::Cancelled));
    daily.push_back(operation);
    return operation;
  }

  // Shared by the card actions. A null return stands for a service that can't take the request,
  // and no operation is recorded then. Repeating an action under the same key replaces the earlier
  // entry, so a test that needs both operations must use different ids.
  std::shared_ptr<FC::CardSystemOperationCancellable> Action(const std::string& what) {
    if (!available) return nullptr;
    auto operation = QF::AsyncOperationRunExtensions::Run(std::make_shared<ActionOperation>(FC::CardError::Cancelled));
    actions[what] = operation;
    return operation;
  }

  std::map<std::string, std::shared_ptr<ActionOperation>> actions;
  std::vector<std::shared_ptr<DailyOperation>> daily;
  std::vector<std::shared_ptr<ConfigOperation>> configs;
};

// Only the currency map gets an entry; the other maps are present but empty. A reward of 20 coins
// therefore appears in analytics as a single item with amount 20.
ClaimedRewardPtr Reward(std::string claimId, std::int32_t coins) {
  ClaimedRewardResponse::CountMap currencies;
  currencies.Set("coins", coins);
  return std::make_shared<const ClaimedRewardResponse>(std::move(claimId), currencies, ClaimedRewardResponse::CountMap(),
                                                       ClaimedRewardResponse::InstanceMap(), ClaimedRewardResponse::CountMap());
}

// Turns each callback into a short string in order of arrival, so one comparison of the vector
// checks order, outcome and the absence of extra events. The reward contents are dropped; tests
// check those through analytics.
class Recorder final : public QF::Systems::Cards::ICardSystemListener {
 public:
  void OnGetCardSystemConfigComplete(bool success, QF::Systems::Cards::CardSystemConfigPtr) override {
    events.push_back(std::string("config ") + (success ? "ok" : "failed"));
  }
  void OnOpenPackComplete(bool success, const std::string& id, ClaimedRewardPtr) override {
    events.push_back("open " + id + (success ? " ok" : " failed"));
  }
  void OnCrushCardComplete(bool success, const std::string& id, ClaimedRewardPtr) override {
    events.push_back("crush " + id + (success ? " ok" : " failed"));
  }
  // The daily claim reports an error code instead of a flag, so a success is recorded as "daily
  // None".
  void OnClaimDailyRewardComplete(FC::ClaimDailyRewardError error, const std::optional<std::string>&, ClaimedRewardPtr,
                                  const std::any&) override {
    events.push_back("daily " + Platform::EnumName(error));
  }
  std::vector<std::string> events;
};

// Owns the fakes, the registries and the system under test. A test sets up sign-in and
// availability first if the system's first update should see them, then calls Start, answers
// operations and calls Frame.
class CardSystemTest : public QF::Testing::MainThreadTest {
 protected:
  // Registration happens here because Initialise is handed these registries and has to find its
  // services and systems in them.
  CardSystemTest() {
    provider->Add(storage);
    provider->Add(cards);
    providers.RegisterProvider(provider);
    systems.RegisterSystem(auth);
    systems.RegisterSystem(analytics);
  }
  // The system is null in a test that never calls Start. The listener has to be removed here
  // because the recorder is declared after the system and so is destroyed before it.
  ~CardSystemTest() override {
    if (system) {
      system->RemoveListener(&recorder);
      system->Shutdown();
    }
    // What the test left unanswered ends, so nothing waits on it past the test.
    for (auto& operation : cards->configs) operation->Cancel();
    for (auto& operation : cards->daily) operation->Cancel();
    for (auto& [what, operation] : cards->actions) operation->Cancel();
    // Eight rounds of ten seconds move the fake clock on by 80 seconds. Draining after each step
    // lets finished work set new timers, which then get their turn in a later round.
    for (int i = 0; i < 8; ++i) {
      Timers().Advance(std::chrono::seconds(10));
      Queue().Drain();
    }
  }
  // A failed ASSERT_TRUE returns from this helper only, not from the test that called it. The
  // listener is added after Initialise, so the recorder sees nothing reported directly during it,
  // but it is in place before the first update.
  void Start() {
    system = std::make_shared<CardSystem>();
    ASSERT_TRUE(system->Initialise(providers, systems));
    system->AddListener(&recorder);
    system->Update();
  }
  // What the fakes answered lands over a few drains of the main queue.
  void Frame() {
    // The repeated drains let completions that post further work settle before Update looks at
    // them; the last drain delivers whatever Update itself has posted.
    for (int i = 0; i < 4; ++i) Queue().Drain();
    system->Update();
    Queue().Drain();
  }

  // The fakes are held here as shared pointers as well as being registered, so a test can answer
  // operations and inspect what was recorded.
  std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>("Device");
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  std::shared_ptr<FakeCardService> cards = std::make_shared<FakeCardService>();
  std::shared_ptr<FakeAuthenticationSystem> auth = std::make_shared<FakeAuthenticationSystem>();
  std::shared_ptr<FakeAnalyticsSystem> analytics = std::make_shared<FakeAnalyticsSystem>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  std::shared_ptr<CardSystem> system;
  Recorder recorder;
};

}  // namespace

// The second pack finishes first and is reported alone, so an earlier request that is still open
// doesn't hold back later ones. The other two finish before the same frame and come out in the
// order they were requested.
TEST_F(CardSystemTest, FinishedActionsAreReportedInRequestOrderByTheNextUpdate) {
  Start();
  ASSERT_TRUE(system->OpenCardPackAsync("pack-1"));
  ASSERT_TRUE(system->OpenCardPackAsync("pack-2"));
  ASSERT_TRUE(system->CrushCardAsync("card-1"));
  cards->actions["open pack-2"]->Complete(std::make_shared<const ActionOperation::Result>(Reward("pack-2", 1)));
  Frame();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"open pack-2 ok"}));
  cards->actions["open pack-1"]->Complete(std::make_shared<const ActionOperation::Result>(FC::CardError::Error, "boom"));
  cards->actions["crush card-1"]->Complete(std::make_shared<const ActionOperation::Result>(Reward("card-1", 20)));
  Frame();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"open pack-2 ok", "open pack-1 failed", "crush card-1 ok"}));
  // One analytics event per success, none for the failure.
  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[0].Name(), "PackOpened");
  EXPECT_EQ(analytics->events[1].Name(), "CardCrushCompleted");
  // The rewards travel in the event as JSON text, so the comparison depends on the exact key order
  // and spacing.
  EXPECT_EQ(std::get<std::string>(analytics->events[1].Get("Rewards")), R"([{"id":"coins","amount":20}])");
}

TEST_F(CardSystemTest, AnUnavailableServiceIsReportedAtOnce) {
  cards->available = false;
  Start();
  EXPECT_FALSE(system->OpenCardPackAsync("pack-1"));
  EXPECT_FALSE(system->ClaimDailyRewardAsync(std::any()));
  Queue().Drain();
  // The failed pack reaches the listener after a drain, with no further Update. The refused daily
  // claim is told by its return value alone and leaves no event.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"open pack-1 failed"}));
}

// Switching accounts must both cancel the open operations and keep their outcome from the
// listener, since a result for player-a would otherwise show up in player-b's session.
TEST_F(CardSystemTest, SigningOutDropsQueuedActionsAndTheDailyClaimUnreported) {
  auth->SignIn("player-a");
  Start();
  ASSERT_TRUE(system->OpenCardPackAsync("pack-1"));
  ASSERT_TRUE(system->ClaimDailyRewardAsync(std::any()));
  auth->SwitchTo("player-b");
  Frame();
  EXPECT_TRUE(cards->actions["open pack-1"]->IsCancelRequested());
  EXPECT_TRUE(cards->daily[0]->IsCancelRequested());
  // Counts these exact strings instead of comparing the whole vector, because the account change
  // may record other events, such as one for the configuration.
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "open pack-1 failed"), 0);
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "daily Cancelled"), 0);
  // The new account claims its own at once.
  EXPECT_TRUE(system->ClaimDailyRewardAsync(std::any()));
}

TEST_F(CardSystemTest, OneDailyClaimAtATime) {
  Start();
  ASSERT_TRUE(system->ClaimDailyRewardAsync(std::any()));
  // Refused while the first claim is open, and without an event: the list below holds just the
  // first claim's outcome. Once that has been reported, the last line can claim again.
  EXPECT_FALSE(system->ClaimDailyRewardAsync(std::any()));
  cards->daily[0]->Complete(std::make_shared<const DailyOperation::Result>(Reward("", 100)));
  Frame();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"daily None"}));
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].Name(), "DailyRewardClaimed");
  EXPECT_TRUE(system->ClaimDailyRewardAsync(std::any()));
}

TEST_F(CardSystemTest, AFailedStartLeavesNoAuthenticationListenerBehind) {
  provider = std::make_shared<FakeProvider>("Empty");  // no card service
  QF::Services::ServiceProviderRegistry bare;
  auto only = std::make_shared<FakeProvider>("Storage");
  only->Add(storage);
  // This registry offers storage but no card service, so Initialise must fail. The systems
  // registry is the shared one, which makes the listener count below that of the authentication
  // fake this system was given.
  bare.RegisterProvider(only);
  auto failing = std::make_shared<CardSystem>();
  EXPECT_FALSE(failing->Initialise(bare, systems));
  // Never registered, so never shut down: it must not keep hearing sign-ins.
  Queue().Drain();
  EXPECT_EQ(auth->Listeners().ListenerCount(), 0);
}

TEST_F(CardSystemTest, TheConfigurationIsFetchedAgainWhenTheServiceReturnsAfterFiveFailures) {
  cards->available = false;
  Start();
  auth->SignIn("player-a");
  // Steps one second at a time and runs a frame after each, so a retry set by one step can come
  // due in a later one. One jump of 40 seconds would give retries less chance to follow each
  // other.
  for (int i = 0; i < 40; ++i) {
    Timers().Advance(std::chrono::seconds(1));
    Frame();
  }
  EXPECT_TRUE(cards->configs.empty());
  EXPECT_EQ(system->CardSystemConfig(), nullptr);
  cards->available = true;
  // The clock isn't moved here, so the new fetch has to come from noticing that the service is
  // back and not from a timer running out.
  Frame();
  ASSERT_EQ(cards->configs.size(), 1u);
  cards->configs[0]->Complete(std::make_shared<const ConfigOperation::Result>(
      std::make_shared<const QF::Systems::Cards::CardsGetCardSystemConfigResponse>()));
  Frame();
  EXPECT_NE(system->CardSystemConfig(), nullptr);
  // The single event shows that the attempts made while the service was away were not reported to
  // the listener.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"config ok"}));
}

TEST_F(CardSystemTest, StoredListsArePerAccountAndKeepDuplicatesOfRewards) {
  auth->SignIn("player-a");
  Start();
  std::optional<std::vector<std::string>> fresh;
  EXPECT_TRUE(system->MarkCardsAsCollected({"ember", "tide"}, fresh));
  EXPECT_EQ(fresh, (std::vector<std::string>{"ember", "tide"}));
  // The card is already known, so the call still succeeds but resets fresh to none. The return
  // value says whether the request was accepted, not whether anything was new.
  EXPECT_TRUE(system->MarkCardsAsCollected({"tide"}, fresh));
  EXPECT_FALSE(fresh);
  // Cancelled rewards may repeat, and a removal takes away one match for each id given: two "i1"
  // less one "i1" leaves one. Treating the list as a set would lose a reward.
  system->SaveCancelledCardRewards({"i1", "i1"});
  system->RemoveCancelledCardRewards({"i1"});
  EXPECT_EQ(system->GetCancelledCardRewards(), (std::vector<std::string>{"i1"}));
  // Collected cards are stored under the account's id as a JSON array, in the order they were
  // marked; marking "tide" again added no second entry.
  EXPECT_EQ(storage->Text("collectedCardIds", "player-a"), R"(["ember","tide"])");
  auth->SignOut();
  // With nobody signed in there is no account to store under, so marking is refused and the
  // cancelled rewards read as none, not as an empty list.
  EXPECT_FALSE(system->MarkCardsAsCollected({"ember"}, fresh));
  EXPECT_FALSE(system->GetCancelledCardRewards());
}

TEST_F(CardSystemTest, ResettingTheStorageForgetsTheCollectedCardsAndTheCancelledRewards) {
  auth->SignIn("player-a");
  Start();
  std::optional<std::vector<std::string>> fresh;
  system->MarkCardsAsCollected({"ember"}, fresh);
  system->SaveCancelledCardRewards({"i1"});
  system->ResetStorage();
  // The "?" stands in for a missing list, so the check passes only if the reset leaves a list that
  // is present and empty. A plain comparison with an empty fallback would accept both.
  EXPECT_EQ(system->GetCancelledCardRewards().value_or(std::vector<std::string>{"?"}), std::vector<std::string>{});
  EXPECT_TRUE(system->MarkCardsAsCollected({"ember"}, fresh));
  EXPECT_EQ(fresh, (std::vector<std::string>{"ember"})) << "collected again as new";
}

}  // namespace QuillarcTests
