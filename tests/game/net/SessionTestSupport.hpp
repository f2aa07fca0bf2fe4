/*
 * Builds a complete game per simulated device and keeps the devices in one DeviceGroup, so a test
 * can drive several phones through joining, racing and leaving. NetFixture owns the group and the
 * GameDevice records; AddDevice boots the roots and fills a record's pointers, and tests then
 * advance the simulation through RunUntil. Work that relies on static lookups, such as
 * GameManager::Get or NetworkRunner::Instances, goes through GameDevice::Run so that it sees that
 * device's objects. The fakes keep what they were told in public fields, and one console capture
 * serves the whole fixture.
 */
#pragma once
// Devices that each boot the game's roots (the services root with fakes, the game root with
// the core managers, the real network manager, a ship manager, and recording fakes of the
// race and level managers) over one simulated network, with a menu scene loaded and a
// registered racer template.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/FakeServices.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/CustomFusionBootstrap.hpp"
#include "game/core/managers/INetworkManagerListener.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedGamesLogic.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SessionTests {

using namespace Platform;
using namespace Platform::Realtime;
using SKV::Managers::NETWORK_STATE;
using SKV::Managers::NetworkManager;
using NS = SKV::Managers::NETWORK_STATE;

// Names both the template and the ShipPrefab in TestConfig. The two must stay equal, or the ship
// manager would ask for a racer that RacerTemplate never registered.
inline constexpr const char* kRacerTemplate = "SessionTestRacer";
inline constexpr const char* kMenuScene = "MenuScene";

// An empty listener type for GameSystem's parameter, since the two fake managers below have nobody
// to notify.
class INoListener {
 public:
  virtual ~INoListener() = default;
};

// Remembers each involuntary leave.
class FakeRaceManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IRaceManager {
 public:
  void Timeout(SKV::Managers::TimeoutReason reason) override { timeouts.push_back(reason); }
  std::vector<SKV::Managers::TimeoutReason> timeouts;
};

// A level list with a weight record kept in memory.
class FakeLevelManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ILevelManager {
 public:
  const SKV::LevelConfig* CurrentLevel() const override { return nullptr; }
  // Listeners are dropped, so code that waits for a level notification gets none from this fake.
  void AddListener(SKV::Managers::ILevelManagerListener*) override {}
  void RemoveListener(SKV::Managers::ILevelManagerListener*) override {}
  const SKV::LevelConfig* TargetLevel() const override { return target; }
  void SetTargetLevel(const SKV::LevelConfig* level) override { target = level; }
  // Matches by address, not by scene name: the second entry of levels gives 1, while an equal copy
  // held elsewhere, or null, gives -1.
  int GetLevelId(const SKV::LevelConfig* level) const override {
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (&levels[i] == level) return static_cast<int>(i);
    return -1;
  }
  const std::vector<SKV::LevelConfig>& Levels() const override { return levels; }
  void UnloadCurrentLevel() override { ++unloads; }
  // Hands out the live map. Edits through the pointer show at once in weights but reach stored
  // only through SaveLevelSelectWeights, and a successful load overwrites them.
  std::map<std::string, std::int32_t>* LevelWeightsByScene() override { return &weights; }
  bool LoadLevelSelectWeights() override {
    if (storedUnreadable) return false;  // as the real record: the weights stay as they were
    weights = stored;
    return true;
  }
  // Succeeds even while storedUnreadable is set; that flag affects loading alone.
  bool SaveLevelSelectWeights() override {
    stored = weights;
    ++saves;
    return true;
  }

  // Level ids and target depend on the addresses of these elements, so growing or replacing the
  // vector after a target was chosen from it leaves target dangling.
  std::vector<SKV::LevelConfig> levels;
  const SKV::LevelConfig* target = nullptr;
  std::map<std::string, std::int32_t> weights;
  std::map<std::string, std::int32_t> stored;  // what the player's record holds
  bool storedUnreadable = false;
  int unloads = 0;
  int saves = 0;
};

class StatusLog : public SKV::Managers::INetworkManagerListener {
 public:
  // Keeps the new state and drops the old one, so seen reads as the path of states in the order
  // they were reported.
  void OnNetworkStatusChanged(NETWORK_STATE, NETWORK_STATE newState) override { seen.push_back(newState); }
  std::vector<NETWORK_STATE> seen;
};

// The scene name doubles as the display name, so a level can be recognised by the same text in
// either field.
inline SKV::LevelConfig Level(const std::string& scene, bool multiplayer = true, bool approved = true) {
  SKV::LevelConfig level;
  level.Scene = scene;
  level.DisplayName = scene;
  level.IsMultiplayer = multiplayer;
  level.IsApproved = approved;
  return level;
}

