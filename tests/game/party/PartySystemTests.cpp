// Three phones in parties of the embedded back-end's real-time socket.

#include "game/party/PartyTestSupport.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"

#include <atomic>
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

Tessarine::Party::PartySystemConfig Closed() {
  Tessarine::Party::PartySystemConfig closed;
  closed._isInviteOnly = true;
  return closed;
}

// A stranger who learned the party's id only asks: the leader's game lets in whom its judge
// welcomes, and a member it lost comes back without being asked about; a stranger, and a
// member the leader removed, are turned down and end up in a party of their own, having
// heard nothing of the party.
TEST_F(PartyTest, AClosedPartysLeaderLetsInWhomItWelcomesAndTurnsTheRestDown) {
  Phone& a = AddPhone("a", Closed());
  Phone& b = AddPhone("b", Closed());
  Phone& c = AddPhone("c", Closed());
  for (Phone* phone : {&a, &b, &c}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1) && InPartyOf(c, 1); }));
  bool welcomeB = true;
  a.Run([&] {
    a.party->SetJoinRequestJudge([&](const PartySystem::Presence& asking) { return welcomeB && asking.user_id == b.UserId(); });
  });
  const std::string partyId = a.party->PartyID();
  const std::string ownOfC = c.party->PartyID();

  Join(c, a);
  ASSERT_TRUE(Until([&] { return c.party->State() == State::Joining; }));
  ASSERT_TRUE(Until([&] { return InPartyOf(c, 1) && c.party->PartyID() != ownOfC; })) << "turned down, in a new party";
  EXPECT_NE(c.party->PartyID(), partyId);
  EXPECT_TRUE(std::find(c.heard.errors.begin(), c.heard.errors.end(), PartySystemError::JoinPartyFailed) != c.heard.errors.end());
  EXPECT_TRUE(InPartyOf(a, 1));
  EXPECT_TRUE(c.heard.partyData.empty()) << "nothing of the party reached the stranger";

  Join(b, a);
  ASSERT_TRUE(Until([&] { return Together({&a, &b}); }));
  EXPECT_TRUE(b.heard.Has("self joined JoinFriend"));

  // Welcomed by no one now, b still comes back after losing its connection.
  welcomeB = false;
  Off([&] { b.socket->CloseAsync().Wait(); });
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1); }));
  Connect(b);
  ASSERT_TRUE(Until([&] { return Together({&a, &b}) && b.heard.Has("self joined JoinReconnect"); }));

  // Removed, b is sent away and not let back.
  ASSERT_TRUE(a.Run([&] { return a.party->KickPartyMember(b.UserId()); }));
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1) && b.party->PartyID() != partyId; }));
  const std::string ownOfB = b.party->PartyID();
  Join(b, a);
  ASSERT_TRUE(Until([&] { return b.party->State() == State::Joining; }));
  ASSERT_TRUE(Until([&] { return InPartyOf(b, 1) && b.party->PartyID() != ownOfB; }));
  EXPECT_TRUE(InPartyOf(a, 1));
}

// A join the leader never answers is given up after the join-request time-out, and withdrawn;
// the player is not left joining for ever.
TEST_F(PartyTest, AJoinRequestLeftUnansweredIsGivenUpAndWithdrawn) {
  Tessarine::Party::PartySystemConfig impatient = Closed();
  impatient._joinRequestTimeout = 1.0f;
  Phone& d = AddPhone("d", impatient);
  Connect(d);
  ASSERT_TRUE(Until([&] { return InPartyOf(d, 1); }));
  const std::string own = d.party->PartyID();
  // A leader whose game never answers.
  auto silent = Off([&] { return backend.SignIn(backend.SignInIdentity()); });
  auto socket = backend.client->NewSocket(false);
  Off([&] { socket->ConnectAsync(silent, true, 5).Wait(); });
  auto party = Off([&] { return socket->CreatePartyAsync(false, 3).Result(); });
  d.Run([&] { d.party->JoinParty(party.party_id, EJoinPartyReason::JoinFriend); });
  ASSERT_TRUE(Until([&] {
    return !Off([&] { return socket->ListPartyJoinRequestsAsync(party.party_id).Result(); }).presences.empty();
  }));
  ASSERT_TRUE(Until([&] { return InPartyOf(d, 1) && d.party->PartyID() != own; }));
  EXPECT_TRUE(Off([&] { return socket->ListPartyJoinRequestsAsync(party.party_id).Result(); }).presences.empty());
  Off([&] { socket->CloseAsync().Wait(); });
}

