/*
 * Tests the analytics system alone against a recording service, so no queue, worker or network is
 * involved. The recorder writes accounts, vendor ids and events into one list of prefixed strings,
 * and the tests compare that list to check both what was handed over and in which order. Start
 * registers the recorder and initialises the system, which emits SessionStart at once, so that
 * entry comes first in the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/analytics/AnalyticsSystem.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"

using namespace Quillarc::Framework::Systems::Analytics;
using Quillarc::Framework::Services::ServiceStatus;

namespace {

// Records what the system hands a service, in one list so the order shows.
class RecordingAnalyticsService final : public Quillarc::Framework::Services::Analytics::IAnalyticsService {
 public:
  void SetAccountId(const std::string& id) override { calls.push_back("account:" + id); }
  void SetVendorId(const std::string& id) override { calls.push_back("vendor:" + id); }
  // The event is recorded even when it is refused, so the list shows what was offered and the
  // return value shows what was taken.
  bool Emit(const AnalyticsEvent& event) override {
    calls.push_back("event:" + event.Name());
    return accept;
  }
  std::string Name() const override { return "RecordingAnalyticsService"; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::Analytics;
  }
  ServiceStatus Status() const override { return status; }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  ServiceStatus status = ServiceStatus::Available;
  // Set to false by a test to play a service that refuses events.
  bool accept = true;
  std::vector<std::string> calls;
};

class AnalyticsSystemTest : public ::testing::Test, public ServicesTests::ServicesFixture {
 protected:
  void Start() {
    AddProvider({service});
    ASSERT_TRUE(system.Initialise(providers, systems));
  }
  std::shared_ptr<RecordingAnalyticsService> service = std::make_shared<RecordingAnalyticsService>();
  AnalyticsSystem system{[] { return std::string("1.3.0"); }};
};

TEST_F(AnalyticsSystemTest, StartsWithTheSessionAndFollowsTheAccount) {
  Start();
  EXPECT_EQ(service->calls, std::vector<std::string>{"event:SessionStart"});
  auth->SignInNow("account-1");
  // No Update runs between the sign-in and this call, so the account must reach the service
  // without waiting for a frame.
  EXPECT_TRUE(system.Emit(JoinParty{std::string("push"), true, false}));
  auth->SignInNow("account-2");
  system.Emit(JoinParty{});
  EXPECT_EQ(service->calls, (std::vector<std::string>{"event:SessionStart", "account:account-1", "event:JoinParty",
                                                      "account:account-2", "event:JoinParty"}))
      << "the new account goes to the service before the event";
  // The system passes the service's refusal on to the caller.
  service->accept = false;
  EXPECT_FALSE(system.Emit(JoinParty{}));
}

TEST_F(AnalyticsSystemTest, AVendorIdSetWhileUnavailableArrivesOnceAvailable) {
  Start();
  service->status = ServiceStatus::Unavailable;
  system.SetVendorId("vendor-7");
  system.Update();
  // The single entry is SessionStart from the start-up.
  EXPECT_EQ(service->calls.size(), 1u) << "not given while unavailable";
  service->status = ServiceStatus::Available;
  system.Update();
  // The second update would repeat the vendor id if the system did not remember having delivered
  // it.
  system.Update();
  EXPECT_EQ(service->calls.back(), "vendor:vendor-7");
  EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "vendor:vendor-7"), 1) << "given once";
}

TEST_F(AnalyticsSystemTest, PauseAndResumeAreSessionEvents) {
  Start();
  // The recorder's own Pause and Resume do nothing, so the two further entries come from the
  // system.
  system.Pause();
  system.Resume();
  EXPECT_EQ(service->calls,
            (std::vector<std::string>{"event:SessionStart", "event:SessionBackground", "event:SessionForeground"}));
}

TEST_F(AnalyticsSystemTest, WithoutAServiceOrAuthenticationItDoesNotStart) {
  // The provider list is still empty at this point.
  EXPECT_FALSE(system.Initialise(providers, systems));
  AddProvider({service});
  // Now the service is there, but an empty registry offers no authentication system. A fresh
  // AnalyticsSystem is used, so the earlier refusal cannot influence the result.
  Quillarc::Framework::Systems::SystemRegistry none;
  EXPECT_FALSE(AnalyticsSystem({}).Initialise(providers, none));
}

}  // namespace
