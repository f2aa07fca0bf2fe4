// Starting, joining and leaving shared sessions; players, the master client and capacity.

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

namespace {

// Takes runners through their life in a session, from StartGame to Shutdown, with several devices
// sharing one simulated network. Calls are made inside a device's Run, and time passes only when
// the group is stepped or run, so a start that needs the network is awaited with RunUntil before
// its outcome is read. What one device does reaches the others later, which is why many tests run
// the group a little longer before comparing views. The tests check those views against each other
// and against the network's own list of sessions.
class SessionTest : public RealtimeTest {};

// Keeps the order of the players, so comparing with {1, 2} checks their sequence as well as who is
// there.
std::vector<int> Ids(const std::vector<PlayerRef>& players) {
  std::vector<int> ids;
  for (PlayerRef p : players) ids.push_back(p.PlayerId());
  return ids;
}

}  // namespace

TEST_F(SessionTest, TheFirstStartCreatesTheSessionAndTheNextJoinsIt) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  std::vector<std::string> events;
  Ref<NetworkRunner> ra = MakeRunner(a);
  // Both handlers are added before the start, or a's own connection and join would go unrecorded.
  ra->Events().ConnectedToServer.Add([&](NetworkRunner&) { events.push_back("a connected"); });
  ra->Events().PlayerJoined.Add([&](NetworkRunner&, PlayerRef p) { events.push_back("a joined " + p.ToString()); });

  Quillarc::Framework::Task<StartGameResult> start;
  a.Run([&] { start = ra->StartGame(Args("ABCDEF", 4)); });
  // An assertion rather than an expectation, because the lines below read the task's result.
  ASSERT_TRUE(group.RunUntil([&] { return start.IsCompleted(); }, 2.0f));
  EXPECT_TRUE(start.Result().ok);
  EXPECT_TRUE(ra->IsInSession());
  EXPECT_EQ(ra->SessionInfo().name, "ABCDEF");
  EXPECT_EQ(ra->SessionInfo().region, "eu");
  EXPECT_EQ(ra->SessionInfo().maxPlayers, 4);
  EXPECT_EQ(ra->LocalPlayer(), PlayerRef::FromId(1));
  EXPECT_TRUE(ra->IsSharedModeMasterClient());

  Ref<NetworkRunner> rb = Join(b, "ABCDEF");
  // Gives a time to hear of b before its player list and count are read.
  group.Run(0.2f);
  EXPECT_EQ(rb->LocalPlayer(), PlayerRef::FromId(2));
  EXPECT_FALSE(rb->IsSharedModeMasterClient());
  EXPECT_EQ(rb->MasterClient(), PlayerRef::FromId(1));
  EXPECT_EQ(Ids(ra->ActivePlayers()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(rb->ActivePlayers()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ra->SessionInfo().playerCount, 2);
  // A runner reports its own join too, after the connection, so a sees two joins.
  EXPECT_EQ(events, (std::vector<std::string>{"a connected", "a joined [Player:1]", "a joined [Player:2]"}));
}

TEST_F(SessionTest, AFullSessionRefusesTheStartAndTheRunnerShutsDownWithTheReason) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  Device& c = group.AddDevice("c");
  // The returned refs are dropped, yet both players are still counted at the end: a ref does not
  // decide how long its runner lives.
  Join(a, "FULL", 2);
  Join(b, "FULL", 2);
  Ref<NetworkRunner> rc = MakeRunner(c);
  std::vector<ShutdownReason> reasons;
  rc->Events().Shutdown.Add([&](NetworkRunner&, ShutdownReason r) { reasons.push_back(r); });
  Quillarc::Framework::Task<StartGameResult> start;
  c.Run([&] { start = rc->StartGame(Args("FULL", 2)); });
  ASSERT_TRUE(group.RunUntil([&] { return start.IsCompleted(); }, 2.0f));
  EXPECT_FALSE(start.Result().ok);
  EXPECT_EQ(start.Result().shutdownReason, ShutdownReason::GameIsFull);
  // The reason arrives twice, in the start's result and through the event, and the event fires
  // exactly once.
  EXPECT_EQ(reasons, (std::vector<ShutdownReason>{ShutdownReason::GameIsFull}));
  // The runner's object is gone after this step, and a ref to a destroyed object tests false.
  // Anything wanted from rc has to be read before it.
  group.Step();
  EXPECT_FALSE(rc) << "a runner that shut down destroys its object";
  ASSERT_EQ(group.network().ListSessions().size(), 1u);
  // Still two: the refused device left no trace in the count.
  EXPECT_EQ(group.network().ListSessions()[0].playerCount, 2);
}

