// Several devices in one process: what is per device, and that each device's callbacks run
// inside it.

#include <limits>
#include <utility>

#include "RealtimeTestSupport.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/math/Random.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TimerService.hpp"

using namespace RealtimeTests;
using Quillarc::Framework::MainThreadSynchronizationContext;
using Quillarc::Framework::Task;

namespace {

class DeviceTest : public RealtimeTest {};

struct Where {
  Engine* engine = nullptr;
  SynchronizationContext* context = nullptr;
  SynchronizationContext* main = nullptr;
};

Where Here() {
  return {Engine::Current(), SynchronizationContext::Current(), MainThreadSynchronizationContext::Main()};
}

bool IsInside(const Where& where, Device& device) {
  SynchronizationContext* queue = &device.engine().mainThreadQueue();
  return where.engine == &device.engine() && where.context == queue && where.main == queue;
}

// Awaits a start and notes where it resumed.
Task<> StartAndNote(Ref<NetworkRunner> runner, StartGameArgs args, Where* resumed) {
  co_await runner->StartGame(args);
  *resumed = Here();
}

Task<> WaitAndNote(int milliseconds, Where* resumed, bool* done) {
  co_await Task<>::Delay(milliseconds);
  *resumed = Here();
  *done = true;
}

}  // namespace

TEST_F(DeviceTest, PreferencesAndDataFoldersArePerDevice) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  a.Run([] { EXPECT_TRUE(Preferences::SetString("SKV_Network", "eu")); });
  EXPECT_FALSE(b.Run([] { return Preferences::HasKey("SKV_Network"); }));
  b.Run([] { Preferences::SetString("SKV_Network", "us"); });
  EXPECT_EQ(a.Run([] { return Preferences::GetString("SKV_Network"); }), "eu");
  EXPECT_EQ(b.Run([] { return Preferences::GetString("SKV_Network"); }), "us");
  EXPECT_EQ(a.Run([] { return DataFolder::Path(); }), temp.path() / "a");
  EXPECT_EQ(b.Run([] { return Preferences::CurrentPath(); }), temp.path() / "b" / "preferences.sqlite3");
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "a" / "preferences.sqlite3"));
  EXPECT_NE(Preferences::CurrentPath(), temp.path() / "a" / "preferences.sqlite3") << "outside, the default store";
}

TEST_F(DeviceTest, EveryCallbackRunsInsideItsOwnDevice) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  std::vector<std::string> outside;
  auto check = [&](Device& device, const std::string& what) {
    if (!IsInside(Here(), device)) outside.push_back(device.name() + " " + what);
  };
  Where resumedA, resumedB;
  std::vector<Ref<NetworkRunner>> runners;
  for (Device* device : {&a, &b}) {
    Ref<NetworkRunner> runner = MakeRunner(*device);
    auto& events = runner->Events();
    events.ConnectedToServer.Add([&, device](NetworkRunner&) { check(*device, "connected"); });
    events.PlayerJoined.Add([&, device](NetworkRunner&, PlayerRef) { check(*device, "joined"); });
    events.StateAuthorityChanged.Add([&, device](NetworkRunner&, NetworkObject&) { check(*device, "authority"); });
    runners.push_back(runner);
  }
  a.Run([&] { StartAndNote(runners[0], Args("HERE"), &resumedA); });
  b.Run([&] { StartAndNote(runners[1], Args("HERE"), &resumedB); });
  ASSERT_TRUE(group.RunUntil([&] { return resumedA.engine && resumedB.engine; }, 2.0f));
  EXPECT_TRUE(IsInside(resumedA, a)) << "a start's continuation resumes on its device";
  EXPECT_TRUE(IsInside(resumedB, b));

  TestShip* ship = SpawnShip(a, *runners[0]);
  ship->onRender = [&] { check(a, "render"); };
  group.Run(0.3f);
  TestShip* copy = CopyOn(*runners[1], ship->Object()->Id());
  ASSERT_NE(copy, nullptr);
  copy->onRender = [&] { check(b, "render"); };
  b.Run([&] { copy->Object()->RequestStateAuthority(); });
  a.Run([&] { ship->Rpc_MoveShip(Vector3(), 1.0f); });
  group.Run(0.3f);
  EXPECT_EQ(copy->log.back(), "authority [Player:2]");
  EXPECT_TRUE(outside.empty()) << outside.front();
  EXPECT_GT(copy->renders, 10);
}

TEST_F(DeviceTest, DelaysPassOnTheirOwnDevicesClock) {
  Device& a = group.AddDevice("a");
  group.AddDevice("b");
  EXPECT_EQ(a.Run([] { return &Quillarc::Framework::TimerService::Current(); }), &a.timers());
  Where resumed;
  bool done = false;
  a.Run([&] { WaitAndNote(500, &resumed, &done); });
  a.SetTicking(false);  // frozen: its clock stands while the others run
  group.Run(1.0f);
  EXPECT_FALSE(done);
  a.SetTicking(true);
  group.Run(0.45f);
  EXPECT_FALSE(done);
  group.Run(0.1f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(IsInside(resumed, a));
}

TEST_F(DeviceTest, EachDeviceDrawsFromItsOwnRandomSource) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  RandomGenerator expected = a.random();
  std::vector<int> drawn, wanted;
  for (int i = 0; i < 5; ++i) {
    drawn.push_back(a.Run([] { return Random::Range(0, 1000); }));
    b.Run([] { Random::value(); });  // b's draws do not move a's source
    wanted.push_back(expected.Range(0, 1000));
  }
  EXPECT_EQ(drawn, wanted);
  EXPECT_NE(a.random(), b.random());
}

namespace {

// Seeds from the command line reach 10^9; mixing one into a device's seed must not overflow,
// and the devices of one group still draw from sources of their own, the same on a replay.
TEST(DeviceGroupSeeds, LargeSeedsMixWithoutOverflowAndStayDistinctAndRepeatable) {
  for (const int seed : {0, 271181, 271182, 1000000000, std::numeric_limits<int>::max(), -1,
                         std::numeric_limits<int>::min()}) {
    TempFolder temp;
    NetworkSettings settings;
    settings.seed = seed;
    auto firstDraws = [&] {
      DeviceGroup group(settings, temp.path());
      RandomGenerator a = group.AddDevice("a").random();
      RandomGenerator b = group.AddDevice("b").random();
      return std::pair{a.NextUInt(), b.NextUInt()};
    };
    const auto once = firstDraws();
    EXPECT_NE(once.first, once.second) << seed;
    EXPECT_EQ(firstDraws(), once) << seed;
  }
}

}  // namespace
