// The party manager on a device whose game runs, in a party with phones of the party system
// alone, over the embedded back-end's socket: the party's two loading notices, the join
// reported to analytics, the version kick and the lead handed on when the leader goes back to
// the menus.

#include <gtest/gtest.h>

#include "../core/FakeManagers.hpp"
#include "../core/GameCoreFixture.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/party/BootSceneParty.hpp"
#include "game/party/MessagePayload.hpp"
#include "game/party/PartyManager.hpp"
#include "game/party/PartyTestSupport.hpp"

namespace {

using namespace SKV::Managers;
using PartyTests::Off;
using PartyTests::Phone;
using Tessarine::Party::EJoinPartyReason;
using Tessarine::Party::PartySystem;
using Value = GameCoreTests::Analytics::AnalyticsEvent::Value;

// Networked or not as the test says, on a version the test picks.
class Network : public NetworkManager {
 public:
  bool IsNetworked() const override { return networked; }
  // False until a test sets it, so the fixture boots offline. Tests set it before they change the
  // game state, so that the new state is entered with the right answer.
  bool networked = false;
};

// One racer's ship as the leader's session shows it.
class SeenShip : public GameCoreTests::FakeShip {
 public:
  explicit SeenShip(std::string backendId) : m_backendId(std::move(backendId)) {}
  std::string BackendUserId() const override { return m_backendId; }

 private:
  std::string m_backendId;
};

class Ships : public GameCoreTests::FakeShipManager {
 public:
  std::int32_t LoadedShipCount() const override { return static_cast<std::int32_t>(loaded.size()); }
  // The index is not checked: it must be from 0 to below LoadedShipCount().
  SKV::INetworkedShip* LoadedShipAt(std::int32_t index) const override { return loaded[static_cast<std::size_t>(index)]; }
  // Not owned. A test that lists a ship of its own empties the list before that ship goes.
  std::vector<SKV::INetworkedShip*> loaded;
};

// This device is the fixture's own engine with the full game; each phone has a separate engine
// holding only a party system. They meet solely through the back end's sockets, so what one side
// does shows on the other only after some steps, and tests wait for it with Until.
class PartyManagerTest : public GameCoreTests::GameCoreFixture {
 protected:
  PartyManagerTest() {
    PartyManager::Register();
    // The factories have to be in place before Boot. Each one hands ownership to its caller and
    // keeps a plain pointer, so network and ships are null until the game has made its managers.
    GameSystemFactory::Register("NetworkManager", [this] {
      auto made = std::make_unique<Network>();
      network = made.get();
      return made;
    });
    GameSystemFactory::Register("ShipManager", [this] {
      auto made = std::make_unique<Ships>();
      ships = made.get();
      return made;
    });
    party = &Tessarine::Party::CreateBootSceneParty(Tessarine::Party::PartySystemConfig{});
    // Listening starts before the connection is reported, so the first party this device gets is
    // heard too.
    party->AddListener(&heard);
    Boot();
    SignIn("player");
    states->ChangeState(SKV::EMenusState::Hub);
    Tick();
    session = Off([&] { return backend.SignIn(backend.SignInIdentity()); });
    socket = backend.client->NewSocket(false);
    Off([&] { socket->ConnectAsync(session, true, 5).Result(); });
    // The socket is already connected and is handed over before the status is raised: whoever
    // reacts to Connected then has a socket to use. AddPhone keeps the same order.
    Tessarine::Party::NakamaSocketListener::RaiseSocketChanged(nullptr, socket);
    Tessarine::Party::NakamaSocketListener::RaiseConnectionChanged(
        Tessarine::Party::NakamaSocketListener::ConnectionStatus::Connected);
  }
  ~PartyManagerTest() override {
    // Goes first, so the leaves caused by closing the sockets no longer reach heard.
    party->RemoveListener(&heard);
    for (auto& phone : phones) Off([&] { phone->socket->CloseAsync().Wait(); });
    Off([&] { socket->CloseAsync().Wait(); });
    // A few frames let every engine take in the closed sockets before the back end is settled.
    for (int i = 0; i < 5; ++i) Step();
    backend.SettleSockets([&] {
      engine->mainThreadQueue().Drain();
      for (auto& phone : phones) phone->Run([&] { phone->engine->mainThreadQueue().Drain(); });
    });
    // The phones' engines go only after their queues were drained, as the drain above still uses
    // them.
    for (auto& phone : phones) phone->engine.reset();
  }

