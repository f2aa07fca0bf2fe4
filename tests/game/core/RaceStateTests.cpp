// The race states driven through the game flow, on fake racers and fake race managers: the
// set-up's decision, the lobby's wait and start countdown, the race's start, bad-connection
// kick and finish, the placement screen, spectating and the results countdown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameCoreFixture.hpp"
#include "game/core/states/race/LevelCompleteState.hpp"
#include "game/core/states/race/PlacementState.hpp"
#include "game/core/states/race/PlayState.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "game/core/states/race/SpectateState.hpp"
#include "game/core/states/race/INetworkedShip.hpp"
#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/IFriendMessages.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceCamera.hpp"
#include "game/core/managers/IPartyManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "game/core/managers/ICameraManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;
using SKV::States::ReadyState;

namespace {

// A racer made of plain public fields: a test sets what the getters answer and afterwards reads
// the counters and lists the calls left behind. There is no setter for `state`, so it does not
// follow the game flow. A test that moves the flow to the results must also write `LevelComplete`
// into its racers when the state looks at them.
class Racer : public INetworkedShip {
 public:
  explicit Racer(int id) : id(id) {}
  std::int32_t Place() const override { return place; }
  bool DNF() const override { return dnf; }
  void SetDNF(bool value) override { dnf = value; }
  CharacterItem::CHARACTER ChosenCharacter() const override { return CharacterItem::CHARACTER::ODILE; }
  ShipItem::SHIP ChosenShip() const override { return ShipItem::SHIP::UFO_GOLD; }
  TrailItem::TRAIL ChosenTrail() const override { return TrailItem::TRAIL::LAVA; }
  EGameplayState State() const override { return state; }
  std::int32_t RacerNetID() const override { return id; }
  float RacerDistance() const override { return distance; }
  bool LevelFinishedFlag() const override { return finished; }
  void SetLevelFinishedFlag(bool value) override { finished = value; }
  bool RaceStarted() const override { return raceStarted; }
  bool IsBossRacer() const override { return boss; }
  bool IsBotRacer() const override { return bot; }
  bool SpawnedIn() const override { return spawned; }
  bool OwnsRacerState() const override { return owned; }
  bool NetworkObjectIsValid() const override { return valid; }
  bool CanBeSpectated() const override { return watchable; }
  bool SpectatorWhoDidntRace() const override { return didntRace; }
  void SetSpectatorWhoDidntRace(bool value) override { didntRace = value; }
  float SharedWaitCountdown() const override { return wait; }
  void SetSharedWaitCountdown(float seconds) override { wait = seconds; }
  void StartShipRace() override { ++starts; }
  bool ShipDrivenByBot() const override { return botDriven; }
  // Clears `botDriven` for good, so a test that runs several races on one racer has to set it
  // again if the later races need a bot-driven ship.
  void HandShipBackToPlayer() override { botDriven = false; }
  float GetAveragePing() const override { return ping; }
  void Spectate(bool on, bool hide) override { spectates.push_back({on, hide}); }
  // Keeps the seconds and announces nothing. A device waiting for the boss's announcement
  // therefore hears it only when a test raises `Races::readyUp` itself.
  void BeginStartCountdown(float seconds) override { countdowns.push_back(seconds); }
  void Rpc_GameStarted() override { ++gameStarts; }
  void Rpc_GameRestart(bool isNewTrack, std::int32_t trackID) override { restarts.push_back({isNewTrack, trackID}); }
  bool JoinedFullLobbyFlag() const override { return joinedFull; }
  void SetJoinedFullLobbyFlag(bool value) override { joinedFull = value; }
  std::string BackendUserId() const override { return userId; }
  bool AboutToLeave() const override { return leaving; }
  void Rpc_JoinPartyLeader() override { ++followsLeader; }
  bool ChangingSessionFlag() const override { return changingSession; }
  void SetChangingSessionFlag(bool value) override { changingSession = value; }
  bool LeaveAfterLevelCompleteFlag() const override { return leaveAfterResults; }
  void SetLeaveAfterLevelCompleteFlag(bool value) override { leaveAfterResults = value; }
  void RefreshNametagCamera() override { ++tagRefreshes; }
  bool WaitingForBotsToSpawn() const override { return waitingForBots; }
  void SetWaitingForBotsToSpawn(bool value) override { waitingForBots = value; }
  void MoveToOwnPlace() override { ++shownInPlace; }

  int id;
  // First place by default, so a test about points, wins or events sets the place it means.
  int place = 1;
  bool dnf = false;
  // `Ready` counts as being in the menus for `Ships::AreAllShipsInMenus`, so an untouched racer
  // does not look like a running race.
  EGameplayState state = EGameplayState::Ready;
  float distance = 0.0f;
  // Spawned and owned by default: the ordinary racer is one this device may speak for. Tests about
  // racers of another device turn `owned` off.
  bool finished = false, raceStarted = false, boss = false, bot = false, spawned = true, owned = true;
  bool valid = true, watchable = true, didntRace = false, botDriven = false, joinedFull = false;
  float wait = 0.0f;
  float ping = 0.0f;
  int starts = 0, gameStarts = 0, tagRefreshes = 0, shownInPlace = 0;
  bool waitingForBots = false;
  std::string userId;
  bool leaving = false, changingSession = false, leaveAfterResults = false;
  int followsLeader = 0;
  std::vector<std::pair<bool, bool>> spectates;
  std::vector<float> countdowns;
  std::vector<std::pair<bool, int>> restarts;
};

// The ship list the states look at. It holds plain pointers to racers that belong to the fixture
// or to the test body, so a racer has to live for as long as frames run with it in `loaded`.
class Ships : public GameSystem<INoListener>, public IShipManager {
 public:
  INetworkedShip* PlayerShip() const override { return player; }
  std::int32_t LoadedShipCount() const override { return static_cast<std::int32_t>(loaded.size()); }
  // An index outside the list, -1 included, gives null rather than an error;
  // `Rig::SwitchToSpectateCamera` passes its index straight through and relies on that.
  INetworkedShip* LoadedShipAt(std::int32_t i) const override {
    return i >= 0 && i < LoadedShipCount() ? loaded[static_cast<std::size_t>(i)] : nullptr;
  }
  // The first racer in list order that says it is the boss, or null when none does. Tests that
  // take the role from the player usually give it to the bot, so that one boss remains.
  INetworkedShip* BossRacer() const override {
    for (INetworkedShip* ship : loaded)
      if (ship->IsBossRacer()) return ship;
    return nullptr;
  }
  // Counts the player's own ship as well as the others, and is false for an empty list.
  bool IsAnyShipPlaying() const override {
    return std::any_of(loaded.begin(), loaded.end(), [](auto* s) { return s->State() == EGameplayState::Play; });
  }
  // `NotStarted`, `Play` and `Placement` are not menu states here, so a single racer in one of
  // them makes the answer false. An empty list gives true.
  bool AreAllShipsInMenus() const override {
    return std::all_of(loaded.begin(), loaded.end(), [](auto* s) {
      return s->State() == EGameplayState::Ready || s->State() == EGameplayState::LevelComplete ||
             s->State() == EGameplayState::Spectate;
    });
  }
  // The player is recognised by its pointer and not by its id, so `player` must be the same object
  // that stands in `loaded`.
  bool AreAllShipsBotsExceptMe() const override {
    return std::all_of(loaded.begin(), loaded.end(), [this](auto* s) { return s == player || s->IsBotRacer(); });
  }
  bool IsFinalCountdownHappening() const override { return finalCountdown; }
  void SetupShipsOnGameRestart() override { ++restarts; }
  // Keeps the plan and counts the call but adds no racer, so `loaded` has the same length before
  // and after. Tests about filled seats read `lastPlan` instead of the list.
  void SpawnBotShip(const std::vector<std::int32_t>& plan, float timer, std::int32_t reserved) override {
    lastPlan = plan;
    ++spawnCalls;
  }

  // Raised by tests with a racer's net id, not its place in the list: 3 means the racer whose `id`
  // is 3, even when it stands at index 2.
  Platform::Event<std::int32_t>* PlayerDespawnedEvent() const override { return &despawned; }

  INetworkedShip* player = nullptr;
  std::vector<INetworkedShip*> loaded;
  mutable Platform::Event<std::int32_t> despawned;
  // Set by hand, and not linked to `Races::finalCountdown`, which the states write through
  // `SetDoingFinalCountdown`. Changing one leaves the other as it was.
  bool finalCountdown = false;
  int restarts = 0, spawnCalls = 0;
  std::vector<std::int32_t> lastPlan;
};

// Writes down what the states ask of the race manager and carries none of it out. After `Timeout`
// or `LeaveGame` the flow stays where it was, and a test reads the request from the lists.
class Races : public GameSystem<INoListener>, public IRaceManager {
 public:
  void Timeout(TimeoutReason reason) override { timeouts.push_back(reason); }
  void BeginGameEndCountdown() override { ++endCountdowns; }
  bool GetHasPlayedGame() const override { return hasPlayed; }
  void SetHasPlayedGame(bool value) override { hasPlayed = value; }
  void SetDoingFinalCountdown(bool value) override { finalCountdown = value; }
  Platform::Event<float>* PlayerReadyUpEvent() override { return &readyUp; }
  // No clock runs behind this. A test sets the flag at the moment the end countdown should count
  // as run out.
  bool FinishedEndGameTimer() const override { return endTimerFinished; }
  void LeaveGame(bool doTransition) override { leaves.push_back(doTransition); }
  void EnableTrackDirectionalLight() override { ++lightsOn; }