TEST_F(SessionTest, StartsThatCannotRunFailAtOnceWithTheirReason) {
  Device& a = group.AddDevice("a");
  struct Case {
    const char* what;
    // Spoils one field of otherwise usable arguments, so the reason can be traced to that field.
    std::function<void(StartGameArgs&)> change;
    ShutdownReason reason;
  };
  const std::vector<Case> cases = {
      {"unknown region", [](StartGameArgs& a) { a.connection.fixedRegion = "mars"; }, ShutdownReason::InvalidRegion},
      {"no session name", [](StartGameArgs& a) { a.sessionName.clear(); }, ShutdownReason::InvalidArguments},
      {"no capacity", [](StartGameArgs& a) { a.playerCount = 0; }, ShutdownReason::InvalidArguments},
      {"a mode no runner has", [](StartGameArgs& a) { a.gameMode = static_cast<GameMode>(9); },
       ShutdownReason::IncompatibleConfiguration},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh runner, because the failed start shuts its runner down.
    Ref<NetworkRunner> runner = MakeRunner(a);
    StartGameArgs args = Args("X");
    c.change(args);
    Quillarc::Framework::Task<StartGameResult> start = a.Run([&] { return runner->StartGame(args); });
    // The group has not advanced since the call, so these failures are decided inside StartGame
    // without waiting for the network.
    ASSERT_TRUE(start.IsCompleted()) << c.what;
    EXPECT_FALSE(start.Result().ok) << c.what;
    EXPECT_EQ(start.Result().shutdownReason, c.reason) << c.what;
    EXPECT_TRUE(runner->IsShutdown()) << c.what;
    group.Step();
  }
  // None of the failed starts left a session behind.
  EXPECT_TRUE(group.network().ListSessions().empty());
}

// Each mode runs the same relayed session and keeps its role; a single-player start makes a
// session of one that nobody else gets into.
TEST_F(SessionTest, EveryModeRunsTheSessionInItsRoleAndASinglePlayerIsAlone) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  struct Case {
    GameMode creator, joiner;
  };
  const Case cases[] = {{GameMode::Host, GameMode::Client},
                        {GameMode::Server, GameMode::AutoHostOrClient},
                        {GameMode::Shared, GameMode::Shared}};
  int n = 0;
  for (const Case& c : cases) {
    // Each pair gets a session of its own, MODES0 to MODES2, so no pass can join what an earlier
    // one left.
    const std::string name = "MODES" + std::to_string(n++);
    Ref<NetworkRunner> ra = MakeRunner(a), rb = MakeRunner(b);
    StartGameArgs args = Args(name);
    args.gameMode = c.creator;
    a.Run([&] { ra->StartGame(args); });
    // The joiner starts only once the creator is in; otherwise it could be unclear which of them
    // created the session and so leads it.
    ASSERT_TRUE(group.RunUntil([&] { return ra->IsInSession(); }, 2.0f)) << EnumName(c.creator);
    // The same arguments serve the joiner, with nothing but the mode changed.
    args.gameMode = c.joiner;
    b.Run([&] { rb->StartGame(args); });
    ASSERT_TRUE(group.RunUntil([&] { return rb->IsInSession(); }, 2.0f)) << EnumName(c.joiner);
    EXPECT_EQ(ra->Mode(), c.creator);
    EXPECT_EQ(rb->Mode(), c.joiner);
    EXPECT_EQ(ra->SessionInfo().playerCount, 2) << EnumName(c.creator);
    EXPECT_EQ(rb->MasterClient(), ra->LocalPlayer()) << "the one that created the session leads it";
    // Both leave before the next pass makes new runners on the same devices.
    a.Run([&] { ra->Shutdown(); });
    b.Run([&] { rb->Shutdown(); });
    group.Run(0.2f);
  }

  Ref<NetworkRunner> single = MakeRunner(a);
  StartGameArgs args = Args("");
  args.gameMode = GameMode::Single;
  a.Run([&] { single->StartGame(args); });
  ASSERT_TRUE(group.RunUntil([&] { return single->IsInSession(); }, 2.0f));
  EXPECT_EQ(single->Mode(), GameMode::Single);
  // The single-player mode brings the capacity down to one, which is what turns the intruder away
  // below.
  EXPECT_EQ(single->SessionInfo().maxPlayers, 1);
  EXPECT_FALSE(single->SessionInfo().name.empty());
  // The intruder asks for the session by the name read back from the running one, so the refusal
  // is about room and not about a wrong name.
  Ref<NetworkRunner> intruder = MakeRunner(b);
  Quillarc::Framework::Task<StartGameResult> start =
      b.Run([&] { return intruder->StartGame(Args(single->SessionInfo().name)); });
  ASSERT_TRUE(group.RunUntil([&] { return start.IsCompleted(); }, 2.0f));
  EXPECT_EQ(start.Result().shutdownReason, ShutdownReason::GameIsFull);
}