  // A phone of the party system alone, connected, in a party of its own.
  Phone& AddPhone(const std::string& name, std::string version = {}) {
    auto phone = std::make_unique<Phone>();
    phone->name = name;
    phone->session = Off([&] { return backend.SignIn(backend.SignInIdentity()); });
    Phone& p = *phone;
    // Without a version the phone reports this device's own, which keeps it clear of the version
    // kick.
    const std::string shown = version.empty() ? network->GameVersion() : version;
    p.Run([&] {
      p.engine->Boot();
      p.party = &Platform::GameObject::Create("PartySystem").AddComponent<PartySystem>();
      // The poll keeps a reference to the phone. That holds because the phone lives on the heap:
      // moving its pointer into phones, or growing that vector, does not move the phone itself.
      p.party->SetMemberDataPoll([&p, shown](SKV::PartyMemberData& data) {
        data.canonicalID = "account-" + p.name;
        data.username = p.name;
        data.version = shown;
      });
      p.engine->Tick(PartyTests::kStep);
    });
    p.socket = backend.client->NewSocket(false);
    Off([&] { p.socket->ConnectAsync(p.session, true, 5).Result(); });
    p.Run([&] {
      Tessarine::Party::NakamaSocketListener::RaiseSocketChanged(nullptr, p.socket);
      Tessarine::Party::NakamaSocketListener::RaiseConnectionChanged(
          Tessarine::Party::NakamaSocketListener::ConnectionStatus::Connected);
    });
    phones.push_back(std::move(phone));
    // A new engine is the current one: this device's is again.
    engine->MakeCurrent();
    return p;
  }
  // Advances every engine by one frame, this device first, then pauses briefly in real time so
  // that the back end can deliver between frames.
  void Step() {
    Tick();
    for (auto& phone : phones) phone->Run([&] { phone->engine->Tick(PartyTests::kStep); });
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // The condition is tested before the first step, so one that already holds costs no frame. It
  // runs again on every turn, which lets callers poll inside it. After 10 s of real time the
  // answer is false.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
    }
    return true;
  }
  // The count is exact and includes the system's own player.
  bool InPartyOf(const PartySystem& system, std::size_t members) const {
    return system.IsInParty() && system.PartyMembers().size() == members;
  }
  // This device joins the phone's party.
  bool JoinPhone(Phone& leader) {
    if (!Until([&] { return party->IsInParty() && leader.party->IsInParty(); })) return false;
    // A test may join more than once, and the line of an earlier join stays in heard. With one
    // such line already there, the wait below ends only at the second.
    const auto joins = std::count(heard.lines.begin(), heard.lines.end(), "self joined JoinFriend");
    party->JoinParty(leader.party->PartyID(), EJoinPartyReason::JoinFriend);
    return Until([&] {
      return party->PartyID() == leader.party->PartyID() && InPartyOf(*party, 2) &&
             std::count(heard.lines.begin(), heard.lines.end(), "self joined JoinFriend") > joins;
    });
  }
  // The phone joins this device's party.
  bool PhoneJoins(Phone& member, std::size_t members) {
    // Both sides need a party first: this device's id is the target, and the phone has one of its
    // own to leave. members is the size expected afterwards, this device included, so 2 for the
    // first phone and 3 for the second.
    if (!Until([&] { return party->IsInParty() && member.party->IsInParty(); })) return false;
    member.Run([&] { member.party->JoinParty(party->PartyID(), EJoinPartyReason::JoinFriend); });
    return Until([&] { return InPartyOf(*party, members) && member.party->PartyID() == party->PartyID(); });
  }
  void Order(Phone& leader, EPartyMessageOps op) {
    MessageContent content;
    content.SenderUserID = "account-" + leader.name;
    // The order goes out as real party data with the operation as its code, so it reaches this
    // device the way any leader's order would.
    leader.Run([&] { leader.party->SendPartyData(static_cast<std::int64_t>(op), WriteMessageContent(content)); });
  }

