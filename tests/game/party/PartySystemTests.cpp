// Three phones in parties of the embedded back-end's real-time socket.

#include "game/party/PartyTestSupport.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"

#include <mutex>

namespace PartyTests {

namespace {

TEST_F(PartyTest, ASignedInPlayerIsAlwaysInAPartyAndFriendsJoinIt) {
  std::vector<std::string> logged;
  std::mutex loggedLock;
  const Platform::EventHandle logging = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& entry) {
    std::lock_guard lock(loggedLock);
    logged.push_back(entry.message);
  });
  Phone& a = AddPhone("a");
  Phone& b = AddPhone("b");
  Phone& c = AddPhone("c");
  EXPECT_FALSE(a.party->IsInParty());
  EXPECT_EQ(a.party->PartyID(), "");
  EXPECT_TRUE(a.party->IsPartyLeader()) << "outside a party the player leads itself";
  EXPECT_EQ(a.party->GetPartyMemberCount(), 1);
  for (Phone* phone : {&a, &b, &c}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1) && InPartyOf(c, 1); }));
  ASSERT_TRUE(Until([&] { return a.heard.Has("self joined JoinCreated"); }));
  EXPECT_NE(a.party->PartyID(), b.party->PartyID());

  Join(b, a);
  Join(c, a);
  ASSERT_TRUE(Until([&] { return Together({&a, &b, &c}); }));
  // The old party of one is left before the new one is joined.
  const auto& lines = b.heard.lines;
  auto left = std::find(lines.begin(), lines.end(), "self left LeaveChangingParty");
  auto joined = std::find(lines.begin(), lines.end(), "self joined JoinFriend");
  ASSERT_NE(joined, lines.end());
  EXPECT_LT(left, joined);
  EXPECT_TRUE(a.heard.Has("joined " + b.UserId()));
  EXPECT_TRUE(a.heard.Has("joined " + c.UserId()));
  EXPECT_TRUE(a.party->IsPartyLeader());
  EXPECT_FALSE(b.party->IsPartyLeader());
  EXPECT_TRUE(b.party->IsPartyLeader(a.UserId()));
  EXPECT_TRUE(b.party->IsPartyMember("account-c")) << "members are known by their account id too";
  SKV::PartyMemberData seen;
  ASSERT_TRUE(c.party->TryGetMember(b.UserId(), seen));
  EXPECT_EQ(seen.username, "b");
  EXPECT_EQ(seen.version, "1.4.0");
  EXPECT_EQ(a.party->GetPartyMemberCount(), 3);
  EXPECT_TRUE(a.party->IsOurPartyFull());

  // Accepting an invite to the party the player is in changes nothing.
  EXPECT_FALSE(b.Run([&] { return b.party->AcceptInvite(a.party->PartyID(), EJoinPartyReason::JoinInAppInvite); }));
  EXPECT_FALSE(b.Run([&] { return b.party->AcceptInvite("", EJoinPartyReason::JoinInAppInvite); }));

  // The party's id is what lets anyone in: it never goes to the log.
  Platform::Console::Written().Remove(logging);
  std::lock_guard lock(loggedLock);
  EXPECT_FALSE(logged.empty());
  for (const std::string& line : logged) EXPECT_EQ(line.find(a.party->PartyID()), std::string::npos) << line;
}

