// Starting, joining and leaving shared sessions; players, the master client and capacity.

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

namespace {

class SessionTest : public RealtimeTest {};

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
  ra->Events().ConnectedToServer.Add([&](NetworkRunner&) { events.push_back("a connected"); });
  ra->Events().PlayerJoined.Add([&](NetworkRunner&, PlayerRef p) { events.push_back("a joined " + p.ToString()); });

  Quillarc::Framework::Task<StartGameResult> start;
  a.Run([&] { start = ra->StartGame(Args("ABCDEF", 4)); });
  ASSERT_TRUE(group.RunUntil([&] { return start.IsCompleted(); }, 2.0f));
  EXPECT_TRUE(start.Result().ok);
  EXPECT_TRUE(ra->IsInSession());
  EXPECT_EQ(ra->SessionInfo().name, "ABCDEF");
  EXPECT_EQ(ra->SessionInfo().region, "eu");
  EXPECT_EQ(ra->SessionInfo().maxPlayers, 4);
  EXPECT_EQ(ra->LocalPlayer(), PlayerRef::FromId(1));
  EXPECT_TRUE(ra->IsSharedModeMasterClient());

  Ref<NetworkRunner> rb = Join(b, "ABCDEF");
  group.Run(0.2f);
  EXPECT_EQ(rb->LocalPlayer(), PlayerRef::FromId(2));
  EXPECT_FALSE(rb->IsSharedModeMasterClient());
  EXPECT_EQ(rb->MasterClient(), PlayerRef::FromId(1));
  EXPECT_EQ(Ids(ra->ActivePlayers()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(rb->ActivePlayers()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ra->SessionInfo().playerCount, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"a connected", "a joined [Player:1]", "a joined [Player:2]"}));
}
