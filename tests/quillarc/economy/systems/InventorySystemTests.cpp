/*
 * Runs the inventory system against a service that answers only when a test tells it to, a sign-in
 * fake and a clock that stands still until a test moves it. What the system tells its listener is
 * collected as short strings, so one comparison checks both content and order. A typical test
 * starts a request, completes it on the fake service, pumps until the operation has ended and then
 * runs a frame in which the outcome is reported. Refusals, sign-out and shutdown are expected to
 * report within the call itself, with no frame in between.
 */
#include <gtest/gtest.h>

#include "quillarc/economy/systems/InventorySystem.hpp"
#include "quillarc/economy/systems/EconomyFakes.hpp"
#include "quillarc/framework/TestSupport.hpp"

namespace EconomyTests {
namespace {

using QF::Systems::Inventory::IInventorySystemListener;
using QF::Systems::Inventory::InventoryItem;
using QF::Systems::Inventory::InventoryItemMap;
using QF::Systems::Inventory::InventorySystem;

// An id that was not part of the request is written as "-", so a failed ConsumeItemAsync("potion",
// 1) becomes "consume failed potion/-" and an instance request "consume failed -/inst-7".
struct Recorder : IInventorySystemListener {
  void OnStatusChanged(SystemStatus status) override { events.push_back("status " + Platform::EnumName(status)); }
  void OnInitialisedForUser() override { events.push_back("initialised"); }
  void OnInventoryRefreshed(bool ok) override { events.push_back(ok ? "refreshed" : "refresh failed"); }
  void OnInventoryUpdated(const std::shared_ptr<const InventoryItemMap>& items,
                          const std::vector<QF::Systems::Inventory::UpdatedInventoryItemData>&) override {
    events.push_back("updated " + std::to_string(items ? items->size() : 0));
  }
  void OnConsumeItem(bool ok, const std::optional<std::string>& itemId, const std::optional<std::string>& instanceId,
                     const std::shared_ptr<const QF::Systems::Inventory::ConsumeRewards>&) override {
    events.push_back(std::string(ok ? "consumed " : "consume failed ") + itemId.value_or("-") + "/" + instanceId.value_or("-"));
  }
  std::vector<std::string> events;
};

class InventorySystemTest : public QF::Testing::MainThreadTest {
 protected:
  // The service and the authentication system are registered before Initialise, which is handed
  // both registries. The closing drain runs work queued by the setup, so a test body starts with
  // an empty queue.
  InventorySystemTest() {
    service->now = &now;
    provider->Add(service);
    providers.RegisterProvider(provider);
    systems.RegisterSystem(auth);
    EXPECT_TRUE(inventory->Initialise(providers, systems));
    inventory->AddListener(&recorder);
    Queue().Drain();
  }
  // Shutdown comes first so that the system starts nothing new, then the remaining operations are
  // cancelled and pumped to their end. The extra drains run work that other queued work posted,
  // before the members it may refer to are destroyed.
  ~InventorySystemTest() override {
    inventory->Shutdown();
    service->refreshes.CancelAll();
    service->consumptions.CancelAll();
    PumpUntil([&] { return service->refreshes.AllDone() && service->consumptions.AllDone(); });
    for (int i = 0; i < 4; ++i) Queue().Drain();
  }

  // The queue is drained before Update, so that Update already sees whatever a finished operation
  // has posted.
  void Frame() {
    Queue().Drain();
    inventory->Update();
  }
  // Each pair is an instance id and a category. {"a", "trails"} gives an item with Id "item-a"
  // stored under the key "a", which is why the tests look up "a" as an instance but "item-a" as an
  // item.
  static std::shared_ptr<InventoryItemMap> Owned(std::initializer_list<std::pair<std::string, std::string>> items) {
    auto map = std::make_shared<InventoryItemMap>();
    for (const auto& [instance, category] : items) {
      auto item = std::make_shared<InventoryItem>();
      item->Id = "item-" + instance;
      item->InstanceId = instance;
      item->Category = category;
      map->Set(instance, item);
    }
    return map;
  }

  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(1000));
  std::shared_ptr<FakeInventoryService> service = std::make_shared<FakeInventoryService>();
  std::shared_ptr<QuillarcTests::FakeProvider> provider = std::make_shared<QuillarcTests::FakeProvider>("Fake");
  std::shared_ptr<FakeAuthentication> auth = std::make_shared<FakeAuthentication>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  // The system reads the time through this lambda, so adding to now is enough to let time pass
  // without waiting.
  std::shared_ptr<InventorySystem> inventory = std::make_shared<InventorySystem>([this] { return now; });
  Recorder recorder;
};

TEST_F(InventorySystemTest, BecomingAvailableRefreshesOnceAndTheFirstSuccessInitialisesThePlayer) {
  service->available = true;
  Frame();
  ASSERT_EQ(service->refreshes.made.size(), 1u);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"status Available"}));
  Frame();
  EXPECT_EQ(service->refreshes.made.size(), 1u) << "no automatic refresh while one runs";

  service->refreshes.Succeed(0);
  // Succeed may not have ended the operation by the time it returns. Without this wait the next
  // Frame could run too early and report nothing.
  PumpUntil([&] { return service->refreshes.made[0]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"status Available", "initialised", "refreshed"}));

  // The second success must add "refreshed" but no second "initialised", since the player is
  // already initialised.
  inventory->RefreshAsync();
  service->refreshes.Succeed(1);
  PumpUntil([&] { return service->refreshes.made[1]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  EXPECT_EQ(recorder.events.back(), "refreshed");
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "initialised"), 1);
}

