// From the play button to a session and back, on simulated devices: the two runner lives,
// the lobby's session choice, private and coded sessions, leaving, lost connections and every
// failure that must take the player back to the menu with a reason.

#include <algorithm>

#include "SessionTestSupport.hpp"
#include "game/core/FakeManagers.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

using namespace SessionTests;
using SKV::Managers::TimeoutReason;

namespace {

class MatchmakingTest : public NetFixture {
 protected:
  // Plays a public race and steps until the device is racing in a session.
  void PlayPublic(GameDevice& d) {
    d.Run([&] { d.network->PlayPublicGame(); });
    ASSERT_TRUE(RunUntil([&] { return InRace(d); }, 8.0f)) << d.device->name() << " is "
                                                            << EnumName(d.network->Status()) << Dump();
  }
  // The session the device's racer is in.
  std::string SessionOf(GameDevice& d) {
    SKV::NetworkedShip* player = d.Player();
    return player && player->Runner() ? player->Runner()->SessionInfo().name : std::string();
  }
  bool BackInHub(GameDevice& d) {
    return d.network->Status() == NS::DISCONNECTED && d.states->IsInState(SKV::EMenusState::Hub);
  }
  int OwnedRacers(GameDevice& d) {
    return d.Run([] {
      int owned = 0;
      for (SKV::NetworkedShip* ship : Object::FindObjectsOfType<SKV::NetworkedShip>())
        if (ship->IsSpawned() && ship->HasStateAuthority()) ++owned;
      return owned;
    });
  }
};

}  // namespace

TEST_F(MatchmakingTest, ANewPlayerRacesInASessionOfItsOwnThroughTwoRunnerLives) {
  GameDevice& a = AddDevice("a");
  ASSERT_EQ(a.network->Status(), NS::DISCONNECTED) << "the first wrapper is made at start-up";
  a.Run([&] { a.auth->SignIn("player-a"); });
  group.Step();
  a.Run([&] { SKV::GameManager::Get<SKV::Managers::ProfileManager>()->GetStats().Private.Rank = 3.5f; });
  a.statuses.seen.clear();

  PlayPublic(a);

  const std::string code = a.network->Sessions()->ChosenSession();
  EXPECT_EQ(a.network->ConnectGoal(), SKV::Managers::CONNECT::NEW);
  ASSERT_EQ(code.size(), 4u);
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
  EXPECT_EQ(SessionOf(a), code);
  EXPECT_EQ(a.statuses.seen, (std::vector<NETWORK_STATE>{NS::CONNECTING_LOBBY, NS::INLOBBY, NS::LEAVING_LOBBY,
                                                         NS::CONNECTING_SESSION, NS::INSESSION}));
  // A fresh session is published on the same ten-times scale as a computed rank.
  NetworkRunner* runner = a.Player()->Runner();
  EXPECT_EQ(runner->SessionInfo().maxPlayers, 12);
  EXPECT_EQ(runner->SessionInfo().properties.at("rank"), 40);
  EXPECT_EQ(runner->SessionInfo().properties.at("play"), 0);
  // The racer carries the player's rank, halves to the even neighbour, and the user's hash.
  EXPECT_EQ(a.Player()->raceRank, 4);
  EXPECT_EQ(a.Player()->playerAuthorityID, runner->LocalPlayer().PlayerId());
  EXPECT_EQ(a.Player()->SessionCode, SKV::Managers::ProfileManager::UserIdSimpleHash(std::string("player-a")));
  // No region was chosen: the engine's becomes the best and used region, stored at once.
  EXPECT_EQ(a.network->BestRegion(), "eu");
  EXPECT_EQ(a.network->UsedRegion(), "eu");
  EXPECT_EQ(a.Run([] { return SKV::GameManager::Get<SKV::Managers::SaveManager>()->GetValue("SKV_Network"); }), "eu");
  // The lobby's runner went with its wrapper; the session runs on a new one.
  int running = 0;
  for (NetworkRunner* r : a.Runners()) running += r->IsRunning() ? 1 : 0;
  EXPECT_EQ(running, 1);
  EXPECT_EQ(OwnedRacers(a), 1);
}