TEST_F(PartyTest, TheLeadIsHandedOverMembersAreRemovedAndADisbandLeavesEveryoneAPartyOfOne) {
  auto [a, b, c] = PartyOfThree();
  ASSERT_TRUE(Together({&a, &b, &c}));
  const std::string partyId = a.party->PartyID();

  // Only the leader kicks or promotes, and the lead goes only to a member of this party.
  EXPECT_FALSE(b.Run([&] { return b.party->KickPartyMember(c.UserId()); }));
  auto presenceOfB = a.party->GetMemberPresenceByID(b.UserId());
  ASSERT_TRUE(presenceOfB);
  Platform::Backend::UserPresence stranger = *presenceOfB;
  stranger.user_id = "not-a-member";
  EXPECT_FALSE(a.Run([&] { return a.party->PromoteMemberToLeader(stranger); }));
  Platform::Backend::UserPresence otherSession = *presenceOfB;
  otherSession.session_id = "another-session";
  EXPECT_FALSE(a.Run([&] { return a.party->PromoteMemberToLeader(otherSession); }));
  EXPECT_FALSE(b.Run([&] { return b.party->AcceptJoinRequest(*presenceOfB); })) << "a member does not answer requests";

  ASSERT_TRUE(a.Run([&] { return a.party->PromoteMemberToLeader(*presenceOfB); }));
  // Every member hears of the new leader in its own time, the old leader too.
  ASSERT_TRUE(Until([&] {
    return b.party->IsPartyLeader() && c.party->IsPartyLeader(b.UserId()) && a.party->IsPartyLeader(b.UserId());
  }));
  EXPECT_TRUE(a.heard.Has("leader " + b.UserId()));
  EXPECT_FALSE(a.party->IsPartyLeader());

  // The new leader removes c, who ends up in a party of one of its own.
  ASSERT_TRUE(b.Run([&] { return b.party->KickPartyMemberByCanonicalId("account-c"); }));
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 2) && InPartyOf(b, 2) && InPartyOf(c, 1); }));
  EXPECT_TRUE(a.heard.Has("left " + c.UserId()));
  EXPECT_NE(c.party->PartyID(), partyId);
  EXPECT_FALSE(b.Run([&] { return b.party->KickPartyMemberByCanonicalId("account-nobody"); }));

  b.Run([&] { b.party->DisbandParty(); });
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1) && a.party->PartyID() != partyId &&
                                 b.party->PartyID() != partyId; }));
  EXPECT_TRUE(b.heard.Has("self left LeaveDisband"));
  EXPECT_TRUE(a.heard.Has("self left LeaveKicked"));
  EXPECT_NE(a.party->PartyID(), b.party->PartyID());
}

TEST_F(PartyTest, AJoinRequestToAClosedPartyIsAnsweredByTheLeader) {
  Tessarine::Party::PartySystemConfig closed;
  closed._isInviteOnly = true;
  Phone& a = AddPhone("a", closed);
  Phone& b = AddPhone("b", closed);
  for (Phone* phone : {&a, &b}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1); }));
  Join(b, a);
  ASSERT_TRUE(Until([&] { return b.party->State() == State::Joining; }));
  Frames(30);
  EXPECT_EQ(b.party->State(), State::Joining) << "waits for the leader";
  auto requests = Off([&] { return a.socket->ListPartyJoinRequestsAsync(a.party->PartyID()).Result(); });
  ASSERT_EQ(requests.presences.size(), 1u);
  ASSERT_TRUE(a.Run([&] { return a.party->AcceptJoinRequest(requests.presences[0]); }));
  ASSERT_TRUE(Until([&] { return Together({&a, &b}); }));
  EXPECT_TRUE(b.heard.Has("self joined JoinFriend"));
}

TEST_F(PartyTest, AMemberWhoseConnectionDropsRejoinsThePartyOnceBack) {
  auto [a, b, c] = PartyOfThree();
  ASSERT_TRUE(Together({&a, &b, &c}));
  const std::string partyId = a.party->PartyID();

  Off([&] { c.socket->CloseAsync().Wait(); });
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 2) && InPartyOf(b, 2); }));
  // An overlay stops the game's clock on c meanwhile: the rejoin counts real time.
  c.Run([] { Platform::Time::SetTimeScale(0.0f); });
  Connect(c);
  ASSERT_TRUE(Until([&] { return c.party->State() == State::Joining; }));
  // The rejoin waits its 3.5 s before it is tried.
  Frames(120);
  EXPECT_EQ(c.party->State(), State::Joining);
  ASSERT_TRUE(Until([&] { return Together({&a, &b, &c}); }));
  EXPECT_EQ(c.party->PartyID(), partyId);
  EXPECT_TRUE(c.heard.Has("self joined JoinReconnect"));
  c.Run([] { Platform::Time::SetTimeScale(1.0f); });
}

TEST_F(PartyTest, APlayerAloneInAPartyGetsANewOneAfterAConnectionLoss) {
  Phone& a = AddPhone("a");
  Connect(a);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1); }));
  const std::string first = a.party->PartyID();
  Off([&] { a.socket->CloseAsync().Wait(); });
  Frames(5);
  Connect(a);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && a.party->PartyID() != first; }));
}