// The second request asks the first to cancel and takes its place. Only the failure of operation 1
// is heard, and a failed refresh does not initialise the player.
TEST_F(InventorySystemTest, ANewRefreshReplacesTheOneInFlightWhichIsNeverReported) {
  service->available = true;
  Frame();
  inventory->RefreshAsync();
  ASSERT_EQ(service->refreshes.made.size(), 2u);
  EXPECT_TRUE(service->refreshes.made[0]->IsCancelRequested());
  service->refreshes.Fail(1);
  PumpUntil([&] { return service->refreshes.made[1]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"status Available", "refresh failed"}));
  EXPECT_EQ(inventory->GetOwnedInventoryItemInstance("a"), nullptr) << "no success yet for this player";
}

TEST_F(InventorySystemTest, RefreshesByItselfOnceTheWindowHasPassed) {
  service->available = true;
  Frame();
  service->refreshes.Succeed(0);
  PumpUntil([&] { return service->refreshes.made[0]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  // At 119 seconds nothing happens, and one more second makes 120 and starts the second refresh.
  // The additional Frame shows that the running refresh keeps a third from starting.
  now += std::chrono::seconds(119);
  Frame();
  EXPECT_EQ(service->refreshes.made.size(), 1u);
  now += std::chrono::seconds(1);
  Frame();
  Frame();
  EXPECT_EQ(service->refreshes.made.size(), 2u);
}

TEST_F(InventorySystemTest, ConsumptionsAreReportedInRequestOrderAndRefusedAtOnceWhileUnavailable) {
  // No Frame follows, so the refusal has to reach the listener inside the call.
  inventory->ConsumeItemAsync("potion", 1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"consume failed potion/-"}));
  service->available = true;
  Frame();
  recorder.events.clear();
  inventory->ConsumeItemAsync("potion", 2);
  inventory->ConsumeItemInstanceAsync("inst-7", 1);
  EXPECT_EQ(service->consumed, (std::vector<std::string>{"item:potion", "instance:inst-7"}));
  // The answers are given in reverse: the instance request (1) succeeds before the item request
  // (0) fails. The listener must still hear the potion first.
  service->consumptions.SucceedWith(1, std::make_shared<const QF::Systems::Inventory::ConsumeRewards>());
  service->consumptions.Fail(0);
  PumpUntil([&] { return service->consumptions.made[0]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"consume failed potion/-", "consumed -/inst-7"}));
}

TEST_F(InventorySystemTest, TheFirstReportAfterASignInRefreshesOnceAndSignOutForgetsTheItems) {
  service->available = true;
  Frame();
  service->refreshes.Succeed(0);
  PumpUntil([&] { return service->refreshes.made[0]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  // This report makes the second refresh, which stays unanswered so that the sign-out below has a
  // running refresh to cancel.
  service->Report(Owned({{"a", "trails"}, {"b", "trails"}}));
  EXPECT_EQ(service->refreshes.made.size(), 2u);
  service->Report(Owned({{"a", "trails"}}));
  EXPECT_EQ(service->refreshes.made.size(), 2u) << "only the first report refreshes";
  EXPECT_NE(inventory->GetOwnedInventoryItemInstance("a"), nullptr);
  EXPECT_EQ(inventory->GetInventoryItemsForCategory("trails").size(), 1u);

  inventory->ConsumeItemAsync("potion", 1);
  recorder.events.clear();
  auth->SignOutNow();
  EXPECT_TRUE(inventory->InventoryItems().empty());
  EXPECT_EQ(inventory->GetOwnedInventoryItem("item-a"), nullptr);
  EXPECT_TRUE(service->consumptions.made[0]->IsCancelRequested());
  EXPECT_TRUE(service->refreshes.made[1]->IsCancelRequested());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"consume failed potion/-"}))
      << "the consumption is told as failed; the cancelled refresh is not told";
  // Lets the cancelled consumption really end, so that a second report of it would show up as a
  // second event.
  PumpUntil([&] { return service->consumptions.made[0]->Status() != QF::AsyncOperationStatus::InProgress; });
  Frame();
  EXPECT_EQ(recorder.events.size(), 1u) << "told once, not again when the cancelled operation ends";
  service->Report(Owned({{"c", "emotes"}}));
  EXPECT_EQ(service->refreshes.made.size(), 3u) << "the next player's first report refreshes again";
}

TEST_F(InventorySystemTest, AConsumptionRunningAtShutdownIsToldAsFailed) {
  service->available = true;
  Frame();
  inventory->ConsumeItemInstanceAsync("inst-7", 1);
  recorder.events.clear();
  // The fixture's destructor calls Shutdown again after this, so the system has to bear being shut
  // down twice.
  inventory->Shutdown();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"consume failed -/inst-7"}));
}

}  // namespace
}  // namespace EconomyTests
