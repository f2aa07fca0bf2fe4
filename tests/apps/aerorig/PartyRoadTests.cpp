// Three devices meet as friends through the social popups and form one closed party, race as
// it and keep racing when their leader's connection goes between races, while a hostile
// member's orders and forged invite are refused; back from racing the party changes hands,
// loses a member, turns it down at its door, takes it back on a friend's word and is
// disbanded.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road/MainRoad.hpp"

namespace {

using Aerorig::MainRoadOptions;
using Aerorig::MainRoadResult;
using Aerorig::RunMainRoad;

bool Saw(const MainRoadResult& result, const std::string& device, const std::string& line) {
  auto it = result.party.find(device);
  return it != result.party.end() && std::find(it->second.begin(), it->second.end(), line) != it->second.end();
}

std::size_t Count(const MainRoadResult& result, const std::string& device, const std::string& line) {
  auto it = result.party.find(device);
  return it == result.party.end() ? 0 : static_cast<std::size_t>(std::count(it->second.begin(), it->second.end(), line));
}

// A line that begins so: the friends' joins may come in either order.
bool SawStart(const MainRoadResult& result, const std::string& device, const std::string& start) {
  auto it = result.party.find(device);
  if (it == result.party.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const std::string& line) { return line.starts_with(start); });
}