TEST_F(SessionTest, ARunnerStartsOnce) {
  Device& a = group.AddDevice("a");
  Ref<NetworkRunner> runner = Join(a, "ONCE");
  auto again = a.Run([&] { return runner->StartGame(Args("OTHER")); });
  // Refused inside the call, with no step in between. Unlike the failed starts above, this one
  // leaves the runner in its session.
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result().shutdownReason, ShutdownReason::AlreadyRunning);
  EXPECT_TRUE(runner->IsInSession()) << "the running life goes on";
  // Joining a lobby counts as a start too and meets the same refusal. Its result is read straight
  // away, which relies on the task being complete on return.
  auto lobby = a.Run([&] { return runner->JoinSessionLobby("default"); });
  EXPECT_EQ(lobby.Result().shutdownReason, ShutdownReason::AlreadyRunning);
}

TEST_F(SessionTest, WhenTheMasterLeavesTheNextInJoinOrderTakesOverOnEveryDevice) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  Device& c = group.AddDevice("c");
  Ref<NetworkRunner> ra = Join(a, "BOSS");
  Ref<NetworkRunner> rb = Join(b, "BOSS");
  Ref<NetworkRunner> rc = Join(c, "BOSS");
  group.Run(0.2f);
  // Both remaining devices write into this one list, so the comparison below also fixes the order
  // between them: b's two entries, then c's two.
  std::vector<std::string> seen;
  // Added after the joins have settled, and only on the two runners that stay.
  for (auto* r : {rb.Get(), rc.Get()}) {
    r->Events().PlayerLeft.Add([&](NetworkRunner& runner, PlayerRef p) {
      // The runner already knows the new master when it reports the leave.
      seen.push_back(runner.LocalPlayer().ToString() + " left " + p.ToString() +
                     (runner.IsSharedModeMasterClient() ? " master" : ""));
    });
    r->Events().MasterClientChanged.Add([&](NetworkRunner& runner, PlayerRef p) {
      seen.push_back(runner.LocalPlayer().ToString() + " master " + p.ToString());
    });
  }
  EXPECT_TRUE(ra->IsSharedModeMasterClient());
  a.Run([&] { ra->Shutdown(); });
  EXPECT_TRUE(group.RunUntil([&] { return rb->IsSharedModeMasterClient(); }, 1.0f));
  // The wait above ends as soon as b knows it is master; c may hear of it later.
  group.Run(0.2f);
  EXPECT_FALSE(rc->IsSharedModeMasterClient());
  EXPECT_EQ(rc->MasterClient(), rb->LocalPlayer());
  // The first entry already ends in "master" although the change event comes second, so a handler
  // for the leave can rely on the new role.
  EXPECT_EQ(seen, (std::vector<std::string>{"[Player:2] left [Player:1] master", "[Player:2] master [Player:2]",
                                            "[Player:3] left [Player:1]", "[Player:3] master [Player:2]"}));
  // The last one out closes the session.
  b.Run([&] { rb->Shutdown(); });
  c.Run([&] { rc->Shutdown(); });
  group.Run(0.5f);
  EXPECT_TRUE(group.network().ListSessions().empty());
}

TEST_F(SessionTest, EveryMemberKnowsEachPlayersUserIdFromTheirStartsUntilTheyLeave) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  Device& c = group.AddDevice("c");
  Ref<NetworkRunner> ra = Join(a, "IDS", 8, "user-a");
  Ref<NetworkRunner> rb = Join(b, "IDS", 8, "user-b");
  Ref<NetworkRunner> rc = Join(c, "IDS");  // started without one
  group.Run(0.2f);
  // Kept in the same order as the expected ids, since one index serves both lists.
  const std::vector<NetworkRunner*> runners = {ra.Get(), rb.Get(), rc.Get()};
  const std::vector<std::string> expected = {"user-a", "user-b", ""};
  // Nine checks in all: each of the three runners is asked about each player, itself included.
  for (NetworkRunner* seenFrom : runners)
    for (std::size_t i = 0; i < runners.size(); ++i)
      EXPECT_EQ(seenFrom->GetPlayerUserId(runners[i]->LocalPlayer()), expected[i])
          << seenFrom->LocalPlayer().ToString() << " about " << runners[i]->LocalPlayer().ToString();
  // Taken before the shutdown, as the runner's object does not outlive it for long.
  const PlayerRef left = rb->LocalPlayer();
  b.Run([&] { rb->Shutdown(); });
  group.Run(0.3f);
  // The id is forgotten with the player who left, while those who stay keep theirs.
  EXPECT_EQ(ra->GetPlayerUserId(left), "");
  EXPECT_EQ(rc->GetPlayerUserId(ra->LocalPlayer()), "user-a");
}

