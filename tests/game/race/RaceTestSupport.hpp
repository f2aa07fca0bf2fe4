#pragma once
// The smallest race scene for the ship's tests: a fresh engine with the game root holding
// the ship and race managers (placeholders for the rest, offline unless a test says), the
// ship assets with a new asset's values, racers built as the game builds them, and walls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/recording/RecordingCameraAddons.hpp"
#include "game/track/PathTestSupport.hpp"
#include "game/track/paths/BranchingZonePaths.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/presentation/recording/RecordingParticleSystem.hpp"
#include "game/presentation/recording/RecordingShipAudio.hpp"
#include "game/presentation/recording/RecordingThrustsCamera.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/collision/ColLine.hpp"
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
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/realtime/simulation/InProcessTransport.hpp"
#include "platform/realtime/simulation/Network.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace RaceTests {

using Platform::Vector2;
using Platform::Vector3;
using Tags = SKV::Utilities::MATERIAL_TYPE;

constexpr float kStep = 1.0f / 60.0f;
// Walls and the ships' rays share this layer.
constexpr int kWallLayer = 6;
constexpr int kWallMask = 1 << kWallLayer;

class INoListener {
 public:
  virtual ~INoListener() = default;
};

class FakeNetworkManager : public SKV::Managers::GameSystem<INoListener>,
                           public SKV::Managers::INetworkManager {
 public:
  bool IsNetworked() const override { return networked; }
  int MaxPlayerCount() const override { return maxPlayers; }
  void DisconnectAnyNetworkedStatus() override { ++disconnects; }
  void ReturnToMainMenu() override { ++returnsToMenu; }
  int disconnects = 0;
  int returnsToMenu = 0;
  bool networked = false;
  int maxPlayers = 6;
};

// A booster asset with a new asset's values, its yaw factor and line offset mirrored for
// the right side, and one thrusting line when asked.
inline std::shared_ptr<SKV::FlameDataSO> Booster(bool right, bool withLine) {
  auto flame = std::make_shared<SKV::FlameDataSO>();
  flame->leftRightFactor = right ? -1.0f : 1.0f;
  flame->lineOffset = Vector3(right ? 16.0f : -16.0f, 0.0f, 0.0f);
  if (withLine) flame->boostLines.push_back({right ? 14.4f : -14.4f, 4.0f, 2.3f});
  return flame;
}

struct Racer {
  Platform::GameObject* object = nullptr;
  SKV::Ship* ship = nullptr;
  SKV::NetworkedShip* racer = nullptr;
  SKV::Thrusters* thrusters = nullptr;
  SKV::ShipInput* input = nullptr;
  SKV::ShipZoneCollision* zone = nullptr;
  SKV::BoostAbility_PlayerAssist* boost = nullptr;
  SKV::ShipFollowPath* driver = nullptr;
  SKV::RecordingShipAudio* audio = nullptr;
  Platform::CharacterController* controller = nullptr;

  SKV::Ship::ShipData& data() const { return ship->m_shipData; }
  SKV::ShipStepState& state() const { return ship->m_state; }
};

struct RacerOptions {
  // Boosters without lines by default, so walls give no wall thrust unless a test asks.
  bool thrustingLines = false;
  bool player = false;
  bool start = true;
  // Spawned in a one-device session, so the racer has its replicated state and owns it.
  bool spawned = false;
};

// The network object and the racer come from the template; MakeRacer adds the rest.
inline const Platform::Template& SpawnedRacerTemplate() {
  static const Platform::Template kRacer("RaceTestRacer", [](Platform::GameObject& root) {
    root.AddComponent<Platform::Realtime::NetworkObject>();
    root.AddComponent<SKV::NetworkedShip>();
  });
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kRacer);
  (void)registered;
  return kRacer;
}

class RaceFixture : public GameCoreTests::EngineFixture {
 protected:
  // `registerManagers` may register more real managers before the root is made (it runs
  // before the derived fixture's members exist, so it must not touch them).
  explicit RaceFixture(void (*registerManagers)() = nullptr, SKV::GameManagerConfig config = {}) {
    using SKV::Managers::GameSystemFactory;
    GameSystemFactory::Register("SKV.Managers.ShipManager",
                                [] { return std::make_unique<SKV::Managers::ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager",
                                [] { return std::make_unique<SKV::Managers::RaceManager>(); });
    GameSystemFactory::Register("NetworkManager", [] { return std::make_unique<FakeNetworkManager>(); });
    if (registerManagers) registerManagers();
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    CreateRoot(std::move(config));
    ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
    races = SKV::GameManager::Get<SKV::Managers::RaceManager>();
    network = SKV::GameManager::Get<FakeNetworkManager>();
  }

  ~RaceFixture() override {
    // The runner leaves with the engine, through the network.
    engine.reset();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (m_network) m_network->Advance(kStep);
      engine->Tick(kStep);
    }
  }

  // This device's runner, in a session of its own from the first call on.
  Platform::Realtime::NetworkRunner& Session() {
    if (!m_network) {
      m_network = std::make_unique<Platform::Realtime::Network>();
      engine->AddService<Platform::Realtime::InProcessTransport>(*m_network, m_network->AddDevice("solo"));
      runner = Platform::GameObject::Create("Runner").AddComponent<Platform::Realtime::NetworkRunner>();
      Platform::Realtime::StartGameArgs args;
      args.sessionName = "RACE";
      args.playerCount = 6;
      args.connection.appVersion = "1.0";
      runner->StartGame(args);
      for (int i = 0; i < 600 && !runner->IsInSession(); ++i) Tick();
      EXPECT_TRUE(runner->IsInSession());
    }
    return *runner;
  }