// The lines of `device` hold `expected` in that order, others between them.
::testing::AssertionResult InOrder(const MainRoadResult& result, const std::string& device,
                                   const std::vector<std::string>& expected) {
  auto it = result.party.find(device);
  if (it == result.party.end()) return ::testing::AssertionFailure() << device << " told nothing";
  auto at = it->second.begin();
  for (const std::string& line : expected) {
    at = std::find(at, it->second.end(), line);
    if (at == it->second.end()) {
      auto failure = ::testing::AssertionFailure() << device << " did not tell, in its turn: " << line << "\n told:";
      for (const std::string& told : it->second) failure << "\n  " << told;
      return failure;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// The device whose line begins so (on any device) names after it, or empty.
std::string Named(const MainRoadResult& result, const std::string& start, const std::string& end = "") {
  for (const auto& [device, lines] : result.party)
    for (const std::string& line : lines)
      if (line.starts_with(start) && line.ends_with(end))
        return line.substr(start.size(), line.size() - start.size() - end.size());
  return {};
}

// Back from racing, the party changes hands as each device sees it: whoever leads hands the
// lead to one of the two players who are not friends of each other, who removes the other;
// that one asks the new leader through its party link to be let in and is turned down, names
// the party's id at its door and is turned down by the leader's game, asks the first player (a
// friend) and is let in on that friend's word; then the new leader disbands the party and
// everyone is alone in a new one.
TEST(PartyRoad, BackFromRacingThePartyChangesHandsLosesAMemberTakesItBackAndIsDisbanded) {
  MainRoadOptions options;
  options.devices = 3;
  options.races = 1;
  options.laps = 1;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  for (const char* device : {"phone-1", "phone-2", "phone-3"}) ASSERT_EQ(result.races.at(device).size(), 1u) << device;
  const std::string leader = Named(result, "party: the player hands the lead to ");
  const std::string removed = Named(result, "party: the player removes ", " from the party");
  ASSERT_TRUE((leader == "phone-2" && removed == "phone-3") || (leader == "phone-3" && removed == "phone-2"))
      << leader << " leads, " << removed << " is removed";
  const std::string joinedAlone = "party: in a party of 1 member led by this player (JoinCreated)";
  EXPECT_TRUE(InOrder(result, leader,
                      {"party: the lead passes to this player", "party: the player removes " + removed + " from the party",
                       "party: " + removed + " left, 2 members", "messages: a join request from " + removed,
                       "party: the player's game turns " + removed + " down at the party's door",
                       "party: the player's game lets " + removed + " in", "party: " + removed + " joined, 3 members",
                       "party: the player disbands the party", "party: left the party (LeaveDisband)", joinedAlone}));
  EXPECT_TRUE(InOrder(result, removed,
                      // Its party of one is told when its own arrival comes back, maybe after the
                      // request went.
                      {"party: the lead passes to " + leader, "party: left the party (LeaveLocal)",
                       "-- the player opens " + leader + "'s party link to be let into the party",
                       "messages: a join request goes to " + leader, "messages: " + leader + " turned the join request down",
                       "-- the player joins the party by its id anyway", "party: the join did not go through",
                       "-- the player presses join on phone-1's row in its friends popup",
                       "messages: a join request goes to phone-1", "messages: phone-1 lets the player in",
                       "party: in a party of 3 members led by " + leader + " (JoinInAppInvite)",
                       "party: left the party (LeaveKicked)", joinedAlone}));
  EXPECT_TRUE(InOrder(result, "phone-1",
                      {"party: the lead passes to " + leader, "party: " + removed + " left, 2 members",
                       "messages: a join request from " + removed, "party: " + removed + " joined, 3 members",
                       "party: left the party (LeaveKicked)", joinedAlone}));
  // Neither the refusal nor the door let anyone in: only the friend's word brought the removed
  // player back.
  EXPECT_EQ(Count(result, leader, "party: " + removed + " joined, 3 members"), 1u);
  EXPECT_EQ(Count(result, leader, "party: the player's game lets " + removed + " in"), 1u);
  EXPECT_EQ(Named(result, "party: the farewell stops at its step "), "");
}

TEST(PartyRoad, FriendsRaceAsAPartyAndTheLeadPassesToAMemberStillRacing) {
  MainRoadOptions options;
  options.devices = 3;
  options.races = 2;
  options.laps = 1;
  options.dropLeaderBetweenRaces = true;
  options.hostileMember = 2;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");

  // The first player asked each from their info popup, and each accepted in its friends popup.
  for (const char* member : {"phone-2", "phone-3"}) {
    EXPECT_TRUE(Saw(result, "phone-1", std::string("social: the player opens ") + member + "'s info and presses add friend"));
    EXPECT_TRUE(Saw(result, member, "social: the friends popup lists the friend request from phone-1; the player presses accept"));
  }
  EXPECT_TRUE(Saw(result, "phone-1", "friends: 2 friends"));
  // The friends joined the first player's party on its invite, accepted in their friends
  // popups, or, new to the game (they show as in the tutorial until their first race, and the
  // invite popup lists no one there), through the party link it shared. Either way the closed
  // party's leader let its friends in.
  EXPECT_TRUE(SawStart(result, "phone-1", "party: phone-2 joined"));
  EXPECT_TRUE(SawStart(result, "phone-1", "party: phone-3 joined"));
  EXPECT_TRUE(SawStart(result, "phone-1", "party: in a party of 1 member led by this player"));
  for (const char* member : {"phone-2", "phone-3"}) {
    const auto& lines = result.party.at(member);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("party: in a party of ") && line.ends_with(" led by phone-1 (JoinInAppInvite)");
    })) << member << " was let in";
    const bool invited = static_cast<bool>(InOrder(result, member, {"messages: a party invite from phone-1",
                                                  "social: the friends popup lists the party invitation from phone-1; "
                                                  "the player presses accept"}));
    const bool linked = static_cast<bool>(InOrder(result, member, {"-- the player opens the party link phone-1 shared",
                                                 "messages: a join request goes to phone-1",
                                                 "messages: phone-1 lets the player in"}));
    EXPECT_TRUE(invited != linked) << member << " joined one way";
    if (invited) EXPECT_TRUE(Saw(result, "phone-1", std::string("messages: a party invite goes to ") + member + " in the game"));
    if (linked) {
      EXPECT_TRUE(Saw(result, "phone-1", std::string("social: the invite popup does not list ") + member + ", new to the game"));
      EXPECT_TRUE(SawStart(result, "phone-1", "social: the player shares the party link from the friends popup's party tab"));
    }
    EXPECT_TRUE(Saw(result, "phone-1", std::string("party: the player's game lets ") + member + " in"));
    // The hostile member's invite to phone-2 in the leader's name was dropped: its sender is not
    // the leader, so only the leader's own invite was held, if there was one.
    EXPECT_EQ(Count(result, member, "messages: a party invite from phone-1"), invited ? 1u : 0u) << member;
  }
  EXPECT_TRUE(SawStart(result, "phone-3", "party: left the party (LeaveChangingParty)"));
  EXPECT_TRUE(Saw(result, "phone-2", "messages: a message whose payload names another sender is dropped"));
  // The members saw the party's notice while the leader looked for the race, and it closed once
  // they were finding it too.
  for (const char* member : {"phone-2", "phone-3"})
    EXPECT_TRUE(InOrder(result, member, {"party: the notice reads \"Your party is looking for a race\"", "party: the notice closes"}))
        << member;
  // The party's players met in its voice chat: the first spoke, the second heard it and muted.
  for (const char* device : {"phone-1", "phone-2", "phone-3"})
    EXPECT_TRUE(Saw(result, device, "voice: joined the party's voice chat")) << device;
  EXPECT_TRUE(Saw(result, "phone-2", "voice: hears phone-1 speaking"));
  EXPECT_TRUE(Saw(result, "phone-3", "voice: hears phone-1 speaking"));
  EXPECT_TRUE(Saw(result, "phone-1", "voice: sees phone-2 muted"));
  // The members followed the leader's session, named in its party data.
  EXPECT_TRUE(Saw(result, "phone-2", "party: the leader's race session is in the party data"));

  // The hostile member's orders moved nobody: everyone finished the first race together.
  for (const char* device : {"phone-1", "phone-2", "phone-3"}) ASSERT_GE(result.races.at(device).size(), 1u) << device;
  const auto& first = result.races.at("phone-1")[0];
  EXPECT_EQ(result.races.at("phone-2")[0].placement, first.placement);
  EXPECT_EQ(result.races.at("phone-3")[0].placement, first.placement);

  // The leader dropped after the first race; the lead went to the member next in the party,
  // who raced on in the same session with the other member.
  EXPECT_EQ(result.races.at("phone-1").size(), 1u);
  EXPECT_TRUE(Saw(result, "phone-3", "party: phone-1 left, 2 members"));
  EXPECT_TRUE(Saw(result, "phone-3", "party: the lead passes to phone-2"));
  EXPECT_TRUE(Saw(result, "phone-2", "party: the lead passes to this player"));
  ASSERT_EQ(result.races.at("phone-2").size(), 2u);
  ASSERT_EQ(result.races.at("phone-3").size(), 2u);
  EXPECT_EQ(result.races.at("phone-2")[1].placement, result.races.at("phone-3")[1].placement);
  EXPECT_EQ(result.races.at("phone-2")[1].track, result.races.at("phone-3")[1].track);

  // Back from racing, the two left say goodbye: the lead goes to the other, which removes the
  // one who led; not its friend, that one is turned down when it asks back in; the new leader
  // disbands.
  const std::string leader = Named(result, "party: the player hands the lead to ");
  const std::string removed = Named(result, "party: the player removes ", " from the party");
  ASSERT_TRUE((leader == "phone-2" && removed == "phone-3") || (leader == "phone-3" && removed == "phone-2"))
      << leader << " leads, " << removed << " is removed";
  EXPECT_TRUE(InOrder(result, removed,
                      {"party: the player hands the lead to " + leader, "party: the lead passes to " + leader,
                       "party: left the party (LeaveLocal)", "messages: a join request goes to " + leader,
                       "messages: " + leader + " turned the join request down", "party: the join did not go through"}));
  EXPECT_TRUE(InOrder(result, leader,
                      {"party: the lead passes to this player", "party: " + removed + " left, 1 member",
                       "messages: a join request from " + removed,
                       "party: the player's game turns " + removed + " down at the party's door",
                       "party: the player disbands the party", "party: left the party (LeaveDisband)"}));
  EXPECT_EQ(Named(result, "party: the farewell stops at its step "), "");
}

}  // namespace