  int lightsOn = 0;
  std::vector<TimeoutReason> timeouts;
  std::vector<bool> leaves;
  bool endTimerFinished = false;
  int endCountdowns = 0;
  bool hasPlayed = false, finalCountdown = false;
  Platform::Event<float> readyUp;
};

// Three levels that are told apart by address. `current` and `target` point into `list`, so the
// list must not grow or be reordered after the constructor, or those pointers would go stale.
class FakeLevels : public GameSystem<INoListener>, public ILevelManager {
 public:
  FakeLevels() {
    for (const char* scene : {"oval", "circuit", "sbends"}) {
      LevelConfig level;
      level.Scene = scene;
      list.push_back(level);
    }
  }
  const LevelConfig* CurrentLevel() const override { return current; }
  const LevelConfig* TargetLevel() const override { return target; }
  void SetTargetLevel(const LevelConfig* level) override { target = level; }
  void AddListener(ILevelManagerListener*) override {}
  void RemoveListener(ILevelManagerListener*) override {}
  const std::vector<LevelConfig>& Levels() const override { return list; }
  // Compares addresses, so a copy of a level is unknown and gives -1, as does null.
  int GetLevelId(const LevelConfig* level) const override {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (&list[i] == level) return static_cast<int>(i);
    return -1;
  }
  // The filter is ignored and the list wraps: with three levels, 1 leads to 2 and 2 leads back to
  // 0.
  std::int32_t GetNextLevelId(std::int32_t start, LevelFilter) const override {
    return (start + 1) % static_cast<std::int32_t>(list.size());
  }

  std::vector<LevelConfig> list;
  const LevelConfig* current = nullptr;
  const LevelConfig* target = nullptr;
};

// Adds to the shared fake what the race states ask about the session. The code is always ROOMA,
// which the party tests compare with the leader's room, and six seats is the default the bot plan
// is sized from.
class Network : public FakeNetworkManager {
 public:
  bool IsPrivateSession() const override { return privateSession; }
  int MaxPlayerCount() const override { return maxPlayers; }
  bool RandomTracks() const override { return randomTracks; }
  // Records the goal only. The flow does not move to matchmaking, so after such a request the game
  // is still in the state that made it.
  void EnterMatchmaking(CONNECT goal) override { matchmaking.push_back(goal); }
  std::string SessionCode() const override { return "ROOMA"; }
  bool privateSession = false, randomTracks = false;
  int maxPlayers = 6;
  std::vector<CONNECT> matchmaking;
};

class Parties : public GameSystem<INoListener>, public IPartyManager {
 public:
  void FindMatchForParty(bool privateSession) override { ++partyMatches; }
  void RequestToJoinPartyLeader() override { ++joinLeader; }
  int partyMatches = 0, joinLeader = 0;
};

// The player's camera rig: it keeps what the states asked of it.
class Rig : public Platform::Behaviour, public IRaceCamera {
 public:
  // Counts the calls, so a state that asked again on each frame would show up as a large
  // `panNodes`.
  void ChoosePanNode() override {
    ++panNodes;
    panning = true;
  }
  void PanStartingCamera(float secondsLeft) override { shots.push_back(secondsLeft); }
  void StopPanning() override { panning = false; }
  bool Panning() const override { return panning; }
  void Spectate(INetworkedShip* racer) override {
    spectating = true;
    watched = racer;
    // -2 marks a racer handed over directly. It differs from -1, which means nobody, and from any
    // real place in the list.
    watchedIndex = -2;
  }
  void StopSpectating() override {
    spectating = false;
    watched = nullptr;
    watchedIndex = -1;
    // Counts each call, even when nothing was being watched, so tests compare it with an earlier
    // reading.
    ++stops;
  }
  // Switching off goes through `StopSpectating`, so it raises both `switchedOff` and `stops`. The
  // separate counter tells a switch-off from a plain stop.
  void SwitchToSpectateCamera(std::int32_t index, bool switchTo) override {
    if (!switchTo) {
      ++switchedOff;
      StopSpectating();
      return;
    }
    spectating = true;
    watchedIndex = index;
    // The racer is looked up through the game manager at the moment of the call, so the index
    // means a place in the list as it is then. Without a ship manager, or with an index outside
    // the list, `watched` is null although `spectating` is true.
    const auto* ships = SKV::GameManager::Get<IShipManager>();
    watched = ships ? ships->LoadedShipAt(index) : nullptr;
  }
  void SetAutoChangeSpectate(bool automatic) override { autoChange = automatic; }
  bool IsSpectating() const override { return spectating; }
  INetworkedShip* SpectatedShip() const override { return watched; }
  void SetRumble(float seconds) override { rumble = seconds; }

  int panNodes = 0, stops = 0, switchedOff = 0;
  bool panning = false, spectating = false, autoChange = true;
  std::vector<float> shots;
  INetworkedShip* watched = nullptr;
  std::int32_t watchedIndex = -1;
  // Starts away from zero so that a state setting it to zero can be seen.
  float rumble = 1.0f;
};

// The persistent cameras with the main camera's stack; culling by layer name like the real one.
class Cameras : public GameSystem<INoListener>, public ICameraManager {
 public:
  // The fixture fills `rig` only after `Boot`, so no rig is available to anything that asks during
  // the boot itself.
  IRaceCamera* PlayerRaceCamera() const override { return rig.Get(); }
  Platform::Ref<Rig> rig;
  // The three cameras hang under one object that survives scene loads, because tests load and
  // unload scenes while the states keep using them. The interface camera starts disabled, so
  // finding it enabled later proves that a state turned it on.
  void Initialise(const SKV::GameManagerConfig& config) override {
    Platform::GameObject& root = Platform::GameObject::Create("Cameras");
    Platform::Object::DontDestroyOnLoad(root);
    main = &Platform::GameObject::Create("Main", root.transform()).AddComponent<Platform::Camera>();
    ui = &Platform::GameObject::Create("UI", root.transform()).AddComponent<Platform::Camera>();
    ui->SetEnabled(false);
    particles = &Platform::GameObject::Create("Particles", root.transform()).AddComponent<Platform::Camera>();
    GameSystem::Initialise(config);
  }
  Platform::Camera* GetMainCamera() const override { return main; }
  Platform::Camera* GetUICamera() const override { return ui; }
  Platform::Camera* GetParticleCamera() const override { return particles; }
  void EnableCamera(Platform::Camera* camera, bool enable) override { camera->SetEnabled(enable); }
  // Refuses a camera that is already stacked and says so with false, so entering a state twice
  // cannot stack the same camera twice.
  bool AddToStack(Platform::Camera* camera) override {
    auto& stack = main->cameraStack();
    if (std::any_of(stack.begin(), stack.end(), [&](const auto& c) { return c.Get() == camera; })) return false;
    stack.emplace_back(camera);
    return true;
  }
  // The result tells whether the camera was in the stack: false means that nothing changed.
  bool RemoveFromStack(Platform::Camera* camera) override {
    auto& stack = main->cameraStack();
    const auto before = stack.size();
    stack.erase(std::remove_if(stack.begin(), stack.end(), [&](const auto& c) { return c.Get() == camera; }),
                stack.end());
    return stack.size() != before;
  }
  bool ChangeCullingMaskFromCamera(Platform::Camera* camera, std::string_view layerName, bool active) override {
    // A name no layer carries gives a negative number and the mask is left alone. Tests about
    // hidden racers must therefore first name a layer "Player".
    const int layer = Platform::LayerMask::NameToLayer(layerName);
    if (!camera || layer < 0) return false;
    const int bit = 1 << layer;
    // Only the one bit changes. With layer 9 the bit is 512: hiding turns a full mask of -1 into
    // -513, and showing it again gives -1 back.
    camera->SetCullingMask(active ? camera->cullingMask() | bit : camera->cullingMask() & ~bit);
    return true;
  }
  // Looks at the stack alone. A stacked camera may still be disabled, which is why tests check
  // `enabled()` beside it.
  bool UIStacked() const {
    const auto& stack = main->cameraStack();
    return std::any_of(stack.begin(), stack.end(), [&](const auto& c) { return c.Get() == ui; });
  }
  Platform::Camera* main = nullptr;
  Platform::Camera* ui = nullptr;
  Platform::Camera* particles = nullptr;
};

// The game flow on fakes only, with a boss player and one bot it owns. The pointers to the systems
// are filled while the game boots and belong to the game, while the racers are members of the
// fixture.
class RaceStateTest : public GameCoreFixture {
 protected:
  // The order matters: the fakes are registered before `Boot` creates the systems, and the
  // pointers to them are used only after it.
  void SetUp() override {
    Register("ShipManager", ships);
    Register("RaceManager", races);
    Register("LevelManager", levels);
    Register("NetworkManager", network);
    Register("AudioManager", audio);
    Register("TransitionManager", transition);
    Register("PartyManager", parties);
    Register("CameraManager", cameras);
    Boot();
    Platform::GameObject& rigObject = Platform::GameObject::Create("Rig");
    // The rig has to outlive scene changes, since the states go on using it through the camera
    // manager.
    Platform::Object::DontDestroyOnLoad(rigObject);
    rig = &rigObject.AddComponent<Rig>();
    cameras->rig = rig;
    player.boss = true;
    ships->player = &player;
    // The player is at index 0 and the bot at index 1; the expected spectate indices are counted
    // from this order.
    ships->loaded = {&player, &bot};
    bot.bot = true;
    bot.botDriven = true;
    levels->current = &levels->list[0];
    // A fixed seed makes the random choices, such as the bots' arrival marks, the same on each
    // run.
    Platform::Random::InitState(11);
  }