TEST_F(MatchmakingTest, PublicRacesShareTheClockCodeAndJoinTheListedSession) {
  GameDevice& host = AddDevice("host");
  GameDevice& guest = AddDevice("guest");
  CompleteOnboarding(host);
  CompleteOnboarding(guest);

  PlayPublic(host);
  EXPECT_EQ(host.network->Sessions()->ChosenSession().size(), 6u) << "the time-based code names the session";
  EXPECT_EQ(host.network->RandomGameJoinAttempts(), 0) << "creating resets the search counter";
  group.Run(0.3f);

  PlayPublic(guest);
  EXPECT_EQ(SessionOf(guest), SessionOf(host));
  EXPECT_EQ(static_cast<const SKV::Managers::INetworkManager*>(guest.network)->SessionCode(), SessionOf(host))
      << "the results compare the party leader's room with this code";
  EXPECT_EQ(guest.network->RandomGameJoinAttempts(), 2) << "a search counts two";
  group.Run(0.5f);
  // Each device spawns only its own racer; the other's is a remote copy.
  EXPECT_EQ(OwnedRacers(host), 1);
  EXPECT_EQ(OwnedRacers(guest), 1);
  EXPECT_EQ(host.ships->LoadedShips.size(), 2u);
  EXPECT_EQ(guest.ships->LoadedShips.size(), 2u);
}

TEST_F(MatchmakingTest, ASearchLimitBelowTwoCreatesInsteadOfJoining) {
  struct Case {
    int limit;
    bool joins;
  };
  for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(c.limit);
    // A game version per case keeps the cases' sessions apart.
    SKV::GameManagerConfig config = TestConfig();
    config.NetworkManagerConfig.GameVersion = "1.0." + std::to_string(c.limit);
    GameDevice& host = AddDevice("host" + std::to_string(c.limit), config);
    config.NetworkManagerConfig.MaxRandomGameAttempts = c.limit;
    GameDevice& guest = AddDevice("guest" + std::to_string(c.limit), config);
    CompleteOnboarding(host);
    CompleteOnboarding(guest);
    PlayPublic(host);
    group.Run(0.3f);
    PlayPublic(guest);
    // Creating resets the counter; joining leaves the search's two.
    EXPECT_EQ(guest.network->RandomGameJoinAttempts(), c.joins ? 2 : 0);
  }
}

TEST_F(MatchmakingTest, APrivateSessionIsNeverListedAndNeverSearched) {
  GameDevice& host = AddDevice("host");
  GameDevice& other = AddDevice("other");
  CompleteOnboarding(host);
  CompleteOnboarding(other);
  host.Run([&] { host.network->CreatePrivateGame(); });
  ASSERT_TRUE(RunUntil([&] { return InRace(host); }, 8.0f));
  EXPECT_TRUE(host.network->IsPrivateSession());
  const std::string privateCode = SessionOf(host);
  group.Run(0.3f);

  // The private session's code is the clock code the other device would join, yet the
  // public lobby does not list it.
  other.Run([&] { other.network->Sessions()->SetChosenSession(privateCode); });
  PlayPublic(other);
  EXPECT_NE(SessionOf(other), privateCode);
  EXPECT_EQ(other.network->RandomGameJoinAttempts(), 0) << "nothing listed: it created its own";
}

TEST_F(MatchmakingTest, JoiningByACodeNotListedStillStartsTheSessionOfThatName) {
  GameDevice& a = AddDevice("a");
  a.Run([&] {
    a.network->Sessions()->SetChosenSession("QWER");
    a.network->PlayGameInParty(false);
  });
  ASSERT_TRUE(RunUntil([&] { return InRace(a); }, 8.0f));
  EXPECT_TRUE(Logged("[Level] Session doesn't exist: QWER"));
  EXPECT_EQ(SessionOf(a), "QWER");
}

TEST_F(MatchmakingTest, LeavingASessionReturnsToTheMenuOnce) {
  GameDevice& a = AddDevice("a");
  PlayPublic(a);
  const int returnsBefore = LoggedCount("[NetworkManager] Return to Main Menu");
  a.statuses.seen.clear();
  a.Run([&] { a.network->DisconnectAnyNetworkedStatus(); });
  EXPECT_EQ(a.network->Status(), NS::DISCONNECTING);
  ASSERT_TRUE(RunUntil([&] { return BackInHub(a); }, 3.0f));
  group.Run(0.5f);
  EXPECT_EQ(LoggedCount("[NetworkManager] Return to Main Menu") - returnsBefore, 1) << "one return to the menu";
  EXPECT_EQ(a.statuses.seen, (std::vector<NETWORK_STATE>{NS::DISCONNECTING, NS::DISCONNECTED}));
  for (NetworkRunner* r : a.Runners()) EXPECT_FALSE(r->IsRunning());
  EXPECT_TRUE(a.race->timeouts.empty());
  ASSERT_NE(a.Logic(), nullptr) << "a fresh wrapper waits for the next race";

  // And the next race goes through again.
  PlayPublic(a);
}