// A request made to a leader who then hands the lead on is the new leader's to answer.
TEST_F(PartyTest, RequestsWaitingAtALeaderWhoHandsTheLeadOnAreAnsweredByTheNewOne) {
  Phone& b = AddPhone("b", Closed());
  Phone& c = AddPhone("c", Closed());
  for (Phone* phone : {&b, &c}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(b, 1) && InPartyOf(c, 1); }));
  b.Run([&] { b.party->SetJoinRequestJudge([&](const PartySystem::Presence& asking) { return asking.user_id == c.UserId(); }); });
  // The first leader's game answers no request.
  auto firstLeader = Off([&] { return backend.SignIn(backend.SignInIdentity()); });
  auto socket = backend.client->NewSocket(false);
  Off([&] { socket->ConnectAsync(firstLeader, true, 5).Wait(); });
  auto party = Off([&] { return socket->CreatePartyAsync(false, 3).Result(); });
  auto requests = [&] { return Off([&] { return socket->ListPartyJoinRequestsAsync(party.party_id).Result(); }).presences; };
  b.Run([&] { b.party->JoinParty(party.party_id, EJoinPartyReason::JoinFriend); });
  ASSERT_TRUE(Until([&] { return requests().size() == 1; }));
  Off([&] { socket->AcceptPartyMemberAsync(party.party_id, requests()[0]).Wait(); });
  ASSERT_TRUE(Until([&] { return InPartyOf(b, 2); }));
  c.Run([&] { c.party->JoinParty(party.party_id, EJoinPartyReason::JoinFriend); });
  ASSERT_TRUE(Until([&] { return requests().size() == 1; }));
  const Platform::Backend::UserPresence presenceOfB = *b.party->GetMemberPresenceByID(b.UserId());
  Off([&] { socket->PromotePartyMemberAsync(party.party_id, presenceOfB).Wait(); });
  ASSERT_TRUE(Until([&] { return InPartyOf(c, 3) && InPartyOf(b, 3) && b.party->IsPartyLeader(); }));
  Off([&] { socket->CloseAsync().Wait(); });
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

// A second connection within the rejoin's 3.5 s gives the player a new party: the rejoin
// scheduled for the old one is off, and the player does not "rejoin" the new one and hang
// there joining.
TEST_F(PartyTest, AReconnectionWithinTheRejoinsWaitCancelsItAndThePlayerStaysInItsNewParty) {
  auto [a, b, c] = PartyOfThree();
  ASSERT_TRUE(Together({&a, &b, &c}));
  Off([&] { c.socket->CloseAsync().Wait(); });
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 2); }));
  Connect(c);
  ASSERT_TRUE(Until([&] { return c.party->State() == State::Joining; }));
  Off([&] { c.socket->CloseAsync().Wait(); });
  Connect(c);
  ASSERT_TRUE(Until([&] { return InPartyOf(c, 1); }));
  const std::string fresh = c.party->PartyID();
  Frames(300);  // past the 3.5 s the old rejoin waited
  EXPECT_EQ(c.party->State(), State::InParty);
  EXPECT_EQ(c.party->PartyID(), fresh);
  EXPECT_TRUE(InPartyOf(a, 2));
}

// A pause marks the party to be rejoined once the connection is back; coming back with the
// socket never down leaves nothing marked, so a later "connected" report neither rejoins the
// party the player is still in (and hangs joining) nor keeps a stale target.
TEST_F(PartyTest, APauseWithoutAConnectionLossLeavesNoRejoinBehind) {
  Phone& a = AddPhone("a");
  Phone& b = AddPhone("b");
  for (Phone* phone : {&a, &b}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1); }));
  Join(b, a);
  ASSERT_TRUE(Until([&] { return Together({&a, &b}); }));
  b.Run([&] {
    b.engine->SetApplicationPaused(true);
    b.engine->SetApplicationPaused(false);
    NakamaSocketListener::RaiseConnectionChanged(NakamaSocketListener::ConnectionStatus::Connected);
  });
  Frames(300);
  EXPECT_NE(b.party->State(), State::Joining);
  ASSERT_TRUE(Until([&] { return b.party->IsInParty(); }));
}