  // A racer placed at a spawn point (facing yaw degrees) and, unless asked otherwise,
  // started. Its components are those every racer carries.
  Racer MakeRacer(const std::string& name, Vector3 position, float yaw = 0.0f, RacerOptions options = {}) {
    Racer r;
    Platform::GameObject* spawned = nullptr;
    if (options.spawned) {
      Platform::Realtime::NetworkObject* object =
          Session().Spawn(SpawnedRacerTemplate(), position, Platform::Quaternion::identity);
      EXPECT_NE(object, nullptr);
      spawned = &object->gameObject();
      spawned->SetName(name);
    }
    Platform::GameObject& o = spawned ? *spawned : Platform::GameObject::Create(name);
    o.SetActive(false);
    o.transform().SetPosition(position);
    r.object = &o;
    r.controller = &o.AddComponent<Platform::CharacterController>();
    r.controller->SetRadius(0.3f);
    r.controller->SetHeight(2.0f);
    r.controller->SetSkinWidth(0.0f);
    r.racer = spawned ? spawned->GetComponent<SKV::NetworkedShip>() : &o.AddComponent<SKV::NetworkedShip>();
    r.racer->ShipModelDetails = std::make_shared<SKV::ShipItem>();
    r.boost = &o.AddComponent<SKV::BoostAbility_PlayerAssist>();
    o.AddComponent<SKV::ShipSlipstream>();
    o.AddComponent<SKV::PredictiveInterpolation>();
    r.driver = &o.AddComponent<SKV::ShipFollowPath>();
    r.zone = &o.AddComponent<SKV::ShipZoneCollision>();
    r.audio = &o.AddComponent<SKV::RecordingShipAudio>();
    r.thrusters = &o.AddComponent<SKV::Thrusters>();
    r.thrusters->m_flameData1 = Booster(false, options.thrustingLines);
    r.thrusters->m_flameData2 = Booster(true, options.thrustingLines);
    r.input = &o.AddComponent<SKV::ShipInput>();
    r.ship = &o.AddComponent<SKV::Ship>(shipData, macros);
    r.ship->levelCollideLayer = kWallMask;
    r.ship->m_wallsMask = kWallMask;
    o.SetActive(true);
    // A spawned racer registered itself.
    if (!spawned) ships->LoadedShips.push_back(r.racer);
    if (options.player) ships->m_playerShip = r.racer;

    Platform::GameObject& spawn = Platform::GameObject::Create(name + " spawn");
    spawn.transform().SetPosition(position);
    spawn.transform().SetLocalEulerAngles(Vector3(0.0f, yaw, 0.0f));
    r.ship->SetDefaultValues(&spawn.transform());
    Platform::Object::Destroy(&spawn);
    if (options.start) r.ship->StartRace();
    return r;
  }

  // An upright wall along the polyline (x, z) from y = 0 to 4, tagged and on the wall layer.
  Platform::MeshCollider& MakeWall(std::vector<Vector2> points,
                                   std::string_view tag = Tags::MATERIAL_TYPE_SOLID,
                                   const std::string& name = "Wall") {
    Platform::GameObject& object = Platform::GameObject::Create(name);
    object.SetTag(std::string(tag));
    object.SetLayer(kWallLayer);
    auto& collider = object.AddComponent<Platform::MeshCollider>();
    collider.SetSharedMesh(
        std::make_shared<Platform::Mesh>(Platform::Mesh::ExtrudePolyline(points, 4.0f, false)));
    return collider;
  }

  std::shared_ptr<const SKV::ShipDataSO> shipData = std::make_shared<SKV::ShipDataSO>();
  std::shared_ptr<const SKV::ShipMacros> macros = std::make_shared<SKV::ShipMacros>();
  SKV::Managers::ShipManager* ships = nullptr;
  SKV::Managers::RaceManager* races = nullptr;
  FakeNetworkManager* network = nullptr;
  std::unique_ptr<Platform::Realtime::Network> m_network;
  Platform::Ref<Platform::Realtime::NetworkRunner> runner;
};

// A set of alternating zones on a multi-lap track, many alternatives long: each lap the rules
// count moves the live zone on by one, so the live zone's place tells how many were counted.
class AlternatingZones {
 public:
  static constexpr int kAlternatives = 32;

  explicit AlternatingZones(SKV::Multilap& rules) {
    m_set = &Platform::GameObject::Create("AlternatingZones").AddComponent<SKV::BranchingZonePaths>();
    SKV::Branching_Path& alternatives = m_set->paths.emplace_back();
    for (int i = 0; i < kAlternatives; ++i) {
      Platform::GameObject& zone = Platform::GameObject::Create("Zone " + std::to_string(i), m_set->transform());
      zone.SetActive(i == 0);
      alternatives.zones.push_back(&zone);
    }
    rules.m_branchingZonePaths.push_back(m_set);
  }

  // The live zone's place; -1 unless exactly one is live.
  int CountedLaps() const {
    int live = -1;
    const auto& zones = m_set->paths.front().zones;
    for (std::size_t i = 0; i < zones.size(); ++i) {
      const Platform::GameObject* zone = zones[i].Get();
      if (!zone || !zone->activeSelf()) continue;
      if (live >= 0) return -1;
      live = static_cast<int>(i);
    }
    return live;
  }

 private:
  SKV::BranchingZonePaths* m_set = nullptr;
};

}  // namespace RaceTests