  // Puts a fake of type `T` in the named slot. The factory keeps a reference to the fixture's
  // pointer and fills it when the system is made; the system itself is handed to the caller, so
  // the pointer is for looking only and is null until then.
  template <typename T>
  void Register(const char* slot, T*& made) {
    GameSystemFactory::Register(slot, [&made] {
      auto system = std::make_unique<T>();
      made = system.get();
      return system;
    });
  }

  void Offline() { network->networked = false; }
  // Enters the gameplay main state first and then the wanted state inside it. Entering does not
  // run a frame, so checks right after it see what the entry alone did.
  void EnterRace(EGameplayState state) {
    states->ChangeState(SKV::MainState::Gameplay);
    states->ChangeState(state);
  }
  EnumValue Current() const { return states->GetCurrentState(); }
  // Runs frames until the game flow leaves `state` (or the limit passes); the seconds it took.
  float RunWhileIn(EGameplayState state, float limit = 60.0f) {
    // Time is added up from frames of a sixtieth of a second, not measured, so it does not depend
    // on the machine. A state that is never left returns about `limit`, so callers also check
    // where the flow went.
    float t = 0.0f;
    while (states->IsInState(state) && t < limit) {
      Tick();
      t += 1.0f / 60.0f;
    }
    return t;
  }
  std::size_t Sounds(ESoundName name) const { return std::count(audio->sounds.begin(), audio->sounds.end(), name); }
  // Runs a frame, finishing a cover the flow asked for.
  void TickThroughCover() {
    Tick();
    if (transition->covering) transition->FinishCover();
  }

