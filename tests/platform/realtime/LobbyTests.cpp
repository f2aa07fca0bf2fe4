// The custom lobby: its session list with regions, player counts and custom properties, and
// how it follows the sessions it lists.

#include "RealtimeTestSupport.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"

using namespace RealtimeTests;

namespace {

// A looker device joins a lobby while other devices start, join, update and leave sessions, and
// the tests compare the list it receives with what those devices did. JoinLobby subscribes before
// it joins and copies each delivered list into the caller's vector, so a test steps the group
// first and then reads that vector. The last test goes without the helper and cancels a join that
// is still pending.
class LobbyTest : public RealtimeTest {
 protected:
  // A lobby runner on the device that keeps the last list it was given.
  Ref<NetworkRunner> JoinLobby(Device& device, const std::string& lobby, std::vector<SessionInfo>& list,
                               int* updates = nullptr) {
    Ref<NetworkRunner> runner = MakeRunner(device, "Lobby");
    // The handler keeps the caller's list by reference and the counter by pointer, so both must
    // stay alive for as long as the group is stepped.
    runner->Events().SessionListUpdated.Add([&list, updates](NetworkRunner&, const std::vector<SessionInfo>& l) {
      list = l;
      if (updates) ++*updates;
    });
    ConnectionSettings settings;
    settings.appVersion = "1.0";
    settings.fixedRegion = "eu";
    // The task completes only while the group is stepped, so Result is read after RunUntil has
    // seen it complete.
    auto joined = device.Run([&] { return runner->JoinSessionLobby(lobby, settings); });
    EXPECT_TRUE(group.RunUntil([&] { return joined.IsCompleted(); }, 2.0f));
    EXPECT_TRUE(joined.Result().ok);
    EXPECT_TRUE(runner->IsInLobby());
    return runner;
  }
};

}  // namespace

TEST_F(LobbyTest, ListsTheSessionsOfItsLobbyWithTheirCountsAndProperties) {
  Device& host = group.AddDevice("host");
  Device& guest = group.AddDevice("guest");
  Device& privateHost = group.AddDevice("private");
  Device& looker = group.AddDevice("looker");

  Ref<NetworkRunner> rh = MakeRunner(host);
  StartGameArgs args = Args("WXYZAB", 12, "default");
  args.sessionProperties = {{"play", 0}, {"time", 0}, {"rank", 4}, {"racersfinished", 0}};
  host.Run([&] { rh->StartGame(args); });
  ASSERT_TRUE(group.RunUntil([&] { return rh->IsInSession(); }, 2.0f));
  Join(guest, "WXYZAB");
  Ref<NetworkRunner> rp = MakeRunner(privateHost);
  // This session differs in its lobby name but shares the region and app version, so only the
  // lobby can keep it out of the list.
  privateHost.Run([&] { rp->StartGame(Args("QQQQ", 12, "private")); });
  ASSERT_TRUE(group.RunUntil([&] { return rp->IsInSession(); }, 2.0f));

  std::vector<SessionInfo> list;
  int updates = 0;
  Ref<NetworkRunner> lobby = JoinLobby(looker, "default", list, &updates);
  group.Run(0.1f);
  EXPECT_GE(updates, 1);
  ASSERT_EQ(list.size(), 1u) << "a session of the private lobby is not listed";
  EXPECT_EQ(list[0].name, "WXYZAB");
  EXPECT_EQ(list[0].region, "eu");
  // The host and the guest make two; the looker is in the lobby, not in the session, and does not
  // count.
  EXPECT_EQ(list[0].playerCount, 2);
  EXPECT_EQ(list[0].maxPlayers, 12);
  EXPECT_EQ(list[0].properties, (SessionProperties{{"play", 0}, {"racersfinished", 0}, {"rank", 4}, {"time", 0}}));

  // Joining the listed session later does not take the start's properties: the session keeps its own.
  StartGameArgs late = Args("WXYZAB", 2);
  // This start also asks for a capacity of 2, which the host and the guest already fill. The join
  // still succeeds as the third player, because the session keeps the 12 it was created with.
  late.sessionProperties = {{"play", 9}};
  Device& third = group.AddDevice("third");
  Ref<NetworkRunner> rt = MakeRunner(third);
  third.Run([&] { rt->StartGame(late); });
  ASSERT_TRUE(group.RunUntil([&] { return rt->IsInSession(); }, 2.0f));
  group.Run(0.1f);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].playerCount, 3);
  EXPECT_EQ(list[0].maxPlayers, 12);
  EXPECT_EQ(list[0].properties.at("play"), 0);
  EXPECT_TRUE(lobby->IsInLobby());
}

TEST_F(LobbyTest, PropertyUpdatesAndLeavingPlayersReachTheListAndTheMembers) {
  Device& host = group.AddDevice("host");
  Device& guest = group.AddDevice("guest");
  Device& looker = group.AddDevice("looker");
  // Join passes an empty lobby name, and the session is still expected in the list of the lobby
  // called "default".
  Ref<NetworkRunner> rh = Join(host, "PROPS");
  Ref<NetworkRunner> rg = Join(guest, "PROPS");
  std::vector<SessionInfo> list;
  Ref<NetworkRunner> lobby = JoinLobby(looker, "default", list);

  host.Run([&] { EXPECT_TRUE(rh->UpdateSessionProperties({{"play", 1}, {"time", 42}})); });
  group.Run(0.2f);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].properties, (SessionProperties{{"play", 1}, {"time", 42}}));
  EXPECT_EQ(rg->SessionInfo().properties.at("time"), 42) << "members see the session's properties too";
  // Only one key is sent here: {play 1, time 42} updated with {time 50} must give {play 1, time
  // 50}.
  host.Run([&] { rh->UpdateSessionProperties({{"time", 50}}); });
  group.Run(0.2f);
  EXPECT_EQ(list[0].properties, (SessionProperties{{"play", 1}, {"time", 50}})) << "other keys keep their values";

  guest.Run([&] { rg->Shutdown(); });
  group.Run(0.2f);
  EXPECT_EQ(list[0].playerCount, 1);
  host.Run([&] { rh->Shutdown(); });
  group.Run(0.2f);
  EXPECT_TRUE(list.empty()) << "an empty session closes and leaves the list";
  EXPECT_FALSE(lobby.Get() == nullptr);
}

TEST_F(LobbyTest, CancellingTheJoinCancelsTheTaskAndShutsTheRunnerDown) {
  Device& a = group.AddDevice("a");
  group.network().SetLinkConditions(a.id(), {0.5f, 0.0f, 0.0f});  // slow enough to cancel first
  Ref<NetworkRunner> runner = MakeRunner(a);
  std::vector<ShutdownReason> reasons;
  runner->Events().Shutdown.Add([&](NetworkRunner&, ShutdownReason r) { reasons.push_back(r); });
  Quillarc::Framework::CancellationTokenSource cancel;
  auto joined = a.Run([&] { return runner->JoinSessionLobby("default", {}, cancel.Token()); });
  // The link takes 0.5 s one way, so after 0.1 s no answer can have come and the join is still
  // pending.
  group.Run(0.1f);
  a.Run([&] { cancel.Cancel(); });
  ASSERT_TRUE(group.RunUntil([&] { return joined.IsCompleted(); }, 1.0f));
  EXPECT_TRUE(joined.IsCanceled());
  EXPECT_THROW(joined.Result(), Quillarc::Framework::TaskCanceledException);
  // Comparing the whole vector also checks that the shutdown is reported exactly once.
  EXPECT_EQ(reasons, (std::vector<ShutdownReason>{ShutdownReason::OperationCanceled}));
}