TEST_F(PartyTest, AMemberSpeaksOnlyForItselfAndOnlyTheLeaderForTheParty) {
  auto [a, b, c] = PartyOfThree();
  ASSERT_TRUE(Together({&a, &b, &c}));
  const std::string partyId = a.party->PartyID();

  // b, hostile, names a session as if it led the party and claims to be c.
  const std::int64_t partyDataCode = static_cast<std::int64_t>(Tessarine::Party::EPartyOps::PartyData);
  const std::int64_t memberDataCode = static_cast<std::int64_t>(Tessarine::Party::EPartyOps::MemberData);
  Off([&] { b.socket->SendPartyDataAsync(partyId, partyDataCode, R"({"sID":"FAKE","rID":"eu"})").Wait(); });
  Off([&] { b.socket->SendPartyDataAsync(partyId, memberDataCode, R"j({"i":"account-c","u":"c (forged)"})j").Wait(); });
  a.Run([&] {
    a.party->SetSharedPartyData({std::string("REAL"), std::string("eu")});
    a.party->SerializeAndSendSharedPartyData();
  });
  ASSERT_TRUE(Until([&] { return c.party->GetLeaderRoomCode() == "REAL"; }));
  Frames(10);
  for (const SKV::PartyData& heard : c.heard.partyData) EXPECT_NE(heard.serverCode, "FAKE") << "only the leader's";
  EXPECT_EQ(c.party->GetLeaderRoomCode(), "REAL");
  SKV::PartyMemberData cAsASees;
  ASSERT_TRUE(a.party->TryGetMember(c.UserId(), cAsASees));
  EXPECT_EQ(cAsASees.username, "c");
  // What b said is taken as b's own, never as c's; it may reach a after the leader's data reached c.
  ASSERT_TRUE(Until([&] {
    for (const auto& [sender, data] : a.heard.memberData)
      if (data.username == "c (forged)") return true;
    return false;
  }));
  int forgedAsB = 0;
  for (const auto& [sender, data] : a.heard.memberData) {
    if (data.username != "c (forged)") continue;
    EXPECT_EQ(sender, b.UserId());
    ++forgedAsB;
  }
  EXPECT_EQ(forgedAsB, 1);

  // Other codes are party messages, with the sender the server stamped.
  Off([&] { b.socket->SendPartyDataAsync(partyId, 327, "{}").Wait(); });
  ASSERT_TRUE(Until([&] { return !a.heard.messages.empty(); }));
  EXPECT_EQ(a.heard.messages[0], std::make_pair(b.UserId(), std::int64_t{327}));
}

TEST_F(PartyTest, TheVoiceChatKeyComesOnlyFromTheLeaderAndOutlivesANewRaceSession) {
  auto [a, b, c] = PartyOfThree();
  ASSERT_TRUE(Together({&a, &b, &c}));
  const std::string partyId = a.party->PartyID();
  const std::string key = a.party->VoiceChatSecret();
  // The leader's own key: the party's id, which the voice service checks, and a random part.
  ASSERT_EQ(key.rfind(partyId + "/", 0), 0u) << key;
  EXPECT_GE(key.size(), partyId.size() + 1 + 48);
  ASSERT_TRUE(Until([&] { return b.party->VoiceChatSecret() == key && c.party->VoiceChatSecret() == key; }));

  // A member's forged party data changes no one's key; the leader's next race session keeps it.
  const std::int64_t partyDataCode = static_cast<std::int64_t>(Tessarine::Party::EPartyOps::PartyData);
  Off([&] { b.socket->SendPartyDataAsync(partyId, partyDataCode, R"({"sID":"MENU","vID":"forged"})").Wait(); });
  a.Run([&] {
    a.party->SetSharedPartyData({std::string("RACE"), std::string("eu")});
    a.party->SerializeAndSendSharedPartyData();
  });
  ASSERT_TRUE(Until([&] { return c.party->GetLeaderRoomCode() == "RACE"; }));
  for (Phone* phone : {&a, &b, &c}) EXPECT_EQ(phone->party->VoiceChatSecret(), key) << phone->UserId();
}

}  // namespace

}  // namespace PartyTests