inline SKV::GameManagerConfig TestConfig() {
  SKV::GameManagerConfig config;
  config.NetworkManagerConfig.networkRegions = {{"EUROPE", "Europe", "EU"}, {"USAEAST", "USA East", "us"}};
  config.ShipManagerConfig.ShipPrefab = kRacerTemplate;
  return config;
}

// Both statics are initialised on the first call only, template first because registering needs
// it. Later calls return the same object and do not register again, so each fixture can call this
// freely.
inline const Template& RacerTemplate() {
  static const Template kRacer(kRacerTemplate, [](GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<SKV::NetworkedShip>();
  });
  static const bool registered = NetworkTemplates::Register(kRacer);
  (void)registered;
  return kRacer;
}

// One phone with the game on it.
struct GameDevice {
  // These pointers are borrowed. They are null until AddDevice has booted the roots, and the
  // objects behind them belong to the device's own scene and managers.
  Device* device = nullptr;
  SKV::GameManager* root = nullptr;
  NetworkManager* network = nullptr;
  SKV::Managers::StateManager* states = nullptr;
  SKV::Managers::ShipManager* ships = nullptr;
  FakeRaceManager* race = nullptr;
  FakeLevelManager* levels = nullptr;
  // The network manager is given this member's address as a listener, so a GameDevice must not
  // move once booted. The fixture therefore holds each one through a unique_ptr.
  StatusLog statuses;
  // The service fakes are shared with the services root, so a test can set them up or read them
  // here while the game uses the same objects.
  std::shared_ptr<GameCoreTests::FakeAuthenticationSystem> auth =
      std::make_shared<GameCoreTests::FakeAuthenticationSystem>();
  std::shared_ptr<GameCoreTests::FakeUserProfileSystem> profiles =
      std::make_shared<GameCoreTests::FakeUserProfileSystem>();
  std::shared_ptr<GameCoreTests::FakeAnalyticsSystem> analytics = std::make_shared<GameCoreTests::FakeAnalyticsSystem>();
  std::shared_ptr<GameCoreTests::FakeTierSystem> tiers = std::make_shared<GameCoreTests::FakeTierSystem>();
  std::shared_ptr<GameCoreTests::FakeAccountLinkingSystem> linking =
      std::make_shared<GameCoreTests::FakeAccountLinkingSystem>();
  std::shared_ptr<GameCoreTests::FakePushNotificationSystem> push =
      std::make_shared<GameCoreTests::FakePushNotificationSystem>();

  template <typename F>
  decltype(auto) Run(F&& work) {
    // The decltype(auto) return passes the result through unchanged, including references, so a
    // lambda can hand a value out of the device.
    return device->Run(std::forward<F>(work));
  }
  SKV::NetworkedGamesLogic* Logic() const { return network->NetworkingLogic(); }
  SKV::NetworkedShip* Player() const { return ships->GetPlayerShip(); }
  std::vector<NetworkRunner*> Runners() {
    return Run([] { return NetworkRunner::Instances(); });
  }
};

class NetFixture : public ::testing::Test {
 protected:
  static NetworkSettings Settings() {
    NetworkSettings s;
    s.regions = {{"eu", 0.010f}, {"us", 0.040f}};
    s.clientTimeout = 3.0f;
    s.serverTimeout = 3.0f;
    return s;
  }

  // The group is built from temp.path(), which works because temp is declared before group. The
  // racer template is registered here, before a device can ask for it by name.
  NetFixture() : group(Settings(), temp.path()) { RacerTemplate(); }
  ~NetFixture() override {
    // Runners end while the game roots still stand (a racer's despawn reads the ship
    // manager), then the devices go before the factory registrations they were made from.
    for (auto& d : devices)
      d->Run([] {
        for (NetworkRunner* runner : NetworkRunner::Instances())
          if (runner->IsRunning()) runner->Shutdown(true);
      });
    // One step lets the shutdowns above run their course on the network before the records are
    // freed.
    group.Step();
    devices.clear();
    SKV::Managers::GameSystemFactory::Clear();
    Quillarc::Framework::Log::ResetForTests();
  }