TEST_F(SessionTest, AUserIdIsOnlyWhatTheBackEndSaysTheJoiningSessionIs) {
  Device& a = group.AddDevice("a");
  Device& forger = group.AddDevice("forger");
  Ref<NetworkRunner> ra = Join(a, "IDS", 8, "user-a");
  // A device that names someone else's id where its session belongs proves nothing.
  Ref<NetworkRunner> rf = MakeRunner(forger);
  StartGameArgs args = Args("IDS");
  // The token is a plain user id here. The start still succeeds, but neither side learns an id
  // from it.
  args.authValues.sessionToken = "user-a";
  forger.Run([&] { rf->StartGame(args); });
  ASSERT_TRUE(group.RunUntil([&] { return rf->IsInSession(); }, 2.0f));
  group.Run(0.2f);
  EXPECT_EQ(ra->GetPlayerUserId(rf->LocalPlayer()), "");
  EXPECT_EQ(rf->GetPlayerUserId(rf->LocalPlayer()), "");
  // The forger still learns a's id, so only its own claim went unrecognised.
  EXPECT_EQ(rf->GetPlayerUserId(ra->LocalPlayer()), "user-a");
}

// Builds its own group instead of using the fixture, with nothing but a region in the settings.
TEST(SessionUserIds, ACloudWithoutTheBackEndsAnswerKnowsNobodysUserId) {
  TempFolder temp;
  NetworkSettings settings;
  settings.regions = {{"eu", 0.010f}};
  DeviceGroup group(settings, temp.path());
  Device& a = group.AddDevice("a");
  Ref<NetworkRunner> runner = MakeRunner(a);
  StartGameArgs args;
  args.sessionName = "IDS";
  args.playerCount = 4;
  args.connection.fixedRegion = "eu";
  args.authValues.sessionToken = "session-of-user-a";
  a.Run([&] { runner->StartGame(args); });
  // The ref is tested first because a failed start would destroy the runner while the group runs.
  ASSERT_TRUE(group.RunUntil([&] { return runner && runner->IsInSession(); }, 2.0f));
  // Without an answer about the token the player still gets in, just with no user id.
  EXPECT_EQ(runner->GetPlayerUserId(runner->LocalPlayer()), "");
}

TEST_F(SessionTest, EachDeviceSeesOnlyItsOwnRunners) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  Ref<NetworkRunner> ra = Join(a, "MINE");
  // This one has not started anything, yet it is listed below: being on the device is enough.
  Ref<NetworkRunner> lobby = MakeRunner(a, "Lobby");
  Ref<NetworkRunner> rb = Join(b, "MINE");
  // Instances takes no argument, so the device whose Run makes the call decides what is listed.
  // The order is that of creation.
  EXPECT_EQ(a.Run([] { return NetworkRunner::Instances(); }), (std::vector<NetworkRunner*>{ra.Get(), lobby.Get()}));
  EXPECT_EQ(b.Run([] { return NetworkRunner::Instances(); }), (std::vector<NetworkRunner*>{rb.Get()}));
}

TEST_F(SessionTest, SessionsAreSeparateByRegionAndApplicationVersion) {
  Device& a = group.AddDevice("a");
  Device& b = group.AddDevice("b");
  Device& c = group.AddDevice("c");
  Ref<NetworkRunner> ra = Join(a, "SAME");
  Ref<NetworkRunner> rb = MakeRunner(b);
  Ref<NetworkRunner> rc = MakeRunner(c);
  StartGameArgs otherVersion = Args("SAME");
  otherVersion.connection.appVersion = "2.0";
  StartGameArgs otherRegion = Args("SAME");
  otherRegion.connection.fixedRegion = "us";
  // Neither start is awaited by itself; the half second below has to cover both.
  b.Run([&] { rb->StartGame(otherVersion); });
  c.Run([&] { rc->StartGame(otherRegion); });
  group.Run(0.5f);
  EXPECT_EQ(ra->ActivePlayers().size(), 1u);
  // Player 1 on b and on c means that each opened a session of its own rather than joining a's.
  EXPECT_EQ(rb->LocalPlayer(), PlayerRef::FromId(1));
  EXPECT_EQ(rc->LocalPlayer(), PlayerRef::FromId(1));
  EXPECT_EQ(rc->SessionInfo().region, "us");
  // Three sessions under one name, told apart by version or region.
  EXPECT_EQ(group.network().ListSessions().size(), 3u);
}

TEST_F(SessionTest, WithoutAFixedRegionTheBestRegionIsUsed) {
  Device& a = group.AddDevice("a");
  Ref<NetworkRunner> runner = MakeRunner(a);
  StartGameArgs args = Args("BEST");
  // Leaving the region out asks for a choice, whereas naming an unknown one makes the start fail.
  args.connection.fixedRegion.clear();
  a.Run([&] { runner->StartGame(args); });
  ASSERT_TRUE(group.RunUntil([&] { return runner->IsInSession(); }, 2.0f));
  EXPECT_EQ(runner->SessionInfo().region, "eu");  // 10 ms beats 40 ms
}