// A leave the back end refuses (the party closed under it) still ends in a new party: the
// player is never left in none while connected.
TEST_F(PartyTest, AFailedLeaveStillEndsInANewParty) {
  Phone& a = AddPhone("a");
  Phone& b = AddPhone("b");
  for (Phone* phone : {&a, &b}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1); }));
  Join(b, a);
  ASSERT_TRUE(Until([&] { return Together({&a, &b}); }));
  const std::string partyId = a.party->PartyID();
  auto closed = std::make_shared<std::atomic<bool>>(false);
  b.socket->ReceivedPartyClose().Add([closed](const Platform::Backend::PartyClose&) { *closed = true; });
  a.Run([&] { a.party->DisbandParty(); });
  for (int i = 0; i < 2000 && !*closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(*closed);
  // b has not taken the close in yet and leaves a party that is gone.
  b.Run([&] { b.party->LeaveParty(ELeavePartyReason::LeaveLocal); });
  ASSERT_TRUE(Until([&] { return InPartyOf(b, 1) && b.party->PartyID() != partyId; }));
  EXPECT_TRUE(std::find(b.heard.errors.begin(), b.heard.errors.end(), PartySystemError::LeavePartyFailed) != b.heard.errors.end());
  EXPECT_TRUE(b.heard.Has("self left LeaveLocal"));
}

// Two members whose data name one account: a removal by that account reaches the first of
// them in the party's order, as every look-up by id does.
TEST_F(PartyTest, ARemovalByAccountReachesTheFirstMemberNamingIt) {
  Phone& a = AddPhone("a");
  Phone& b = AddPhone("b");
  Phone& c = AddPhone("c");
  for (Phone* phone : {&a, &b, &c}) Connect(*phone);
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1) && InPartyOf(c, 1); }));
  Join(b, a);
  ASSERT_TRUE(Until([&] { return Together({&a, &b}); }));
  Join(c, a);
  ASSERT_TRUE(Until([&] { return Together({&a, &b, &c}); }));
  // c's data names b's account from now on.
  c.Run([&] {
    c.party->SetMemberDataPoll([](SKV::PartyMemberData& data) {
      data.canonicalID = "account-b";
      data.username = "c";
    });
    c.party->PollLatestMemberData();
    c.party->SendOurPartyMemberData();
  });
  ASSERT_TRUE(Until([&] {
    SKV::PartyMemberData seen;
    return a.party->TryGetMember(c.UserId(), seen) && seen.canonicalID == "account-b";
  }));
  ASSERT_TRUE(a.Run([&] { return a.party->KickPartyMemberByCanonicalId("account-b"); }));
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 2) && InPartyOf(c, 2); }));
  EXPECT_TRUE(a.heard.Has("left " + b.UserId()));
  EXPECT_FALSE(a.heard.Has("left " + c.UserId()));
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

TEST_F(PartyTest, TheVoiceChatKeyComesOnlyFromTheLeaderOutlivesANewRaceSessionAndChangesWithAMemberLost) {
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

  // Once the party loses a member the leader makes a new key: what the one gone knew opens
  // nothing the others are in.
  ASSERT_TRUE(a.Run([&] { return a.party->KickPartyMember(c.UserId()); }));
  ASSERT_TRUE(Until([&] { return InPartyOf(a, 2) && InPartyOf(b, 2) && a.party->VoiceChatSecret() != key; }));
  const std::string renewed = a.party->VoiceChatSecret();
  EXPECT_EQ(renewed.rfind(partyId + "/", 0), 0u);
  ASSERT_TRUE(Until([&] { return b.party->VoiceChatSecret() == renewed; }));
  EXPECT_NE(c.party->VoiceChatSecret(), renewed);
}

}  // namespace

}  // namespace PartyTests
