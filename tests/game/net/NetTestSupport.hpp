#pragma once
// The networked racer's tests: devices of one session in one process, each with its own
// game root (ship, race and state managers and a network manager that answers for a
// session), and racers spawned from a template that carries what every racer carries.
// The racer class of the template can go quiet (its owner stops publishing) and write raw
// words, so a test can play a peer that sends what it likes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/recording/RecordingAudioManager.hpp"
#include "game/presentation/recording/RecordingBotEmoteLogic.hpp"
#include "game/presentation/recording/RecordingPlayerNametag.hpp"
#include "game/presentation/recording/RecordingShipAudio.hpp"
#include "game/presentation/recording/RecordingShipCharacterLogic.hpp"
#include "game/presentation/recording/RecordingShip_Shake.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/ship/FlameDataSO.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace NetTests {

using Platform::Vector3;
using Platform::Realtime::Device;
using Platform::Realtime::NetworkRunner;

class INoListener {
 public:
  virtual ~INoListener() = default;
};

// A session's answers, as a test sets them.
class FakeNetworkManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::INetworkManager {
 public:
  bool IsNetworked() const override { return networked; }
  bool IsPrivateSession() const override { return privateSession; }
  int MaxPlayerCount() const override { return maxPlayers; }
  void CalculateGameRank() override { ++rankCalculations; }
  void ResubmitProperties() override { ++resubmissions; }
  void ChangeGameTime(float raceTime) override { gameTimes.push_back(raceTime); }
  bool HasStartedGame() const override { return startedGame; }
  int SimulationTimer() const override { return timer; }
  SKV::Managers::SESSION_STATUS SessionStatus() const override { return status; }
  void ChangeGameStatus(SKV::Managers::SESSION_STATUS value) override { status = value; }
  void TransferOwnership(SKV::NetworkedShip* ship) override {
    transferRequests.push_back(ship);
    if (grantTransfers && ship && ship->Object()) ship->Object()->RequestStateAuthority();
  }
  void EnterMatchmaking(SKV::Managers::CONNECT goal) override { matchmakingGoals.push_back(goal); }
  std::int32_t ChosenLevel() const override { return chosenLevel; }
  float TimeoutTime() const override { return timeoutSeconds; }

  bool networked = true;
  bool privateSession = false;
  int maxPlayers = 6;
  bool startedGame = false;
  int timer = 0;
  int rankCalculations = 0;
  int resubmissions = 0;
  std::vector<float> gameTimes;
  SKV::Managers::SESSION_STATUS status = SKV::Managers::SESSION_STATUS::NOT_STARTED;
  std::vector<SKV::NetworkedShip*> transferRequests;
  // Transfers also ask the session for the authority, as the network manager does.
  bool grantTransfers = false;
  std::vector<SKV::Managers::CONNECT> matchmakingGoals;
  std::int32_t chosenLevel = 0;
  float timeoutSeconds = 30.0f;
};

// A level list; its loaded level and target are what a test sets.
class FakeLevelManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ILevelManager {
 public:
  const SKV::LevelConfig* CurrentLevel() const override { return current; }
  void AddListener(SKV::Managers::ILevelManagerListener*) override {}
  void RemoveListener(SKV::Managers::ILevelManagerListener*) override {}
  const SKV::LevelConfig* TargetLevel() const override { return target; }
  void SetTargetLevel(const SKV::LevelConfig* level) override {
    target = level;
    ++targetSets;
  }
  int GetLevelId(const SKV::LevelConfig* level) const override {
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (&levels[i] == level) return static_cast<int>(i);
    return -1;
  }
  const std::vector<SKV::LevelConfig>& Levels() const override { return levels; }

  std::vector<SKV::LevelConfig> levels;
  const SKV::LevelConfig* current = nullptr;
  const SKV::LevelConfig* target = nullptr;
  int targetSets = 0;
};

// The catalogue's records, as a test fills them; an item without a record has none.
class FakeCosmeticManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ICosmeticManager {
 public:
  std::string GetRandomAvatarId() override { return {}; }
  std::shared_ptr<const SKV::ShipItem> GetItemDefinition(SKV::ShipItem::SHIP id) const override {
    return Find(ships, id);
  }
  std::shared_ptr<const SKV::TrailItem> GetItemDefinition(SKV::TrailItem::TRAIL id) const override {
    return Find(trails, id);
  }
  std::shared_ptr<const SKV::CharacterItem> GetItemDefinition(SKV::CharacterItem::CHARACTER id) const override {
    return Find(characters, id);
  }

  std::map<SKV::ShipItem::SHIP, std::shared_ptr<const SKV::ShipItem>> ships;
  std::map<SKV::TrailItem::TRAIL, std::shared_ptr<const SKV::TrailItem>> trails;
  std::map<SKV::CharacterItem::CHARACTER, std::shared_ptr<const SKV::CharacterItem>> characters;