  // The returned reference stays valid when more devices are added, because the vector holds
  // pointers and the record itself stays put on the heap.
  GameDevice& AddDevice(const std::string& name, SKV::GameManagerConfig config = TestConfig(),
                        std::vector<SKV::LevelConfig> levelList = {Level("Canyon"), Level("Harbour"), Level("Summit")}) {
    auto made = std::make_unique<GameDevice>();
    GameDevice& d = *made;
    // Run goes through this pointer, so it must be set before the boot below.
    d.device = &group.AddDevice(name);
    d.Run([&] {
      using SKV::Managers::GameSystemFactory;
      SceneManager::RegisterScene(kMenuScene, [](Scene&) {});
      SceneManager::LoadScene(kMenuScene);
      GameObject& services = GameObject::Create("QuillarcSdk");
      // The services are registered while the root component is being set up, ahead of the game
      // root, whose managers may then find them.
      services.AddComponent<Quillarc::QuillarcSdk>([&d](Quillarc::QuillarcSdk& root) {
        root.RegisterAndInitialiseSystem(d.auth);
        root.RegisterAndInitialiseSystem(d.profiles);
        root.RegisterAndInitialiseSystem(d.analytics);
        root.RegisterAndInitialiseSystem(d.tiers);
        root.RegisterAndInitialiseSystem(d.linking);
        root.RegisterAndInitialiseSystem(d.push);
      });
      // The factory entries have to stand before the GameManager component is added below, since
      // that is what creates the managers.
      SKV::Managers::RegisterCoreGameSystems();
      NetworkManager::Register();
      GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<SKV::Managers::ShipManager>(); });
      GameSystemFactory::Register("RaceManager", [] { return std::make_unique<FakeRaceManager>(); });
      // The list is captured by value because the factory entry outlives this call. Each manager
      // made gets its own copy, so level pointers from one device mean nothing on another.
      GameSystemFactory::Register("LevelManager", [levelList] {
        auto levels = std::make_unique<FakeLevelManager>();
        levels->levels = levelList;
        return levels;
      });
      // Comes after the real managers and fakes are registered, so that placeholders go to the
      // remaining names only.
      SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
      GameObject& object = GameObject::Create("GameManager");
      d.root = &object.AddComponent<SKV::GameManager>(kMenuScene, config);
      d.network = SKV::GameManager::Get<NetworkManager>();
      d.states = SKV::GameManager::StateManager();
      d.ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
      d.race = SKV::GameManager::Get<FakeRaceManager>();
      d.levels = SKV::GameManager::Get<FakeLevelManager>();
      // The log is attached after the boot, so status changes made during the boot are not in it.
      if (d.network) d.network->AddListener(&d.statuses);
      if (d.states) d.states->ChangeState(SKV::EMenusState::Hub);
    });
    devices.push_back(std::move(made));
    return d;
  }

  // Marks the player's onboarding done, so public races search the lobby.
  void CompleteOnboarding(GameDevice& d) {
    d.Run([] {
      auto* onboarding = SKV::GameManager::Get<SKV::Managers::OnboardingManager>();
      onboarding->CompleteState(SKV::Managers::OnboardingState::FirstTutorialRace);
      onboarding->CompleteState(SKV::Managers::OnboardingState::FirstOnlineRace);
    });
  }

  bool RunUntil(const std::function<bool()>& done, float seconds) { return group.RunUntil(done, seconds); }

  // Being in the session is not enough: the player's ship must exist and the state manager must be
  // in its not-started state as well. The null check on the ship makes this usable while joining.
  static bool InRace(GameDevice& d) {
    return d.network->Status() == NS::INSESSION && d.Player() != nullptr && d.states->InNotStartedState();
  }

  // Counts entries, not occurrences: an entry holding the text twice adds one. The capture is
  // shared, so the count covers every device together.
  int LoggedCount(const std::string& text) const {
    int count = 0;
    for (const auto& e : console.entries())
      if (e.message.find(text) != std::string::npos) ++count;
    return count;
  }
  bool Logged(const std::string& text) const {
    for (const auto& e : console.entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }

  // The console so far, for failure messages.
  std::string Dump() {
    std::string text;
    for (auto& d : devices) {
      d->Run([&] {
        // Runners and ships are looked up inside Run, so each device lists its own. The labels are
        // tested from the strongest down: a runner in session is reported as that and not merely
        // as running.
        for (NetworkRunner* r : NetworkRunner::Instances())
          text += "\n runner " + r->gameObject().GetName() + (r->IsInSession() ? " in session" : r->IsRunning() ? " running" : r->IsShutdown() ? " shut" : " idle");
        for (SKV::NetworkedShip* s : Object::FindObjectsOfType<SKV::NetworkedShip>(true))
          text += "\n ship " + s->gameObject().GetName() + (s->IsSpawned() ? " spawned" : " not spawned") + " loaded " + std::to_string(d->ships->LoadedShips.size());
      });
    }
    for (const auto& e : console.entries()) text += "\n  " + e.message;
    return text;
  }

  // Members are destroyed in reverse order, so the capture outlives the devices, the group and the
  // temp folder and still takes what they log while ending.
  EngineTests::ConsoleCapture console;
  TempFolder temp;
  DeviceGroup group;
  std::vector<std::unique_ptr<GameDevice>> devices;
};

}  // namespace SessionTests