TEST_F(MatchmakingTest, ADeviceThatLosesItsConnectionLeavesWithTheErrorReason) {
  GameDevice& host = AddDevice("host");
  GameDevice& guest = AddDevice("guest");
  CompleteOnboarding(host);
  CompleteOnboarding(guest);
  PlayPublic(host);
  group.Run(0.3f);
  PlayPublic(guest);
  group.Run(0.5f);
  ASSERT_TRUE(host.Player()->Boss);
  ASSERT_EQ(host.ships->LoadedShips.size(), 2u);
  SKV::NetworkedShip* hostCopyOnGuest = nullptr;
  for (auto& ship : guest.ships->LoadedShips)
    if (ship.Get() != guest.Player()) hostCopyOnGuest = ship.Get();
  ASSERT_NE(hostCopyOnGuest, nullptr);
  // Read as the guest's runner reports the host gone, after the manager heard of it.
  Ref<SKV::NetworkedShip> gone(hostCopyOnGuest);
  bool sawLeave = false, markedGone = false;
  guest.Run([&] {
    guest.Player()->Runner()->Events().PlayerLeft.Add([&](NetworkRunner&, PlayerRef) {
      sawLeave = true;
      // HasPlayerLeftGame is already spent: the new boss took the ship over as it heard.
      markedGone = gone && gone->WillLeave && !gone->Boss && gone->BotHandover().destroyThisShip &&
                   !gone->HasPlayerLeftGame && static_cast<const SKV::INetworkedShip&>(*gone).AboutToLeave();
    });
  });

  group.network().SetLinkUp(host.device->id(), false);
  ASSERT_TRUE(RunUntil([&] { return BackInHub(host); }, 8.0f));
  EXPECT_EQ(host.race->timeouts, std::vector<TimeoutReason>{TimeoutReason::PhotonError});
  EXPECT_TRUE(Logged("[NetworkManager] Fusion Shutdown: CloudTimeout"));

  // The guest sees the host leave: its copy is marked gone and the guest becomes the boss.
  ASSERT_TRUE(RunUntil([&] { return guest.Player()->Boss; }, 8.0f));
  EXPECT_TRUE(guest.race->timeouts.empty());
  EXPECT_EQ(guest.network->Status(), NS::INSESSION);
  EXPECT_TRUE(sawLeave);
  EXPECT_TRUE(markedGone) << "left in the pre-race lobby: marked and handed to the ship manager";
}

TEST_F(MatchmakingTest, AFailedLobbyJoinReturnsToTheMenuWithAReason) {
  GameDevice& a = AddDevice("a");
  // A region the cloud does not have: the runner refuses the lobby.
  a.Run([&] {
    a.network->SetRegion("zz");
    a.network->PlayGameInNewSession();
  });
  ASSERT_TRUE(RunUntil([&] { return BackInHub(a) && !a.race->timeouts.empty(); }, 3.0f))
      << EnumName(a.network->Status());
  EXPECT_EQ(a.race->timeouts.front(), TimeoutReason::PhotonError);
  bool withReason = false;
  const std::string prefix = "[NetworkManager] Join Lobby failed: ";
  for (const auto& e : console.entries())
    if (e.message.rfind(prefix, 0) == 0 && e.message.size() > prefix.size()) withReason = true;
  EXPECT_TRUE(withReason) << Dump();
  EXPECT_NE(a.Logic(), nullptr);
}