 private:
  template <typename Map, typename Key>
  static typename Map::mapped_type Find(const Map& map, Key key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
  }
};

// Every emote the emote manager was told of.
class FakeEmoteManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IEmoteManager {
 public:
  struct Shown {
    SKV::EmoteItem::EMOTE emote;
    std::string playerName;
    SKV::NetworkedShip* ship;
  };
  void DisplayEmote(SKV::EmoteItem::EMOTE emote, const std::string& playerName, SKV::NetworkedShip* ship) override {
    shown.push_back({emote, playerName, ship});
  }
  std::vector<Shown> shown;
};

// The racer with a test's hands on it.
class ProbeRacer : public SKV::NetworkedShip {
 public:
  // The owner stops its render callback: it publishes nothing more and checks nothing.
  bool quiet = false;
  // The owner publishes as ever, but its heartbeat flag never changes: what a lossy link
  // shows when the states that get through all carry the same value.
  bool steadyHeartbeat = false;

  // One word of the block, written as it stands.
  void WriteWord(std::uint16_t offset, std::uint32_t value) {
    const auto owner = SKV::NetworkedShipState::Get().layout.WordOwners()[offset];
    Write(Platform::Realtime::IntProperty{offset, owner}, static_cast<int>(value));
  }
  using NetworkedShip::CopyStateToDefaults;

 protected:
  void Render() override {
    if (quiet) return;
    NetworkedShip::Render();
    if (steadyHeartbeat && HasStateAuthority()) SetConnectionCheck(false);
  }
};

inline std::shared_ptr<SKV::FlameDataSO> Booster(bool right) {
  auto flame = std::make_shared<SKV::FlameDataSO>();
  flame->leftRightFactor = right ? -1.0f : 1.0f;
  flame->lineOffset = Vector3(right ? 16.0f : -16.0f, 0.0f, 0.0f);
  return flame;
}

// Every racer's parts, as the game's racer template has them.
inline const Platform::Template& RacerTemplate() {
  static const Platform::Template kRacer("NetTestRacer", [](Platform::GameObject& o) {
    static const auto shipData = std::make_shared<const SKV::ShipDataSO>();
    static const auto macros = std::make_shared<const SKV::ShipMacros>();
    o.AddComponent<Platform::Realtime::NetworkObject>();
    auto& controller = o.AddComponent<Platform::CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(2.0f);
    auto& racer = o.AddComponent<ProbeRacer>();
    racer.ShipModelDetails = std::make_shared<SKV::ShipItem>();
    o.AddComponent<SKV::BoostAbility_PlayerAssist>();
    o.AddComponent<SKV::ShipSlipstream>();
    o.AddComponent<SKV::PredictiveInterpolation>();
    o.AddComponent<SKV::ShipFollowPath>();
    o.AddComponent<SKV::ShipZoneCollision>();
    o.AddComponent<SKV::RecordingShipAudio>();
    o.AddComponent<SKV::RecordingShip_Shake>();
    o.AddComponent<SKV::BoostZone_InstantBoost>();
    o.AddComponent<SKV::RecordingShipCharacterLogic>();
    o.AddComponent<SKV::RecordingBotEmoteLogic>();
    auto& thrusters = o.AddComponent<SKV::Thrusters>();
    thrusters.m_flameData1 = Booster(false);
    thrusters.m_flameData2 = Booster(true);
    o.AddComponent<SKV::ShipInput>();
    o.AddComponent<SKV::Ship>(shipData, macros);
    Platform::GameObject::Create("Nametag", o.transform()).AddComponent<SKV::RecordingPlayerNametag>();
    racer.shipVisuals = &Platform::GameObject::Create("Visuals", o.transform());
  });
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kRacer);
  (void)registered;
  return kRacer;
}

// Every device gets an audio manager that records what it plays (a NetFixture registration).
inline void RegisterRecordingAudio() {
  SKV::Managers::GameSystemFactory::Register(SKV::Managers::RecordingAudioManager::kClassName,
                                             [] { return std::make_unique<SKV::Managers::RecordingAudioManager>(); });
}

