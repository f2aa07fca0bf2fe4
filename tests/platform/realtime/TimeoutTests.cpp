// Devices that go silent: one that stops ticking, one whose link goes down, one the cloud
// removes. The others carry on without it, and it shuts down with the reason.

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

namespace {

// Three devices join the one session in the order a, b, c, so they are players 1, 2 and 3, and
// index i picks the same device in both lists. The two logs are plain strings, so a test can
// compare who saw what, and in which order, with one vector.
class TimeoutTest : public RealtimeTest {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) devices.push_back(&group.AddDevice(name));
    for (Device* d : devices) runners.push_back(Join(*d, "RACE"));
    group.Run(0.2f);
    for (int i = 0; i < 3; ++i) {
      // Subscribed only after the joins have settled, so the logs start empty. The watcher comes
      // first and the departed player second: "b [Player:1]" is b seeing a go.
      runners[i]->Events().PlayerLeft.Add(
          [this, i](NetworkRunner&, PlayerRef p) { left.push_back(devices[i]->name() + " " + p.ToString()); });
      runners[i]->Events().Shutdown.Add(
          [this, i](NetworkRunner&, ShutdownReason r) { shutdowns.push_back(devices[i]->name() + " " + EnumName(r)); });
    }
  }

  // The devices outlive this fixture's members: their runners' last shutdown must not reach them.
  void TearDown() override {
    for (Ref<NetworkRunner>& runner : runners)
      if (runner) runner->Events().Shutdown.Clear();
  }

  std::vector<Device*> devices;
  std::vector<Ref<NetworkRunner>> runners;
  std::vector<std::string> left, shutdowns;
};

}  // namespace

TEST_F(TimeoutTest, ADeviceThatStopsTickingIsDroppedAndLearnsItWhenItWakes) {
  devices[0]->SetTicking(false);  // a, the master, freezes
  group.Run(4.5f);
  EXPECT_TRUE(left.empty()) << "not before the cloud's time-out (5 s)";
  // With the 4.5 s already run, the departure has to show between 4.5 and 5.5 s after the freeze,
  // on both remaining devices.
  ASSERT_TRUE(group.RunUntil([&] { return left.size() == 2; }, 1.0f));
  EXPECT_EQ(left, (std::vector<std::string>{"b [Player:1]", "c [Player:1]"}));
  EXPECT_TRUE(runners[1]->IsSharedModeMasterClient());
  EXPECT_TRUE(shutdowns.empty());

  devices[0]->SetTicking(true);
  // One step is enough: a notices the lost connection on its first tick after waking.
  group.Step();
  EXPECT_EQ(shutdowns, (std::vector<std::string>{"a CloudTimeout"}));
  EXPECT_TRUE(runners[1]->IsInSession());
  EXPECT_EQ(runners[1]->ActivePlayers().size(), 2u);
}

TEST_F(TimeoutTest, ADeviceWhoseLinkGoesDownTimesOutOnBothSides) {
  const int tickBefore = runners[2]->LatestServerTick();
  group.network().SetLinkUp(devices[2]->id(), false);
  group.Run(1.0f);
  const int frozenTick = runners[2]->LatestServerTick();
  // Three ticks leave room for those already on their way when the link went down; a live link
  // would bring about sixty in this second.
  EXPECT_LE(frozenTick - tickBefore, 3) << "no server tick gets through";
  group.Run(1.0f);
  EXPECT_EQ(runners[2]->LatestServerTick(), frozenTick);
  EXPECT_TRUE(runners[2]->IsInSession()) << "still waiting";
  // Nothing can reach c, so it has to reach this verdict from the silence alone, within 6 s of the
  // cut.
  ASSERT_TRUE(group.RunUntil([&] { return shutdowns.size() == 1; }, 4.0f));
  EXPECT_EQ(shutdowns, (std::vector<std::string>{"c CloudTimeout"}));
  ASSERT_TRUE(group.RunUntil([&] { return left.size() == 2; }, 1.0f));
  EXPECT_EQ(left, (std::vector<std::string>{"a [Player:3]", "b [Player:3]"}));
}

TEST_F(TimeoutTest, TheCloudCanEndADevicesConnectionWithItsReason) {
  group.network().Kick(devices[1]->id(), ShutdownReason::DisconnectedByPluginLogic);
  ASSERT_TRUE(group.RunUntil([&] { return shutdowns.size() == 1; }, 1.0f));
  EXPECT_EQ(shutdowns, (std::vector<std::string>{"b DisconnectedByPluginLogic"}));
  group.Run(0.2f);
  EXPECT_EQ(left, (std::vector<std::string>{"a [Player:2]", "c [Player:2]"})) << "at once, not after a time-out";
}

TEST_F(TimeoutTest, AStartThatNeverHearsBackTimesOut) {
  Device& d = group.AddDevice("d");
  // Cut before the start, so the request itself is lost. The task must complete between 4.9 and
  // 5.4 s, carrying the reason in its result.
  group.network().SetLinkUp(d.id(), false);
  Ref<NetworkRunner> runner = MakeRunner(d);
  auto start = d.Run([&] { return runner->StartGame(Args("RACE")); });
  group.Run(4.9f);
  EXPECT_FALSE(start.IsCompleted());
  ASSERT_TRUE(group.RunUntil([&] { return start.IsCompleted(); }, 0.5f));
  EXPECT_EQ(start.Result().shutdownReason, ShutdownReason::CloudTimeout);
}