TEST_F(MatchmakingTest, ARefusedSessionStartReturnsToTheMenuWithAReason) {
  SKV::GameManagerConfig small = TestConfig();
  small.NetworkManagerConfig.MaxPlayerCount = 1;  // sessions of two seats
  GameDevice& a = AddDevice("a", small);
  GameDevice& b = AddDevice("b", small);
  GameDevice& c = AddDevice("c", small);
  for (GameDevice* d : {&a, &b}) {
    d->Run([&] {
      // A party of two: the boss's "too many players" keeps them in the lobby.
      GameObject& partyObject = GameObject::Create("Party");
      Object::DontDestroyOnLoad(partyObject);
      auto& party = partyObject.AddComponent<GameCoreTests::FakePartySystem>();
      party.inParty = true;
      party.members.resize(2);
      d->network->Sessions()->SetChosenSession("FULL");
      d->network->PlayGameInParty(false);
    });
    ASSERT_TRUE(RunUntil([&] { return InRace(*d); }, 8.0f));
  }
  c.Run([&] {
    c.network->Sessions()->SetChosenSession("FULL");
    c.network->PlayGameInParty(false);
  });
  ASSERT_TRUE(RunUntil([&] { return !c.race->timeouts.empty() && BackInHub(c); }, 8.0f))
      << EnumName(c.network->Status());
  EXPECT_EQ(c.race->timeouts.front(), TimeoutReason::PhotonError);
  EXPECT_TRUE(Logged("[NetworkManager] Session start failed: GameIsFull"));
  EXPECT_FALSE(c.statuses.seen.empty());
  EXPECT_EQ(std::count(c.statuses.seen.begin(), c.statuses.seen.end(), NS::INSESSION), 0)
      << "a refused start is never a session";
}

TEST_F(MatchmakingTest, LeavingWhileTheLobbyJoinRunsCancelsItAndReturnsToTheMenu) {
  GameDevice& a = AddDevice("a");
  a.Run([&] { a.network->PlayGameInNewSession(); });
  ASSERT_EQ(a.network->Status(), NS::CONNECTING_LOBBY);
  a.Run([&] { a.network->DisconnectAnyNetworkedStatus(); });
  EXPECT_EQ(a.network->Status(), NS::DISCONNECTING);
  ASSERT_TRUE(RunUntil([&] { return BackInHub(a); }, 3.0f));
  EXPECT_TRUE(Logged("[NetworkManager] Join Lobby Cancelled: "));
  EXPECT_TRUE(a.race->timeouts.empty()) << "the player's own choice is no failure";
  // The next race starts afresh on a runner that has not lived yet.
  a.Run([&] { a.network->PlayGameInNewSession(); });
  ASSERT_TRUE(RunUntil([&] { return InRace(a); }, 8.0f));
}

TEST_F(MatchmakingTest, MatchmakingThatLastsTooLongTimesOutOnce) {
  SKV::GameManagerConfig config = TestConfig();
  config.NetworkManagerConfig.TimeoutTime = 0.5f;
  GameDevice& a = AddDevice("a", config);
  group.network().SetLinkUp(a.device->id(), false);  // the lobby never answers
  a.Run([&] { a.network->PlayGameInNewSession(); });
  group.Run(1.5f);
  EXPECT_EQ(a.race->timeouts, std::vector<TimeoutReason>{TimeoutReason::JoinGameTimeout});
  // The race manager's leave then cancels the join, and the player is back.
  a.Run([&] { a.network->DisconnectAnyNetworkedStatus(); });
  EXPECT_TRUE(RunUntil([&] { return BackInHub(a); }, 3.0f));
}

TEST_F(MatchmakingTest, DevicesOfAnotherGameVersionNeverMeet) {
  SKV::GameManagerConfig newer = TestConfig();
  newer.NetworkManagerConfig.GameVersion = "1.1.0";
  GameDevice& host = AddDevice("host");
  GameDevice& guest = AddDevice("guest", newer);
  CompleteOnboarding(host);
  CompleteOnboarding(guest);
  guest.Run([] { SKV::GameManager::Get<SKV::Managers::ProfileManager>()->GetStats().Private.Rank = 2.5f; });
  PlayPublic(host);
  group.Run(0.3f);
  PlayPublic(guest);
  EXPECT_EQ(guest.network->RandomGameJoinAttempts(), 0) << "nothing of its version listed: it created";
  EXPECT_EQ(guest.Player()->Runner()->SessionInfo().playerCount, 1);
  EXPECT_EQ(guest.Player()->raceRank, 2) << "2.5 rounds to the even 2";
}

TEST_F(MatchmakingTest, LeavingWhileTheSessionJoinWaitsCancelsItAndGoesToTheHub) {
  GameDevice& a = AddDevice("a");
  a.Run([&] { a.network->PlayGameInNewSession(); });
  ASSERT_TRUE(RunUntil([&] { return a.network->Status() == NS::CONNECTING_SESSION; }, 3.0f));
  a.Run([&] { a.network->DisconnectAnyNetworkedStatus(); });
  ASSERT_TRUE(RunUntil([&] { return BackInHub(a); }, 3.0f)) << Dump();
  EXPECT_TRUE(Logged("[NetworkManager] Cancel connect task"));
  EXPECT_TRUE(Logged("[NetworkManager] Join Session Cancelled: Operation cancelled by SDK"));
  group.Run(2.0f);
  for (NetworkRunner* r : a.Runners()) EXPECT_FALSE(r->IsInSession()) << "no session was started";
}