class NetFixture : public ::testing::Test {
 protected:
  // `registerManagers` may register more managers (or replace these) before the roots are made.
  // `userIds`: what each device starts its session as (none when left out).
  explicit NetFixture(int devices = 2, void (*registerManagers)() = nullptr, std::vector<std::string> userIds = {})
      : group(Settings(), temp.path()) {
    using SKV::Managers::GameSystemFactory;
    GameSystemFactory::Clear();
    GameSystemFactory::Register("SKV.Managers.ShipManager",
                                [] { return std::make_unique<SKV::Managers::ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager",
                                [] { return std::make_unique<SKV::Managers::RaceManager>(); });
    GameSystemFactory::Register("StateManager", [] { return std::make_unique<SKV::Managers::StateManager>(); });
    GameSystemFactory::Register("NetworkManager", [] { return std::make_unique<FakeNetworkManager>(); });
    GameSystemFactory::Register("LevelManager", [] { return std::make_unique<FakeLevelManager>(); });
    GameSystemFactory::Register("CosmeticManager", [] { return std::make_unique<FakeCosmeticManager>(); });
    GameSystemFactory::Register("EmoteManager", [] { return std::make_unique<FakeEmoteManager>(); });
    if (registerManagers) registerManagers();
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    RacerTemplate();
    for (int i = 0; i < devices; ++i) {
      Device& d = group.AddDevice(std::string(1, static_cast<char>('a' + i)));
      d.Run([&] {
        Platform::GameObject::Create("GameManager")
            .AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene, SKV::GameManagerConfig{});
      });
      m_devices.push_back(&d);
    }
    for (std::size_t i = 0; i < m_devices.size(); ++i)
      m_runners.push_back(Join(*m_devices[i], i < userIds.size() ? userIds[i] : std::string()));
    group.Run(0.2f);
  }
  ~NetFixture() override { SKV::Managers::GameSystemFactory::Clear(); }

  static Platform::Realtime::NetworkSettings Settings() {
    Platform::Realtime::NetworkSettings s;
    // The stand-in back-end's session tokens: "session-of-<user id>".
    s.userOfSession = [](const std::string& token) {
      constexpr std::string_view prefix = "session-of-";
      return token.starts_with(prefix) ? token.substr(prefix.size()) : std::string();
    };
    s.regions = {{"eu", 0.010f}};
    return s;
  }

  Platform::Ref<NetworkRunner> Join(Device& device, const std::string& userId = {}) {
    Platform::Ref<NetworkRunner> runner = device.Run([&] {
      return Platform::Ref<NetworkRunner>(Platform::GameObject::Create("Runner").AddComponent<NetworkRunner>());
    });
    device.Run([&] {
      Platform::Realtime::StartGameArgs args;
      args.sessionName = "RACE";
      args.playerCount = 6;
      args.connection.appVersion = "1.0";
      args.connection.fixedRegion = "eu";
      if (!userId.empty()) args.authValues.sessionToken = "session-of-" + userId;
      runner->StartGame(args);
    });
    EXPECT_TRUE(group.RunUntil([&] { return runner && runner->IsInSession(); }, 2.0f)) << device.name();
    return runner;
  }

  Device& device(int i) { return *m_devices.at(static_cast<std::size_t>(i)); }
  NetworkRunner& runner(int i) { return *m_runners.at(static_cast<std::size_t>(i)); }

  template <typename T>
  T* On(int i) {
    return device(i).Run([] { return SKV::GameManager::Get<T>(); });
  }
  FakeNetworkManager* Network(int i) { return On<FakeNetworkManager>(i); }
  FakeLevelManager* LevelsOn(int i) {
    return device(i).Run([] {
      return SKV::GameManager::Get<FakeLevelManager>();
    });
  }

  // A racer spawned by device i; `before` runs on its fresh block before the spawn callback.
  ProbeRacer* Spawn(int i, Vector3 position = {0, 1, 0},
                    const std::function<void(ProbeRacer&)>& before = {}) {
    return device(i).Run([&]() -> ProbeRacer* {
      auto* object = runner(i).Spawn(RacerTemplate(), position, Platform::Quaternion::identity,
                                     Platform::Realtime::PlayerRef::None(),
                                     [&](NetworkRunner&, Platform::Realtime::NetworkObject& o) {
                                       if (before) before(*o.GetComponent<ProbeRacer>());
                                     });
      return object ? object->GetComponent<ProbeRacer>() : nullptr;
    });
  }

  // Device i's copy of the racer, once it has one (null after a second of waiting).
  ProbeRacer* CopyOn(int i, const ProbeRacer* owner) {
    const auto id = owner->Object()->Id();
    auto find = [&]() -> ProbeRacer* {
      auto* object = runner(i).FindObject(id);
      return object ? object->GetComponent<ProbeRacer>() : nullptr;
    };
    group.RunUntil([&] { return find() != nullptr; }, 1.0f);
    return find();
  }

  // Steps until `done` holds on the devices, at most a second.
  bool Until(const std::function<bool()>& done, float seconds = 1.0f) { return group.RunUntil(done, seconds); }

  GameCoreTests::ConsoleCapture console;
  TempFolder temp;
  Platform::Realtime::DeviceGroup group;

 private:
  std::vector<Device*> m_devices;
  std::vector<Platform::Ref<NetworkRunner>> m_runners;
};

}  // namespace NetTests