  Ships* ships = nullptr;
  Races* races = nullptr;
  FakeLevels* levels = nullptr;
  Network* network = nullptr;
  FakeAudioManager* audio = nullptr;
  FakeTransitionManager* transition = nullptr;
  Parties* parties = nullptr;
  Cameras* cameras = nullptr;
  Rig* rig = nullptr;
  // Ids 1 and 2 stand at indices 0 and 1, so an id is not a list index; further racers in the
  // tests go on from 3.
  Racer player{1}, bot{2};
};

// --- the set-up ---------------------------------------------------------------------------------

TEST_F(RaceStateTest, OfflineWithTheGameSceneOpenTheRaceStartsAtOnceWithEveryBotDrivenShip) {
  Offline();
  // An empty scene under the right name is enough: the set-up needs it to be open, not what is in
  // it.
  Platform::SceneManager::RegisterScene("GameScene", [](Platform::Scene&) {});
  ASSERT_TRUE(Platform::SceneManager::LoadScene("GameScene", Platform::LoadSceneMode::Additive));
  // Shows that the offline start does not hang on being the boss.
  player.boss = false;
  EnterRace(EGameplayState::NotStarted);
  EXPECT_EQ(Current(), EGameplayState::Play);
  EXPECT_EQ(player.starts, 1);
  EXPECT_EQ(bot.starts, 1) << "once, though it is both an owned bot and bot-driven";
  EXPECT_TRUE(races->hasPlayed);
  EXPECT_GE(ships->restarts, 1) << "the ships are set up for a new game";
}

TEST_F(RaceStateTest, NetworkedArrivalDecidesBetweenSpectatingMatchmakingAndTheLobby) {
  struct Case {
    const char* name;
    bool otherRacing, finalCountdown, otherIsBot, joinedFull;
    EGameplayState expected;
    bool newMatchmaking;
  };
  // The rows are read against each other. A racing human means watching, while a racing bot alone
  // sends the player to matchmaking. Bots already in the final countdown mean watching again, as
  // does the flag for a full lobby with nothing running.
  const Case cases[] = {
      {"a race is running", true, false, false, false, EGameplayState::Spectate, false},
      {"only bots, no final countdown", true, false, true, false, EGameplayState::NotStarted, true},
      {"only bots in the final countdown", false, true, true, false, EGameplayState::Spectate, false},
      {"joined a full lobby", false, false, false, true, EGameplayState::Spectate, false},
      {"nothing running: the lobby after 1 s", false, false, false, false, EGameplayState::NotStarted, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Going back to the hub leaves the race states, so the next entry decides from the beginning
    // and not from where the last case ended.
    states->ChangeState(EMenusState::Hub);
    network->matchmaking.clear();
    player.boss = false;
    player.joinedFull = c.joinedFull;
    player.state = EGameplayState::NotStarted;
    bot.bot = c.otherIsBot;
    bot.state = c.otherRacing ? EGameplayState::Play : EGameplayState::Ready;
    ships->finalCountdown = c.finalCountdown;
    EnterRace(EGameplayState::NotStarted);
    // No frame has run yet, so the choice is made on entry. The matchmaking case stays in
    // `NotStarted` because the fake network only records the request.
    EXPECT_EQ(Current(), c.expected);
    EXPECT_EQ(network->matchmaking.size(), c.newMatchmaking ? 1u : 0u);
    if (c.expected == EGameplayState::Spectate && c.joinedFull) {
      EXPECT_FALSE(player.joinedFull) << "cleared";
    }
  }
  // The last case waits for its timer, then goes to the lobby.
  const float waited = RunWhileIn(EGameplayState::NotStarted);
  EXPECT_EQ(Current(), EGameplayState::Ready);
  // The tolerance is three frames of a sixtieth of a second, room for a timer that notices its end
  // a frame late.
  EXPECT_NEAR(waited, 1.0f, 0.05f);
}

// --- the lobby ------------------------------------------------------------------------------------

TEST(ReadyStatePlan, BotSpawnMarksFollowTheSeatsAndTheWait) {
  for (int seats : {2, 4, 6, 8}) {
    int secondFull = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
      Platform::Random::InitState(static_cast<int>(seed));
      const auto plan = ReadyState::MakeBotSpawnTimers(seats, 11.0f);
      // One mark for each seat but the player's own: six seats give five marks.
      ASSERT_EQ(plan.size(), static_cast<std::size_t>(seats - 1));
      // Walking the plan backwards must give rising or equal marks, so equal neighbours are
      // allowed, as in 11, 11, 6, 2.
      EXPECT_TRUE(std::is_sorted(plan.rbegin(), plan.rend())) << "largest first";
      EXPECT_EQ(plan.front(), 11);
      // With two seats there is one mark, which is first and last at once and is the full 11, so
      // the rules for the last and the middle marks begin at three marks.
      if (seats > 2) {
        EXPECT_GE(plan.back(), 1);
        EXPECT_LE(plan.back(), 4);
        // Leaves out the first and the last mark. Each one between them is either the full wait or
        // lies from 4 to 7.
        for (std::size_t k = 1; k + 1 < plan.size(); ++k)
          if (plan[k] != 11) {
            EXPECT_GE(plan[k], 4);
            EXPECT_LE(plan[k], 7);
          }
      }
      if (seats > 2 && plan[1] == 11) ++secondFull;
    }
    if (seats > 2) {
      // Of 200 seeds about 100 should repeat the full wait. Chance alone spreads that count by
      // about 7, so 30 leaves ample room for an even choice while a clearly uneven one falls
      // outside.
      EXPECT_NEAR(secondFull, 100, 30) << seats << " seats: the second mark is the full wait half the time";
    }
  }
}

// The last bot comes at a whole second from 1 to 4, every one of them reachable: an
// exclusive top of 4 would never bring the last bot at the fourth second.
TEST(ReadyStatePlan, TheLastBotMarkTakesEverySecondFromOneToFour) {
  // Comparing whole sets checks both sides: a second that never comes is missing from the set, and
  // one outside 1 to 4 is too many. The seeds are fixed, so the result does not vary from run to
  // run.
  std::set<std::int32_t> seen;
  for (int seed = 1; seed <= 400; ++seed) {
    Platform::Random::InitState(seed);
    seen.insert(ReadyState::MakeBotSpawnTimers(6, 11.0f).back());
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(RaceStateTest, TheBossWaitsThenCountsDownWithOneSoundPerSecondAndStartsEveryone) {
  EnterRace(EGameplayState::Ready);
  ASSERT_EQ(Current(), EGameplayState::Ready);
  // 11 s of lobby wait, then the 6-second countdown.
  float t = 0.0f;
  // Stops on the first frame with a countdown, so `t` is the length of the lobby wait. The limit
  // of 20 s keeps a countdown that never comes from hanging the test.
  while (player.countdowns.empty() && t < 20.0f) {
    Tick();
    t += 1.0f / 60.0f;
  }
  ASSERT_EQ(player.countdowns, std::vector<float>{6.0f});
  EXPECT_NEAR(t, 11.0f, 0.05f);
  EXPECT_TRUE(races->finalCountdown);
  EXPECT_GT(ships->spawnCalls, 0);
  // The plan leaves out the player's seat: six seats, five marks.
  EXPECT_EQ(ships->lastPlan.size(), 5u) << "six seats";
  // `t` runs on from the wait, so the start is expected at 11 + 6 = 17 s from entering the lobby.
  while (player.gameStarts == 0 && t < 30.0f) {
    Tick();
    t += 1.0f / 60.0f;
  }
  EXPECT_EQ(player.gameStarts, 1);
  EXPECT_NEAR(t, 17.0f, 0.05f);
  // A total over the whole countdown: a sound played on each frame of a second instead of once
  // would give about sixty for that second.
  EXPECT_EQ(Sounds(ESoundName::ui_Race_Countdown_Ready), 3u);
  EXPECT_EQ(Sounds(ESoundName::ui_Race_Countdown_Go), 1u);
  EXPECT_FALSE(races->finalCountdown);
}

TEST_F(RaceStateTest, ADeviceThatIsNotTheBossFollowsTheBossTimerAndItsAnnouncement) {
  player.boss = false;
  bot.boss = true;
  bot.wait = 7.5f;
  EnterRace(EGameplayState::Ready);
  // Twenty seconds is well past the 11 s wait, so a device that used its own timer would have
  // begun a countdown by now.
  for (int i = 0; i < 60 * 20; ++i) Tick();
  EXPECT_TRUE(player.countdowns.empty()) << "never from its own timer";
  // The boss here is a fake whose `wait` stays at 7.5, so the player's copy is taken afresh
  // instead of running down. It may differ by the one frame counted off after copying.
  EXPECT_NEAR(player.wait, 7.5f, 1.0f / 60.0f + 1e-4f) << "the boss's value, counted on for this frame";
  // Stands for the announcement from the boss. The two seconds are what is left of the countdown,
  // so the three seconds of frames below are enough to reach the start.
  races->readyUp.Invoke(2.0f);
  EXPECT_TRUE(states->GameplayMainState().Ready().CountdownRunning());
  for (int i = 0; i < 60 * 3; ++i) Tick();
  EXPECT_EQ(player.gameStarts, 1);
}

TEST_F(RaceStateTest, APrivateSessionStartsOnlyFromThePlayButton) {
  // Set before entering, so the lobby is a private one from its first frame.
  network->privateSession = true;
  EnterRace(EGameplayState::Ready);
  Tick();
  EXPECT_EQ(states->GameplayMainState().Ready().WaitTimer(), 0.0f) << "on the first counting frame";
  // Longer than the public lobby's 11 s, so the absence of a countdown shows that the wait is not
  // running and not merely unfinished.
  for (int i = 0; i < 60 * 20; ++i) Tick();
  EXPECT_TRUE(player.countdowns.empty());
  EXPECT_EQ(ships->spawnCalls, 0) << "nobody is added";
  states->GameplayMainState().Ready().PlayGamePressed();
  // The button leads to the same 6 s countdown as the end of a public lobby's wait.
  EXPECT_EQ(player.countdowns, std::vector<float>{6.0f});
}

// A private session's boss shows itself where it stands once its bots are in, once; any other
// racer, or a boss that cannot speak for its ship, waits on.
TEST_F(RaceStateTest, APrivateSessionsBossShowsItselfOnceItsBotsAreIn) {
  struct Case {
    const char* who;
    bool privateSession, boss, owned, valid;
    int shown;
  };
  // Each row below the first changes one condition of it, so a row that fails names the condition
  // that is no longer looked at.
  const Case cases[] = {
      {"private boss", true, true, true, true, 1},
      {"public boss", false, true, true, true, 0},
      {"private guest", true, false, true, true, 0},
      {"boss of a racer owned elsewhere", true, true, false, true, 0},
      {"boss without a network object", true, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    states->ChangeState(EMenusState::Hub);
    network->privateSession = c.privateSession;
    player.boss = c.boss;
    // The bot takes over the role when the player is a guest, so the lobby still has a boss.
    bot.boss = !c.boss;
    player.owned = c.owned;
    player.valid = c.valid;
    player.shownInPlace = 0;
    EnterRace(EGameplayState::Ready);
    Tick();
    EXPECT_EQ(player.shownInPlace, 0) << "not before it waits for bots";
    player.waitingForBots = true;
    // Three frames instead of one, so a racer shown again on each frame would count 3 and not 1.
    Tick(3);
    EXPECT_EQ(player.shownInPlace, c.shown);
    // The flag doubles as the guard against repeating: it is taken down when the racer is shown
    // and stays up for those who wait on.
    EXPECT_EQ(player.waitingForBots, c.shown == 0);
    // The cases that were not shown leave the flag up, and the next case expects nothing before it
    // is raised.
    player.waitingForBots = false;
  }
}

TEST_F(RaceStateTest, OfflineTheCountdownEndsInPlayOnTheFrameAfterItPassesZero) {
  Offline();
  EnterRace(EGameplayState::Ready);
  const float waited = RunWhileIn(EGameplayState::Ready);
  EXPECT_EQ(Current(), EGameplayState::Play);
  // The whole lobby again: 11 s of waiting and 6 s of countdown. Being offline shortens neither.
  EXPECT_NEAR(waited, 17.0f, 0.05f);
  EXPECT_EQ(player.starts, 1);
}

// --- the race ---------------------------------------------------------------------------------------

TEST_F(RaceStateTest, OnlyAStartFromTheLobbyStartsTheShips) {
  struct Case {
    EGameplayState from;
    int starts;
  };
  // The set-up state counts as a start too, because the offline game goes from there to the race
  // without passing the lobby. Coming from spectating or from the placement screen must leave the
  // ships alone.
  for (const Case& c : {Case{EGameplayState::Ready, 1}, Case{EGameplayState::NotStarted, 1},
                        Case{EGameplayState::Spectate, 0}, Case{EGameplayState::Placement, 0}}) {
    SCOPED_TRACE(Platform::EnumName(c.from));
    states->ChangeState(EMenusState::Hub);
    // The racers live through all the cases, so the counts are put back to zero before each.
    player.starts = bot.starts = 0;
    EnterRace(c.from);
    states->ChangeState(EGameplayState::Play);
    EXPECT_EQ(player.starts, c.starts);
    EXPECT_EQ(bot.starts, c.starts) << "the boss's own bot";
  }
}

TEST_F(RaceStateTest, ThirtySecondsOfBadPingLeaveTheRaceAndAGoodFrameResetsTheClock) {
  EnterRace(EGameplayState::Ready);
  states->ChangeState(EGameplayState::Play);
  player.ping = 601.0f;
  // Twenty seconds of bad ping, short of the limit. With the 29 s further down it would make 49,
  // so the second stretch passes without a timeout only if the good frame really reset the clock.
  for (int i = 0; i < 60 * 20; ++i) Tick();
  player.ping = 600.0f;  // exactly the limit counts as good
  Tick();
  EXPECT_EQ(states->GameplayMainState().Play().TimeoutFromPing(), 0.0f);
  player.ping = 900.0f;
  for (int i = 0; i < 60 * 29; ++i) Tick();
  EXPECT_TRUE(races->timeouts.empty());
  // The 62 frames bring the second stretch to just over 30 s, with a little room for rounding in
  // the added-up frame times.
  for (int i = 0; i < 62; ++i) Tick();
  EXPECT_EQ(races->timeouts, std::vector<TimeoutReason>{TimeoutReason::BadPing}) << "once at 30 s";
}

TEST_F(RaceStateTest, AFinishGoesToTheResultsOfflineAndToThePlacementNetworked) {
  for (const bool networked : {false, true}) {
    SCOPED_TRACE(networked ? "networked" : "offline");
    network->networked = networked;
    states->ChangeState(EMenusState::Hub);
    EnterRace(EGameplayState::Ready);
    states->ChangeState(EGameplayState::Play);
    // The count grows over both passes of the loop, so each pass compares with its own starting
    // value.
    const int before = races->endCountdowns;
    // The flag is a message to the race state, which takes it on the next frame and clears it.
    // Left up, it would report the same finish again.
    player.finished = true;
    Tick();
    EXPECT_FALSE(player.finished) << "taken once";
    EXPECT_EQ(races->endCountdowns, before + 1);
    EXPECT_EQ(Current(), networked ? EGameplayState::Placement : EGameplayState::LevelComplete);
  }
}

// --- placement and spectating ---------------------------------------------------------------------------

TEST_F(RaceStateTest, ThePlacementShowsForItsTimeCountsTheRaceAndHandsOverToSpectating) {
  SignIn("racer-1");
  // First place is what makes the race count as a win; the other two counters need only a finished
  // race.
  player.place = 1;
  player.distance = 1234.0f;
  EnterRace(EGameplayState::Placement);
  // Spectating goes on with the hide argument false, and the list equality also shows it is asked
  // for just once.
  ASSERT_EQ(player.spectates, (std::vector<std::pair<bool, bool>>{{true, false}}));
  const auto& stats = profile->GetStats();
  EXPECT_EQ(stats.Public.GamesPlayed, 1);
  EXPECT_EQ(stats.Private.Wins, 1);
  EXPECT_EQ(stats.Private.CompletedRaces, 1);
  const float shown = RunWhileIn(EGameplayState::Placement);
  EXPECT_EQ(Current(), EGameplayState::Spectate);
  // One frame of tolerance, since the end of the screen can only be noticed on a frame.
  EXPECT_NEAR(shown, SKV::States::PlacementState::ScreenTime, 1.0f / 60.0f + 1e-4f);
}

TEST_F(RaceStateTest, SpectatingWatchesTheLastWatchableRacerAndSwitchesRoundTheList) {
  Racer third{3};
  ships->loaded = {&player, &bot, &third};
  // The last racer in the list cannot be watched, so the choice falls on index 1, the bot.
  third.watchable = false;
  player.state = bot.state = third.state = EGameplayState::Play;
  EnterRace(EGameplayState::Spectate);
  auto& spectate = states->GameplayMainState().Spectate();
  EXPECT_EQ(spectate.CurrentSpectateIndex(), 1);
  spectate.SwitchPlayer();
  EXPECT_EQ(spectate.CurrentSpectateIndex(), 0) << "past the last, round to the first that can be watched";
  // The argument is a net id: 1 is the player, who stands at index 0 and is being watched. The
  // fake list keeps the racer that left, so the index moves on and no entries shift.
  spectate.UpdatePlayerLeft(1);
  EXPECT_EQ(spectate.CurrentSpectateIndex(), 1);
  player.watchable = bot.watchable = false;
  spectate.SwitchPlayer();
  EXPECT_EQ(spectate.CurrentSpectateIndex(), -1) << "nobody to watch";
}

TEST_F(RaceStateTest, TheResultsFollowTwoSecondsAfterEveryoneIsDoneOrAtOnceWhenTheBossIsThere) {
  for (const bool bossOnResults : {false, true}) {
    SCOPED_TRACE(bossOnResults ? "boss already on the results" : "boss racing");
    states->ChangeState(EMenusState::Hub);
    player.boss = false;
    // Without a finish to its name the player counts as someone who came to watch, which the entry
    // marks with `didntRace`.
    player.finished = false;  // arrived during the race
    bot.boss = true;
    bot.state = bossOnResults ? EGameplayState::LevelComplete : EGameplayState::Play;
    player.state = EGameplayState::Spectate;
    EnterRace(EGameplayState::Spectate);
    EXPECT_TRUE(player.didntRace);
    // Five seconds is more than the two-second delay, so a delay that ran while someone still
    // raced would show. The case with the boss on the results skips this wait.
    for (int i = 0; i < 60 * 5 && !bossOnResults; ++i) Tick();
    EXPECT_EQ(Current(), EGameplayState::Spectate) << "a racer is still racing";
    bot.state = EGameplayState::LevelComplete;
    float t = 0.0f;
    while (transition->coverRequests == 0 && t < 5.0f) {
      Tick();
      t += 1.0f / 60.0f;
    }
    // The boss already on the results brings the others there on the first frame. Otherwise the
    // two seconds are counted from the moment the last racer is done.
    EXPECT_NEAR(t, bossOnResults ? 1.0f / 60.0f : 2.0f, 0.05f);
    // The change of state hangs on the transition: the flow asks for a cover and moves to the
    // results once the cover is finished.
    transition->FinishCover();
    EXPECT_EQ(Current(), EGameplayState::LevelComplete);
    // The wait loop ends at the first request, so a count left from this case would end the next
    // one at once.
    transition->coverRequests = 0;
  }
}

// An owner that never says its racer is done (a peer that stays connected but sends nonsense)
// holds the results back only until the end countdown has run out and a grace after it.
TEST_F(RaceStateTest, ARacerOwnedElsewhereThatNeverFinishesHoldsTheResultsOnlyPastTheEndCountdown) {
  for (const bool ownedHere : {false, true}) {
    SCOPED_TRACE(ownedHere ? "a racer of this device" : "a racer of another device");
    states->ChangeState(EMenusState::Hub);
    races->endTimerFinished = false;
    transition->coverRequests = 0;
    player.boss = true;
    player.state = EGameplayState::Spectate;
    bot.boss = false;
    // The one difference between the passes. For a racer of its own this device waits on without
    // limit here; for a racer owned elsewhere the grace applies.
    bot.owned = ownedHere;
    bot.state = EGameplayState::Play;
    EnterRace(EGameplayState::Spectate);
    // Ten seconds exceeds the grace and the delay, so the wait has to start with the end countdown
    // and not with entering the state.
    for (int i = 0; i < 60 * 10; ++i) Tick();
    EXPECT_EQ(Current(), EGameplayState::Spectate) << "the race is not over by the clock";
    races->endTimerFinished = true;
    float t = 0.0f;
    // The limit must stay above the grace plus two seconds, or the pass for the other device's
    // racer would stop too early.
    while (transition->coverRequests == 0 && t < 8.0f) {
      Tick();
      t += 1.0f / 60.0f;
    }
    if (ownedHere)
      EXPECT_EQ(transition->coverRequests, 0) << "this device marks its own racers";
    else
      EXPECT_NEAR(t, SKV::States::SpectateState::kOwnersGrace + 2.0f, 0.05f) << "the grace, then the two seconds";
  }
}

// Once the watching gave up on such a racer, it still saying it races brings nobody back to
// watching it, and the boss's results count down as if it were gone.
TEST_F(RaceStateTest, AfterTheOwnersGraceARacerOwnedElsewhereThatStillRacesNeitherBouncesNorHoldsTheResults) {
  player.boss = true;
  player.state = EGameplayState::Spectate;
  bot.owned = false;
  bot.state = EGameplayState::Play;
  races->endTimerFinished = true;
  EnterRace(EGameplayState::Spectate);
  float t = 0.0f;
  while (transition->coverRequests == 0 && t < 8.0f) {
    Tick();
    t += 1.0f / 60.0f;
  }
  transition->FinishCover();
  ASSERT_EQ(Current(), EGameplayState::LevelComplete);
  transition->coverRequests = 0;
  // The fake racer does not follow the flow, so its state is brought along by hand; the bot goes
  // on saying `Play`.
  player.state = EGameplayState::LevelComplete;
  // Twelve seconds covers the 11 s results countdown. The state is checked on each frame because a
  // bounce to spectating and back would not show at the end.
  for (int i = 0; i < 60 * 12; ++i) {
    Tick();
    ASSERT_NE(Current(), EGameplayState::Spectate) << "back to watching after " << i << " frames";
  }
  // The restart also proves that the racer still in `Play` did not stop the boss's countdown.
  EXPECT_EQ(player.restarts.size(), 1u) << "the boss's results ran out and it restarted the session";
}

// --- the results ---------------------------------------------------------------------------------------

TEST_F(RaceStateTest, OfflineResultsCountElevenSecondsAndGoBackToTheSetUpOnTheSameLevel) {
  Offline();
  player.state = bot.state = EGameplayState::LevelComplete;
  levels->target = levels->current;
  EnterRace(EGameplayState::LevelComplete);
  std::vector<int> seconds;
  // A value told again right after itself is dropped, so the event may come on each frame. A
  // second that came back later would still be kept and fail the comparison.
  states->GameplayMainState().LevelComplete().OnCountdownTimeChanged.Add([&](int s) {
    if (seconds.empty() || seconds.back() != s) seconds.push_back(s);
  });
  float t = 0.0f;
  while (transition->coverRequests == 0 && t < 20.0f) {
    Tick();
    t += 1.0f / 60.0f;
  }
  EXPECT_NEAR(t, 11.0f, 0.05f);
  // Eleven values for eleven seconds; a skipped or misplaced second fails as well.
  EXPECT_EQ(seconds, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  transition->FinishCover();
  // Both are right: offline, the set-up may already have moved on to the race within the same
  // change of state.
  EXPECT_TRUE(states->IsInState(EGameplayState::NotStarted) || states->IsInState(EGameplayState::Play));
  EXPECT_EQ(levels->target, &levels->list[0]) << "no other level";
}

TEST_F(RaceStateTest, TheBossRestartsTheSessionOnTheNextLevel) {
  player.state = bot.state = EGameplayState::LevelComplete;
  levels->current = &levels->list[1];
  network->randomTracks = true;
  EnterRace(EGameplayState::LevelComplete);
  for (int i = 0; i < 60 * 12; ++i) Tick();
  // The player stands on level 1 of the three, so the fake's next level is (1 + 1) % 3 = 2, sent
  // once and marked as a new track.
  EXPECT_EQ(player.restarts, (std::vector<std::pair<bool, int>>{{true, 2}}));
}

TEST_F(RaceStateTest, TheResultsTurnToSpectatingWhileARacerIsStillRacing) {
  player.state = EGameplayState::LevelComplete;
  bot.state = EGameplayState::Play;
  EnterRace(EGameplayState::LevelComplete);
  const float waited = RunWhileIn(EGameplayState::LevelComplete);
  EXPECT_EQ(Current(), EGameplayState::Spectate);
  // Two seconds go by on the results before the player is sent to watch the racer still on the
  // track.
  EXPECT_NEAR(waited, 2.0f, 0.05f);
}

}  // namespace

// --- the season-pass report -----------------------------------------------------------------------

namespace {

namespace SP = Quillarc::Framework::Systems::SeasonPass;

// A live season pass with fixed answers. The tests care whether there is a current pass at all, so
// the dates and the level requirements are only filled in.
class FakePass : public SP::SeasonPassDataV2 {
 public:
  const std::string& Id() const override { return id; }
  Status CurrentStatus() const override { return Status::Live; }
  Time StartDate() const override { return {}; }
  Time EndDate() const override { return {}; }
  int CurrentLevel() const override { return level; }
  std::int64_t GetCurrentLevelXp() const override { return 0; }
  std::int64_t GetXpRequirementForLevel(int) const override { return 100; }
  bool HasUnclaimedRewards() const override { return unclaimed; }
  std::string id = "season-1";
  int level = 0;
  bool unclaimed = false;
};

// A season-pass system that stores the events reported to it and lets a test play the level gain.
// A null `pass` means that no season is running.
class FakeSeasonPass : public FakeSystem<SP::ISeasonPassSystemV2> {
 public:
  FakeSeasonPass() : FakeSystem("SeasonPassSystemV2", Quillarc::Framework::Systems::SystemType::SeasonPass) {}
  std::shared_ptr<const SP::SeasonPassDataV2> CurrentSeasonPass() const override { return pass; }
  bool EarnXpFromGameEvent(const std::string& gameEvent) override {
    events.push_back(gameEvent);
    return true;
  }
  bool HasClaimableFirstTimeFlowReward() const override { return firstTimeFlowReward; }
  void AddListener(SP::ISeasonPassSystemListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(SP::ISeasonPassSystemListener* listener) override { std::erase(listeners, listener); }
  // Calls the listeners while walking the list itself, so a listener must not add or remove one
  // during the call. The gain is passed as a pair of the old and the new level.
  void LevelUp(int from, int to) {
    for (SP::ISeasonPassSystemListener* listener : listeners) listener->OnLevelUnlocked(true, {from, to});
  }
  std::shared_ptr<FakePass> pass;
  bool firstTimeFlowReward = false;
  std::vector<std::string> events;
  std::vector<SP::ISeasonPassSystemListener*> listeners;
};

}  // namespace

TEST(LevelCompleteSeasonPass, TheRaceEarnsTheEventOfItsOutcome) {
  using SKV::States::LevelCompleteState;
  struct Case {
    bool dnf;
    int completedRaces, seasonPassLevel, place;
    std::optional<std::string> event;
  };
  // The rows fix an order of choice. Not finishing wins over everything, even a first race. The
  // first-race event needs both a single completed race and level 0: one race at level 3 gives the
  // event of the place, and so do two races at level 0. Places outside 1 to 6, such as 0 and 7,
  // earn nothing.
  const std::vector<Case> cases = {
      {false, 5, 2, 1, "race_complete_1st"},  {false, 5, 2, 3, "race_complete_3rd"},
      {false, 5, 2, 6, "race_complete_6th"},  {false, 5, 2, 7, std::nullopt},
      {false, 5, 2, 0, std::nullopt},         {true, 5, 2, 2, "dnf"},
      {true, 1, 0, 2, "dnf"},                 {false, 1, 0, 4, "first_race_complete"},
      {false, 1, 3, 4, "race_complete_4th"},  {false, 2, 0, 2, "race_complete_2nd"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelCompleteState::SeasonPassGameEvent(c.dnf, c.completedRaces, c.seasonPassLevel, c.place), c.event)
        << "dnf " << c.dnf << ", races " << c.completedRaces << ", level " << c.seasonPassLevel << ", place " << c.place;
}

TEST_F(RaceStateTest, APublicRaceReportsToTheSeasonPassASecondAfterTheResultsAndOthersNothing) {
  auto seasonPass = std::make_shared<FakeSeasonPass>();
  ASSERT_TRUE(Quillarc::QuillarcSdk::Instance()->RegisterAndInitialiseSystem(seasonPass));
  // With several races behind it the player can no longer earn the first-race event, so the event
  // of the place is the one to expect.
  profile->GetStats().Private.CompletedRaces = 4;
  struct Case {
    const char* what;
    bool privateSession, didntRace;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"public race, third", false, false, {"race_complete_3rd"}},
      {"private session", true, false, {}},
      {"a spectator who did not race", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seasonPass->events.clear();
    states->ChangeState(EMenusState::Hub);
    network->privateSession = c.privateSession;
    player.didntRace = c.didntRace;
    player.place = 3;
    player.state = bot.state = EGameplayState::LevelComplete;
    EnterRace(EGameplayState::LevelComplete);
    // 55 frames are about 0.92 s and the ten that follow bring it to 1.08 s, so the report has to
    // fall in the narrow span around one second.
    Tick(55);
    EXPECT_TRUE(seasonPass->events.empty()) << "not before a second";
    Tick(10);
    EXPECT_EQ(seasonPass->events, c.events);
    // Two more seconds on the results, to catch a report that is sent again.
    Tick(120);
    EXPECT_EQ(seasonPass->events, c.events) << "once";
  }
}

// --- the party at the end of the results -------------------------------------------------------

TEST_F(RaceStateTest, APartyThatCannotFitTheNextRaceIsTakenByItsLeaderToANewMatch) {
  auto& partyObject = Platform::GameObject::Create("Party");
  auto& party = partyObject.AddComponent<FakePartySystem>();
  party.inParty = true;
  // Three members, of whom "absent" is not in this race. It still needs a seat in the next one, so
  // the whole party is counted and not just those present.
  for (const char* id : {"me", "friend", "absent"}) {
    PartyMember member;
    member.Data.canonicalID = id;
    party.members.push_back(member);
  }
  Racer member{3}, a{4}, b{5}, c{6}, d{7};
  // Links this racer to the party member "friend"; the other racers have an empty user id and
  // count as strangers.
  member.userId = "friend";
  struct Case {
    const char* what;
    bool oneLeaves;
    int partyMatches;
  };
  // A party of 3 and 4 other players staying in 6 seats does not fit; with one of them
  // leaving it does.
  for (const Case& k : {Case{"four others stay", false, 1}, Case{"one of them leaves", true, 0}}) {
    SCOPED_TRACE(k.what);
    parties->partyMatches = 0;
    member.followsLeader = 0;
    d.leaving = k.oneLeaves;
    ships->loaded = {&player, &member, &a, &b, &c, &d, &bot};
    for (Racer* r : {&player, &member, &a, &b, &c, &d, &bot}) r->state = EGameplayState::LevelComplete;
    states->ChangeState(EMenusState::Hub);
    EnterRace(EGameplayState::LevelComplete);
    // Ends at whichever comes first, the party's own match or the transition that restarts this
    // session; twelve seconds is enough for the 11 s countdown.
    for (int i = 0; i < 60 * 12 && parties->partyMatches == 0 && !transition->covering; ++i) Tick();
    EXPECT_EQ(parties->partyMatches, k.partyMatches);
    EXPECT_EQ(member.followsLeader, k.partyMatches) << "the member in this race follows the leader";
    // The flag is not reset between the cases, so the second one also depends on the flow having
    // lowered it after the first.
    EXPECT_EQ(player.changingSession, k.partyMatches == 1);
  }
}

TEST_F(RaceStateTest, AMemberWhoseLeaderRacesInAnotherSessionAsksToFollowItAfterTheResults) {
  auto& partyObject = Platform::GameObject::Create("Party");
  auto& party = partyObject.AddComponent<FakePartySystem>();
  party.inParty = true;
  for (const char* id : {"leader", "me"}) {
    PartyMember member;
    member.Data.canonicalID = id;
    party.members.push_back(member);
  }
  // The player is a member and not the leader, so it may follow but not take the party to a match.
  party.leader = false;
  player.boss = false;
  struct Case {
    const char* what;
    bool leaderInMatch;
    const char* leaderRoom;
    int asks;
  };
  // The room is compared with this session's code, ROOMA. The last row shows that a leader who is
  // not in a match is not followed, although its room differs too.
  for (const Case& c : {Case{"the leader races elsewhere", true, "ROOMB", 1},
                        Case{"the leader races here", true, "ROOMA", 0},
                        Case{"the leader is in the menus", false, "MENU", 0}}) {
    SCOPED_TRACE(c.what);
    parties->joinLeader = 0;
    party.leaderInMatch = c.leaderInMatch;
    party.leaderRoom = c.leaderRoom;
    player.changingSession = false;
    player.state = bot.state = EGameplayState::LevelComplete;
    states->ChangeState(EMenusState::Hub);
    EnterRace(EGameplayState::LevelComplete);
    for (int i = 0; i < 60 * 12 && parties->joinLeader == 0 && !transition->covering; ++i) Tick();
    EXPECT_EQ(parties->joinLeader, c.asks);
    EXPECT_EQ(player.changingSession, c.asks == 1) << "a player changing session does not restart here";
    EXPECT_EQ(transition->covering, c.asks == 0) << "otherwise the session restarts here";
  }
}

// --- rewards that send the player to the menus after the results -----------------------------------

class ResultsRewardTest : public RaceStateTest {
 protected:
  // The season pass has to be in the list before the base set-up boots the game, so that the
  // results state finds it and can listen from the beginning.
  void SetUp() override {
    moreSystems.push_back(seasonPass);
    RaceStateTest::SetUp();
    player.state = bot.state = EGameplayState::LevelComplete;
  }
  // Goes through the hub so that the results are entered anew even if the last case ended on them.
  void EnterResults() {
    states->ChangeState(EMenusState::Hub);
    EnterRace(EGameplayState::LevelComplete);
  }
  std::shared_ptr<FakeSeasonPass> seasonPass = std::make_shared<FakeSeasonPass>();
};

TEST_F(ResultsRewardTest, AFirstTimeFlowRewardWaitingTakesARacerOfAPublicRaceToTheMenus) {
  struct Case {
    const char* what;
    bool pass, reward, networked, privateSession, didntRace;
    bool leaves;
  };
  // The first row has all the conditions for leaving, and each row after it takes one away.
  const std::vector<Case> cases = {
      {"public race, reward waiting", true, true, true, false, false, true},
      {"no reward to claim", true, false, true, false, false, false},
      {"no current season pass", false, true, true, false, false, false},
      {"private session", true, true, true, true, false, false},
      {"a spectator who did not race", true, true, true, false, true, false},
      {"offline", true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seasonPass->pass = c.pass ? std::make_shared<FakePass>() : nullptr;
    seasonPass->firstTimeFlowReward = c.reward;
    network->networked = c.networked;
    network->privateSession = c.privateSession;
    player.didntRace = c.didntRace;
    races->leaves.clear();
    EnterResults();
    // Decided on entering the results, before a frame has run; the player really leaves only when
    // the countdown is over.
    EXPECT_EQ(player.leaveAfterResults, c.leaves);
    for (int i = 0; i < 60 * 12 && !transition->covering && races->leaves.empty(); ++i) Tick();
    // The list holds one `true`: a single request to leave, with the transition.
    EXPECT_EQ(races->leaves, c.leaves ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(transition->covering, !c.leaves) << "a player who stays restarts with the session";
  }
}

TEST_F(ResultsRewardTest, ALevelGainedOnTheResultsSendsThePlayerToTheMenusOnlyWhileThereIsTimeToSayIt) {
  ASSERT_EQ(seasonPass->listeners.size(), 1u) << "the results listen from the start";
  seasonPass->pass = std::make_shared<FakePass>();
  States::LevelCompleteState& results = states->GameplayMainState().LevelComplete();
  int told = 0;
  // The handler writes to a local variable, so it has to be removed before the test ends.
  const Platform::EventHandle handle = results.OnLeaveAfterResultsSet.Add([&] { ++told; });
  struct Case {
    const char* what;
    float secondsIn;
    bool keepRacing;
    bool leaves;
  };
  // Seen against the 11 s countdown: 1 s in leaves 10 s to tell the player, while 8.5 s in leaves
  // 2.5 s, which is under the three needed.
  const std::vector<Case> cases = {
      {"early on the results", 1.0f, false, true},
      {"three seconds or less left", 8.5f, false, false},
      {"the player chose to keep racing", 1.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    told = 0;
    // No reward on entering, or the flag would be set at once and the level gain would have
    // nothing left to show.
    seasonPass->firstTimeFlowReward = false;
    EnterResults();
    ASSERT_FALSE(player.leaveAfterResults);
    Tick(static_cast<int>(c.secondsIn * 60.0f));
    if (c.keepRacing) results.KeepRacing();
    // The reward has to be there before the level gain is announced, because the listener looks
    // for it during that call.
    seasonPass->firstTimeFlowReward = true;
    seasonPass->LevelUp(3, 4);
    EXPECT_EQ(player.leaveAfterResults, c.leaves);
    EXPECT_EQ(told, c.leaves ? 1 : 0);
  }
  // Outside the results a level gained changes nothing.
  player.leaveAfterResults = false;
  states->ChangeState(EMenusState::Hub);
  seasonPass->LevelUp(4, 5);
  EXPECT_FALSE(player.leaveAfterResults);
  results.OnLeaveAfterResultsSet.Remove(handle);
}

// --- the podium under the results ----------------------------------------------------------------


class ResultsPodiumTest : public RaceStateTest {
 protected:
  void SetUp() override {
    // The scene's name is written into the configuration, and the scene registered, before the
    // base set-up boots the game with them.
    config.StateManagerConfig._gameplayConfig.LevelCompleteConfig.PodiumScene = "Podium";
    Platform::SceneManager::RegisterScene("Podium", [](Platform::Scene&) { Platform::GameObject::Create("Podium"); });
    RaceStateTest::SetUp();
    Platform::LayerMask::SetLayerName(kPlayerLayer, "Player");
    player.state = bot.state = EGameplayState::LevelComplete;
  }
  void TearDown() override {
    // Layer names are shared by the whole process, so the name is taken back or it would reach the
    // tests that run after.
    Platform::LayerMask::SetLayerName(kPlayerLayer, "");
    RaceStateTest::TearDown();
  }
  static constexpr int kPlayerLayer = 9;
};

TEST_F(ResultsPodiumTest, TheResultsShowThePodiumThroughTheInterfaceCameraAndTakeItAwayWhenLeft) {
  // The second round finds out whether leaving the first one undid everything: a podium or a
  // stacked camera left behind would change what it sees.
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry == 0 ? "first results" : "the next race's results");
    states->ChangeState(EMenusState::Hub);
    EnterRace(EGameplayState::LevelComplete);
    Tick();
    EXPECT_TRUE(Platform::SceneManager::IsSceneLoaded("Podium"));
    EXPECT_EQ(Platform::SceneManager::sceneCount(), 2) << "added to the open scene";
    EXPECT_TRUE(cameras->UIStacked());
    EXPECT_TRUE(cameras->ui->enabled());
    EXPECT_EQ(cameras->main->cullingMask() & (1 << kPlayerLayer), 0) << "the racers are hidden behind the podium";

    states->ChangeState(EMenusState::Hub);
    // Unloading a scene is not finished within the call that leaves the state, so a few frames run
    // before looking.
    Tick(2);
    EXPECT_FALSE(Platform::SceneManager::IsSceneLoaded("Podium"));
    EXPECT_FALSE(cameras->UIStacked());
    EXPECT_NE(cameras->main->cullingMask() & (1 << kPlayerLayer), 0);
  }
}

// --- the cameras through the race ----------------------------------------------------------------------

TEST_F(RaceStateTest, TheLobbyAndTheResultsStackTheInterfaceCameraAndTheResultsHideThePlayerLayer) {
  constexpr int kPlayerLayer = 9;
  Platform::LayerMask::SetLayerName(kPlayerLayer, "Player");
  Offline();
  player.state = bot.state = EGameplayState::Ready;
  EnterRace(EGameplayState::Ready);
  ASSERT_EQ(Current(), EGameplayState::Ready);
  EXPECT_TRUE(cameras->UIStacked());
  EXPECT_TRUE(cameras->ui->enabled());

  // Set by hand so that the check after the lobby does not depend on the lobby having chosen the
  // flat view itself.
  cameras->ui->SetOrthographic(true);
  states->ChangeState(EGameplayState::Play);
  EXPECT_FALSE(cameras->UIStacked());
  EXPECT_FALSE(cameras->ui->enabled());
  EXPECT_FALSE(cameras->ui->orthographic()) << "the lobby's flat view does not outlive it";

  player.state = bot.state = EGameplayState::LevelComplete;
  states->ChangeState(EGameplayState::LevelComplete);
  EXPECT_TRUE(cameras->UIStacked());
  EXPECT_TRUE(cameras->ui->enabled());
  EXPECT_EQ(cameras->main->cullingMask() & (1 << kPlayerLayer), 0);
  EXPECT_NE(cameras->main->cullingMask(), 0) << "only the racers' layer leaves the view";

  // Leaving the results has to give back both things that entering took: the place in the stack
  // and the racers' layer.
  states->ChangeState(EGameplayState::NotStarted);
  EXPECT_FALSE(cameras->UIStacked());
  // -1 has each bit set, so not only the player layer is back but no other layer was lost on the
  // way.
  EXPECT_EQ(cameras->main->cullingMask(), -1) << "the racers come back into view";
  Platform::LayerMask::SetLayerName(kPlayerLayer, "");
}

TEST_F(RaceStateTest, TheSetUpGivesTheMainCameraTheRaceSky) {
  EnterRace(EGameplayState::NotStarted);
  // Read straight after entering, so the colour is set by the entry and not by a later frame.
  const Platform::Color sky = cameras->main->backgroundColor();
  EXPECT_FLOAT_EQ(sky.r, 0.0823f);
  EXPECT_FLOAT_EQ(sky.g, 0.1215f);
  EXPECT_FLOAT_EQ(sky.b, 0.2156f);
  EXPECT_FLOAT_EQ(sky.a, 1.0f);
}

TEST_F(RaceStateTest, TheLobbySetsTheCamerasUpAndPansOverTheTrackUntilTheCountdownCutsToTheRace) {
  Offline();
  player.state = bot.state = EGameplayState::Ready;
  EnterRace(EGameplayState::Ready);
  ASSERT_EQ(Current(), EGameplayState::Ready);
  EXPECT_FLOAT_EQ(cameras->main->fieldOfView(), 50.0f);
  EXPECT_FLOAT_EQ(cameras->ui->fieldOfView(), 51.0f);
  EXPECT_TRUE(cameras->ui->orthographic());
  EXPECT_FLOAT_EQ(cameras->ui->orthographicSize(), 190.0f);
  EXPECT_FLOAT_EQ(cameras->ui->transform().position().y, 1000.0f);

  // One second, well inside the 11 s wait, so the lobby is still waiting and has no countdown to
  // pass to the camera.
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_EQ(rig->panNodes, 1) << "once an entry: the rig cuts between its pan points itself";
  EXPECT_TRUE(rig->shots.empty()) << "no countdown yet";

  RunWhileIn(EGameplayState::Ready);
  ASSERT_EQ(Current(), EGameplayState::Play);
  ASSERT_FALSE(rig->shots.empty());
  EXPECT_NEAR(rig->shots.front(), 6.0f, 0.05f) << "the countdown's seconds left, every frame";
  // Read backwards the seconds must rise, so during the countdown they never went up.
  EXPECT_TRUE(std::is_sorted(rig->shots.rbegin(), rig->shots.rend()));
  EXPECT_LT(rig->shots.back(), 0.05f);
  EXPECT_FALSE(rig->panning) << "the race stops whatever pan is left";
  EXPECT_EQ(rig->panNodes, 1);
  // An optional tells a vignette that was switched off from one that nobody has touched.
  EXPECT_EQ(transition->vignette, std::optional<bool>(false));

  states->ChangeState(EGameplayState::LevelComplete);
  EXPECT_EQ(transition->vignette, std::optional<bool>(true)) << "back on when the race is left";

  states->ChangeState(EMenusState::Hub);
  EnterRace(EGameplayState::Ready);
  Tick();
  EXPECT_EQ(rig->panNodes, 2) << "again in the next lobby";
}

TEST_F(RaceStateTest, ACountdownAnnouncedToThisDeviceSwitchesToThePreRaceMix) {
  player.boss = false;
  bot.boss = true;
  EnterRace(EGameplayState::Ready);
  EXPECT_TRUE(audio->snapshots.empty());
  // Raised as if the boss had announced its countdown. The list was empty up to here, so the
  // change of mix comes from the announcement and not from entering the lobby.
  races->readyUp.Invoke(4.0f);
  EXPECT_EQ(audio->snapshots, std::vector<MixType>{MixType::PreRace});
}

TEST_F(RaceStateTest, ThePlacementWatchesThePlayersOwnShipAndSpectatingTheOthersWithTheViewsChanging) {
  player.state = bot.state = EGameplayState::Play;
  EnterRace(EGameplayState::Placement);
  EXPECT_TRUE(rig->spectating);
  // The placement hands over the ship itself, whereas spectating below chooses by index from the
  // list.
  EXPECT_EQ(rig->watched, &player);
  EXPECT_FALSE(rig->autoChange) << "one angle on the player's own ship";

  RunWhileIn(EGameplayState::Placement);
  ASSERT_EQ(Current(), EGameplayState::Spectate);
  EXPECT_EQ(rig->watchedIndex, 1);
  EXPECT_EQ(rig->watched, &bot);
  EXPECT_TRUE(rig->autoChange);
  EXPECT_EQ(states->GameplayMainState().Spectate().SpectateCamera(), rig);

  player.watchable = bot.watchable = false;
  // Remembered first, because the way here from the placement may already have stopped the camera.
  const int stops = rig->stops;
  states->GameplayMainState().Spectate().SwitchPlayer();
  EXPECT_EQ(rig->stops, stops + 1) << "nobody left to watch: the camera holds still";
  EXPECT_FALSE(rig->spectating);
}

// A player who arrives while the race runs sees the others' name tags turned to the camera that
// now draws; a player who raced has had them facing it all along.
TEST_F(RaceStateTest, ArrivingToWatchARunningRaceTurnsTheOtherRacersTagsToTheCamera) {
  struct Case {
    const char* who;
    bool networked, finished;
    int refreshes;
  };
  // The refresh is for one case only: a networked player without a finish. The other two rows each
  // break one half of that.
  const Case cases[] = {
      {"networked arrival", true, false, 1},
      {"networked finisher", true, true, 0},
      {"offline", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    states->ChangeState(EMenusState::Hub);
    network->networked = c.networked;
    player.finished = c.finished;
    player.tagRefreshes = bot.tagRefreshes = 0;
    player.state = EGameplayState::Spectate;
    bot.state = EGameplayState::Play;
    EnterRace(EGameplayState::Spectate);
    EXPECT_EQ(bot.tagRefreshes, c.refreshes);
    EXPECT_EQ(player.tagRefreshes, 0) << "the player's own tag is not shown to the player";
  }
}

TEST_F(RaceStateTest, AWatchedRacerWhoLeavesIsSwitchedAwayFromAndAGameStartWatchesTheSecond) {
  Racer third{3};
  ships->loaded = {&player, &bot, &third};
  player.state = bot.state = third.state = EGameplayState::Play;
  EnterRace(EGameplayState::Spectate);
  // Index 2 is the racer with id 3. The ids raised below are one higher than the indices, which is
  // why 2 means the bot and not the watched racer.
  ASSERT_EQ(rig->watchedIndex, 2);

  ships->despawned.Invoke(2);
  EXPECT_EQ(rig->watchedIndex, 2) << "another racer left: the watched one stays";
  ships->despawned.Invoke(3);
  // From the end of the list the search goes round to index 0, where the player still counts as
  // watchable in these fakes.
  EXPECT_EQ(rig->watchedIndex, 0) << "the watched racer left: round to the next";

  states->GameplayMainState().Spectate().OnMatchStart();
  EXPECT_EQ(rig->watchedIndex, 1);

  player.state = bot.state = third.state = EGameplayState::LevelComplete;
  states->ChangeState(EGameplayState::LevelComplete);
  // Id 2 is the bot at index 1, the one being watched, so a handler still attached would have
  // switched away from it.
  ships->despawned.Invoke(2);
  EXPECT_EQ(rig->watchedIndex, 1) << "not heard once the state is left";
}

TEST_F(RaceStateTest, TheResultsStopTheRumbleAndTheSpectatorViewWhenLeft) {
  player.state = bot.state = EGameplayState::Play;
  EnterRace(EGameplayState::Spectate);
  ASSERT_TRUE(rig->spectating);
  player.state = bot.state = EGameplayState::LevelComplete;
  states->ChangeState(EGameplayState::LevelComplete);
  EXPECT_FLOAT_EQ(rig->rumble, 0.0f);
  EXPECT_TRUE(rig->spectating) << "the racers are still watched behind the results";
  states->ChangeState(EGameplayState::NotStarted);
  // The results leave the view running while they are shown and switch it off only on the way out.
  EXPECT_EQ(rig->switchedOff, 1);
  EXPECT_FALSE(rig->spectating);

  // A rig that is not spectating is left alone.
  states->ChangeState(EGameplayState::LevelComplete);
  states->ChangeState(EGameplayState::NotStarted);
  EXPECT_EQ(rig->switchedOff, 1);
}

// Counts the two kinds of message to friends and sends nothing.
class FriendMessages : public GameSystem<INoListener>, public IFriendMessages {
 public:
  void SendFriendRacingPushToAllFriends() override { ++pushes; }
  void SendFriendRacingToastToOnlineFriends() override { ++toasts; }
  int pushes = 0, toasts = 0;
};

class RaceSetUpTest : public RaceStateTest {
 protected:
  void SetUp() override {
    // Registered ahead of the base set-up, which boots the game; after that the slot would be
    // filled too late.
    Register("MessageManager", messages);
    RaceStateTest::SetUp();
  }
  FriendMessages* messages = nullptr;
};

TEST_F(RaceSetUpTest, TheFriendsHearOfARaceEnteredFromMatchmakingAndTheTrackLightComesBackOnTheWayOut) {
  struct Case {
    const char* name;
    bool networked;
    bool fromMatchmaking;
    int told;
  };
  Platform::SceneManager::RegisterScene("GameScene", [](Platform::Scene&) {});
  // The friends are told only if the race is networked and was reached through matchmaking. The
  // other rows break one of the two each, the last by coming from the results of the race before.
  for (const Case& c : {Case{"networked from matchmaking", true, true, 1}, Case{"offline", false, true, 0},
                        Case{"the next race of a session", true, false, 0}}) {
    SCOPED_TRACE(c.name);
    network->networked = c.networked;
    messages->pushes = messages->toasts = 0;
    states->ChangeState(EMenusState::Hub);
    if (c.fromMatchmaking) {
      states->ChangeState(SKV::MainState::MatchMaking);
      const Platform::Color sky = cameras->main->backgroundColor();
      EXPECT_FLOAT_EQ(sky.r, 0.2235f) << "matchmaking's sky";
      EXPECT_FLOAT_EQ(sky.g, 0.3686f);
      EXPECT_FLOAT_EQ(sky.b, 0.6862f);
    } else
      EnterRace(EGameplayState::LevelComplete);
    // Taken after the way in, so lights switched on by earlier states or earlier cases are not
    // counted.
    const int lights = races->lightsOn;
    states->ChangeState(EGameplayState::NotStarted);
    EXPECT_EQ(messages->pushes, c.told);
    EXPECT_EQ(messages->toasts, c.told);
    states->ChangeState(EMenusState::Hub);
    // One more than before: the light is put back once by leaving for the hub, whether or not
    // friends were told.
    EXPECT_EQ(races->lightsOn, lights + 1);
  }
}