  // Declared before the session, the sockets and the phones, so it is destroyed after them.
  Server::Testing::TestBackend backend;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<Platform::Backend::ISocket> socket;
  std::vector<std::unique_ptr<Phone>> phones;
  PartySystem* party = nullptr;
  PartyTests::Heard heard;
  Network* network = nullptr;
  Ships* ships = nullptr;
};

TEST_F(PartyManagerTest, TheLookingForRaceNoticeLastsUntilMatchmakingACancelTheTimeOutOrTheParty) {
  Phone& leader = AddPhone("leader");
  ASSERT_TRUE(JoinPhone(leader));
  struct Case {
    const char* what;
    std::function<void()> then;
    LoadingStatus ended;
  };
  const std::vector<Case> cases{
      {"the leader cancels", [&] { Order(leader, EPartyMessageOps::CANCEL); }, LoadingStatus::Fail},
      {"matchmaking starts", [&] { states->ChangeState(SKV::MainState::MatchMaking); }, LoadingStatus::Success},
      {"10 s pass", [&] { ui->PollLoading(true); }, LoadingStatus::Timeout},
      {"the player leaves the party", [&] { party->LeaveParty(Tessarine::Party::ELeavePartyReason::LeaveLocal); },
       LoadingStatus::Fail},
      // The leave lands in a new party of one before the notice looks again.
      {"the player leaves and has a party of its own",
       [&] {
         // The old id is kept because being in a party again is not enough to show the leave: only
         // a different id does. The notice is not polled during this wait.
         const std::string left = party->PartyID();
         party->LeaveParty(Tessarine::Party::ELeavePartyReason::LeaveLocal);
         ASSERT_TRUE(Until([&] { return party->IsInParty() && party->PartyID() != left; }));
       },
       LoadingStatus::Fail},
  };
  for (const Case& c : cases) {
    // The matchmaking case ends outside the hub, so every round goes back there first.
    states->ChangeState(SKV::EMenusState::Hub);
    // The two leaving cases end outside the leader's party; after the others the device is still
    // in it and needs no new join.
    if (party->PartyID() != leader.party->PartyID()) ASSERT_TRUE(JoinPhone(leader)) << c.what;
    // Also the index of the notice about to appear, which goes on naming it if others follow.
    const std::size_t before = ui->loading.size();
    ASSERT_TRUE(Until([&] { return party->IsInParty(); })) << c.what;
    Order(leader, EPartyMessageOps::WAIT);
    ASSERT_TRUE(Until([&] { return ui->loading.size() == before + 1; })) << c.what;
    auto& notice = ui->loading.back();
    EXPECT_EQ(notice.timeout, PartyManager::kNoticeTimeout);
    // One look before the event shows that the notice does not end on its own.
    ui->PollLoading();
    EXPECT_FALSE(notice.ended) << c.what << ": waits in the hub";
    c.then();
    // A notice ends only when it is polled, and the cancel order first has to cross the socket, so
    // each turn steps and polls.
    ASSERT_TRUE(Until([&] {
      ui->PollLoading();
      return ui->loading[before].ended.has_value();
    })) << c.what;
    EXPECT_EQ(ui->loading[before].ended, c.ended) << c.what;
  }
  // In matchmaking the leader's wait shows nothing: the player already is where it leads.
  ASSERT_TRUE(JoinPhone(leader));
  states->ChangeState(SKV::MainState::MatchMaking);
  const std::size_t shown = ui->loading.size();
  Order(leader, EPartyMessageOps::WAIT);
  // Something that must not happen cannot be waited for, so the order gets 30 frames to arrive
  // before the count is compared.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(ui->loading.size(), shown);
}

TEST_F(PartyManagerTest, LeavingARaceWithTheLeaderShowsItsNoticeUntilBackInTheMenus) {
  Phone& leader = AddPhone("leader");
  ASSERT_TRUE(JoinPhone(leader));
  // Set before the race state, so the device is in a networked race when the leader's room code
  // arrives.
  network->networked = true;
  states->ChangeState(SKV::EGameplayState::Play);
  leader.Run([&] {
    // Setting the data only stores it on the leader's side; the call after it sends it to the
    // members.
    leader.party->SetSharedPartyData({std::string(PartyManager::DefaultRoomCode), std::nullopt});
    leader.party->SerializeAndSendSharedPartyData();
  });
  const bool noticed = Until([&] { return !ui->loading.empty(); });
  ASSERT_TRUE(noticed);
  EXPECT_EQ(ui->loading[0].timeout, PartyManager::kNoticeTimeout);
  ui->PollLoading();
  EXPECT_FALSE(ui->loading[0].ended);
  states->ChangeState(SKV::EMenusState::Hub);
  ui->PollLoading();
  EXPECT_EQ(ui->loading[0].ended, LoadingStatus::Success);
}