namespace {

// A wipe that runs until the test finishes it, and can be made to fail.
class SlowTransitionManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ITransitionManager {
 public:
  void CoverScreen(std::function<void()> callback) override {
    if (failCover) throw std::runtime_error("no cover");
    if (!transitioning) {
      if (callback) callback();
      return;
    }
    pending = std::move(callback);
  }
  void ClearScreen(std::function<void()> callback) override {
    if (callback) callback();
  }
  bool IsTransitioning() const override { return transitioning; }
  void AddListener(SKV::Managers::ITransitionManagerListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(SKV::Managers::ITransitionManagerListener* listener) override { std::erase(listeners, listener); }
  void FinishCover() {
    transitioning = false;
    for (auto* l : listeners) l->OnScreenCoverEnd();
    if (auto run = std::exchange(pending, nullptr)) run();
  }
  bool transitioning = false;
  bool failCover = false;
  std::function<void()> pending;
  std::vector<SKV::Managers::ITransitionManagerListener*> listeners;
};

}  // namespace

TEST_F(MatchmakingTest, ACancelledLobbyJoinWaitsForTheWipeAndStillGoesBackWhenTheCoverFails) {
  SlowTransitionManager* wipe = nullptr;
  SKV::Managers::GameSystemFactory::Register("TransitionManager", [&wipe] {
    auto made = std::make_unique<SlowTransitionManager>();
    wipe = made.get();
    return made;
  });
  GameDevice& a = AddDevice("a");
  ASSERT_NE(wipe, nullptr);
  a.Run([&] { a.network->PlayGameInNewSession(); });
  wipe->transitioning = true;
  a.Run([&] { a.network->DisconnectAnyNetworkedStatus(); });
  group.Run(0.5f);
  EXPECT_EQ(a.network->Status(), NS::DISCONNECTING) << "waits for the running wipe";
  a.Run([&] { wipe->FinishCover(); });
  ASSERT_TRUE(RunUntil([&] { return BackInHub(a); }, 2.0f));

  // A cover that fails is logged, and the player still goes back.
  a.Run([&] { a.network->PlayGameInNewSession(); });
  wipe->failCover = true;
  a.Run([&] { a.network->DisconnectAnyNetworkedStatus(); });
  ASSERT_TRUE(RunUntil([&] { return BackInHub(a); }, 2.0f));
  EXPECT_TRUE(Logged("[NetworkManager] Cancelled lobby clean-up failed: no cover"));
}

TEST_F(MatchmakingTest, TheReadinessWaitEndsWithTheNextWrapperOrItsCancellation) {
  GameDevice& a = AddDevice("a");
  static const Template kNothing;
  a.Run([&] {
    // No wrapper can be made: the manager is not ready.
    a.network->SetWrapperTemplate(&kNothing);
    a.network->DisconnectAnyNetworkedStatus();
  });
  ASSERT_TRUE(RunUntil([&] { return a.network->Status() == NS::INVALID; }, 2.0f)) << EnumName(a.network->Status());
  auto ready = a.Run([&] { return a.network->WaitForFusionReadyAsync(Quillarc::Framework::CancellationToken::None()); });
  group.Run(0.2f);
  EXPECT_FALSE(ready.IsCompleted());
  a.Run([&] {
    a.network->SetWrapperTemplate(&SKV::NetworkedGamesLogic::WrapperTemplate());
    a.network->OnFusionWrapperDestroyed();
  });
  group.Run(0.1f);
  EXPECT_EQ(a.network->Status(), NS::DISCONNECTED);
  ASSERT_TRUE(ready.IsCompleted());
  EXPECT_TRUE(ready.Result());

  // A wait that is cancelled first ends cancelled.
  a.Run([&] {
    a.network->SetWrapperTemplate(&kNothing);
    a.network->DisconnectAnyNetworkedStatus();
  });
  ASSERT_TRUE(RunUntil([&] { return a.network->Status() == NS::INVALID; }, 2.0f));
  Quillarc::Framework::CancellationTokenSource second;
  auto waiting = a.Run([&] { return a.network->WaitForFusionReadyAsync(second.Token()); });
  second.Cancel();
  group.Run(0.1f);
  EXPECT_TRUE(waiting.IsCanceled());
}
