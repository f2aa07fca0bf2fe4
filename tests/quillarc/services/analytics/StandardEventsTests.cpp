/*
 * Sends the four StandardEvents calls through a booted engine and reads back what a collecting
 * analytics system stored. The fixture shares ownership of that collector, so a test can inspect
 * it whether or not it was registered. CreateRoot builds the services root and its flag decides on
 * registration; SendAll then makes the same four calls in a fixed order, which the checks by index
 * rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"

using namespace Quillarc;
using namespace Quillarc::Framework;
using namespace Quillarc::Framework::Systems::Analytics;
using Value = AnalyticsEvent::Value;

namespace {

class CollectingAnalytics : public IAnalyticsSystem {
 public:
  std::string Name() const override { return "AnalyticsSystem"; }
  Systems::SystemType Type() const override { return Systems::SystemType::Analytics; }
  Systems::SystemStatus Status() const override { return Systems::SystemStatus::Available; }
  bool Initialise(Services::ServiceProviderRegistry&, Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  using IAnalyticsSystem::Emit;
  // Keeps a copy of each event in call order. The using-declaration above keeps base overloads
  // named Emit visible, which this override would otherwise hide.
  bool Emit(const AnalyticsEvent& event) override {
    events.push_back(event);
    return true;
  }
  std::vector<AnalyticsEvent> events;
};

class StandardEventsTest : public ::testing::Test {
 protected:
  StandardEventsTest() {
    Platform::Console::SetEcho(false);
    engine->Boot();
  }
  // The engine is destroyed before the log is reset; left to member destruction it would go only
  // after this body, and so after the reset.
  ~StandardEventsTest() override {
    engine.reset();
    Log::ResetForTests();
  }
  void CreateRoot(bool withAnalytics) {
    Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>([this, withAnalytics](QuillarcSdk& root) {
      if (withAnalytics) root.RegisterAndInitialiseSystem(analytics);
    });
  }
  std::shared_ptr<CollectingAnalytics> analytics = std::make_shared<CollectingAnalytics>();
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

void SendAll() {
  StandardEvents::SendAnalyticsInviteToParty("main_menu", 3);
  StandardEvents::SendAnalyticsJoinParty("push", false, true);
  StandardEvents::SendAnalyticsAddFriend("qr_code", 12);
  StandardEvents::SendAnalyticsContentShare("social_menu", "messages", "share_friend", true);
}

}  // namespace

TEST_F(StandardEventsTest, EachCallEmitsItsEventWithItsFieldsInOrder) {
  CreateRoot(true);
  SendAll();
  // An assertion that stops the test, because the lines below index up to events[3].
  ASSERT_EQ(analytics->events.size(), 4u);
  EXPECT_EQ(analytics->events[0].Name(), "InviteToParty");
  EXPECT_EQ(analytics->events[0].Get("UsersInParty"), Value(3));
  EXPECT_EQ(analytics->events[1].Name(), "JoinParty");
  EXPECT_EQ(analytics->events[1].Get("Placement"), Value(std::string("push")));
  EXPECT_EQ(analytics->events[1].Get("InsideMatch"), Value(true));
  EXPECT_EQ(analytics->events[2].Name(), "AddFriend");
  EXPECT_EQ(analytics->events[2].Get("FriendCount"), Value(12));
  const AnalyticsEvent& share = analytics->events[3];
  EXPECT_EQ(share.Name(), "ContentShare");
  ASSERT_EQ(share.Fields().size(), 4u);
  // Field order is part of the check: ContentType sits at index 1, though SendAll passes
  // "share_friend" third and "messages" second.
  EXPECT_EQ(share.Fields()[1].name, "ContentType");
  EXPECT_EQ(share.Get("ContentType"), Value(std::string("share_friend")));
  EXPECT_EQ(share.Get("Destination"), Value(std::string("messages")));
  for (const auto& event : analytics->events) EXPECT_EQ(event.Version(), 1u);
}

// Covers two situations: no root at all, then a root that holds no analytics system. The senders
// must return quietly in both.
TEST_F(StandardEventsTest, WithoutAnAnalyticsSystemNothingIsEmitted) {
  SendAll();  // no services root at all
  CreateRoot(false);
  SendAll();
  EXPECT_TRUE(analytics->events.empty());
}