TEST_F(PartyManagerTest, JoiningAPartyOfSeveralIsReported) {
  Phone& leader = AddPhone("leader");
  ASSERT_TRUE(JoinPhone(leader));
  const auto joined = std::find_if(analytics->events.begin(), analytics->events.end(),
                                   [](const auto& event) { return event.Name() == "JoinParty"; });
  // Stops the test here if no event was found, as the next line reads through the iterator.
  ASSERT_NE(joined, analytics->events.end());
  EXPECT_EQ(joined->Get("Success"), Value(true));
}

// A member on another version names another member's account in its data: the leader removes
// the member the server stamped as the sender, not the one named.
TEST_F(PartyManagerTest, TheVersionKickRemovesTheSenderNotTheAccountItsDataNames) {
  Phone& honest = AddPhone("honest");
  Phone& stale = AddPhone("stale", "build_0.0.1");
  ASSERT_TRUE(PhoneJoins(honest, 2));
  // Replaced before the join, so the first data the party sees from this phone already names the
  // other account.
  stale.Run([&] {
    stale.party->SetMemberDataPoll([](SKV::PartyMemberData& data) {
      data.canonicalID = "account-honest";
      data.username = "stale";
      data.version = "build_0.0.1";
    });
  });
  stale.Run([&] { stale.party->JoinParty(party->PartyID(), EJoinPartyReason::JoinFriend); });
  // Both lines are required: the phone was let in and then removed, not merely kept out.
  ASSERT_TRUE(Until([&] { return heard.Has("joined " + stale.UserId()) && heard.Has("left " + stale.UserId()); }));
  EXPECT_TRUE(InPartyOf(*party, 2));
  EXPECT_TRUE(party->IsPartyMember(honest.UserId()));
  EXPECT_FALSE(heard.Has("left " + honest.UserId()));
}

// Back in the menus, the leader hands the lead to the member whose ship it saw in its race,
// not to one whose data only says it races.
TEST_F(PartyManagerTest, TheLeadOnReturnGoesToAMemberTheLeaderSawRacing) {
  // The claimant joins first and also claims to have raced, so picking by party order or by member
  // data would both choose wrongly.
  Phone& claimant = AddPhone("claimant");
  Phone& racer = AddPhone("racer");
  claimant.Run([&] {
    // It reports this device's version, as a different one would get it kicked before the lead is
    // handed on.
    claimant.party->SetMemberDataPoll([version = network->GameVersion()](SKV::PartyMemberData& data) {
      data.canonicalID = "account-claimant";
      data.username = "claimant";
      data.version = version;
      data.seenInMatch = true;
    });
  });
  ASSERT_TRUE(PhoneJoins(claimant, 2));
  ASSERT_TRUE(PhoneJoins(racer, 3));
  SKV::PartyMemberData seen;
  // Waits until the claim has reached this device; otherwise the test could pass without the claim
  // ever being weighed.
  ASSERT_TRUE(Until([&] { return party->TryGetMember(claimant.UserId(), seen) && seen.seenInMatch; }));
  SeenShip racerShip(racer.UserId());
  ships->loaded = {&racerShip};
  network->networked = true;
  states->ChangeState(SKV::EGameplayState::Play);
  // The ship has to be seen during these frames, since the list is emptied before the return to
  // the menus.
  Tick(3);
  network->networked = false;
  ships->loaded.clear();
  states->ChangeState(SKV::EMenusState::Hub);
  // The racer and this device hear of the new leader separately, so both views are awaited.
  ASSERT_TRUE(Until([&] { return racer.party->IsPartyLeader() && party->IsPartyLeader(racer.UserId()); }));
  EXPECT_FALSE(claimant.party->IsPartyLeader());
}

}  // namespace
