// The ship's hot paths on a race-sized ring track (two walls of 1,000 segments each, ships
// grinding and bumping between them): one engine frame of six simulated ships, and one
// look-ahead run of 59 steps through the step functions on a cached copy of a ship's state.
// "allocs/op" counts every operator new inside the measured calls once warmed up; it should
// be 0.

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"
#include "game/race/steps/Buffer_ShipLogic.hpp"
#include "game/race/steps/CachedVars.hpp"
#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/LookAheadWorld.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/steps/Rotate_ShipLogic.hpp"
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/ShipCollide_ShipLogic.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/slipstream/SlipstreamParticle.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace {
using Bench::Allocations;
using Bench::g_allocations;

void* CountedBulletAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

const bool g_bulletCounted = [] {
  btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
  return true;
}();
}  // namespace

namespace {

using namespace Platform;
using namespace SKV;

constexpr int kSegments = 1000;
constexpr float kInner = 73.0f, kOuter = 107.0f, kMiddle = 90.0f;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kShips = 6;

std::vector<Vector2> Ring(float radius) {
  std::vector<Vector2> points;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
    points.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return points;
}

class INone {
 public:
  virtual ~INone() = default;
};

// The race: the game root with the ship and race managers, the shipped assets, and six
// ships on the ring, each heading along it, far enough apart that each one's move meets
// walls only (a ship beside another takes the controller's general sweeps, several times
// slower); the first is the player.
struct Race {
  Race() {
    Console::SetEcho(false);
    using Managers::GameSystemFactory;
    GameSystemFactory::Clear();
    GameSystemFactory::Register("SKV.Managers.ShipManager",
                                [] { return std::make_unique<Managers::ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager",
                                [] { return std::make_unique<Managers::RaceManager>(); });
    Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    engine.Boot();
    GameObject::Create("GameManager")
        .AddComponent<GameManager>(GameManager::kDefaultFirstScene, GameManagerConfig{});
    ships = GameManager::Get<Managers::ShipManager>();

    for (float radius : {kInner, kOuter}) {
      GameObject& wall = GameObject::Create("Wall");
      wall.SetTag("MATERIAL_TYPE_SOLID");
      wall.SetLayer(6);
      wall.AddComponent<MeshCollider>().SetSharedMesh(
          std::make_shared<Mesh>(Mesh::ExtrudePolyline(Ring(radius), 4.0f, true)));
    }
    auto data = std::make_shared<ShipDataSO>(*Resources::Load<ShipDataSO>(ShipDataSO::kDefaultAssetName));
    auto macros = std::make_shared<ShipMacros>(*Resources::Load<ShipMacros>(ShipMacros::kAssetName));
    auto left = std::make_shared<FlameDataSO>(*Resources::Load<FlameDataSO>(FlameDataSO::kLeftAssetName));
    auto right = std::make_shared<FlameDataSO>(*Resources::Load<FlameDataSO>(FlameDataSO::kRightAssetName));
    for (int i = 0; i < kShips; ++i) {
      const float angle = 0.3f * static_cast<float>(i);
      const Vector3 at(kMiddle * std::cos(angle), 1.0f, kMiddle * std::sin(angle));
      GameObject& o = GameObject::Create("Ship");
      o.SetActive(false);
      o.transform().SetPosition(at);
      auto& controller = o.AddComponent<CharacterController>();
      controller.SetRadius(0.3f);
      controller.SetHeight(2.0f);
      auto& racer = o.AddComponent<NetworkedShip>();
      racer.ShipModelDetails = std::make_shared<ShipItem>();
      o.AddComponent<BoostAbility_PlayerAssist>();
      // Every ship leaves slipstream points, and every point checks every ship.
      o.AddComponent<ShipSlipstream>().prefab = kSlipstreamPoint;
      o.AddComponent<PredictiveInterpolation>();
      o.AddComponent<ShipFollowPath>();
      o.AddComponent<ShipZoneCollision>();
      auto& thrusters = o.AddComponent<Thrusters>();
      thrusters.m_flameData1 = left;
      thrusters.m_flameData2 = right;
      o.AddComponent<ShipInput>();
      auto& ship = o.AddComponent<Ship>(data, macros);
      ship.levelCollideLayer = 1 << 6;
      o.SetActive(true);
      ships->LoadedShips.push_back(&racer);
      if (i == 0) ships->m_playerShip = &racer;
      GameObject& spawn = GameObject::Create("Spawn");
      spawn.transform().SetPosition(at);
      // Along the ring, counter-clockwise seen from above.
      spawn.transform().SetLocalEulerAngles(Vector3(0.0f, -Mathf::Rad2Deg * angle, 0.0f));
      ship.SetDefaultValues(&spawn.transform());
      ship.StartRace();
      all.push_back(&ship);
    }
    for (int i = 0; i < 120; ++i) engine.Tick(kStep);  // warm up: up to speed, buffers grown
  }
  ~Race() { Managers::GameSystemFactory::Clear(); }

  const Platform::Template kSlipstreamPoint{
      "SlipstreamPoint", [](GameObject& root) { root.AddComponent<SlipstreamParticle>(); }};
  Engine engine;
  Managers::ShipManager* ships = nullptr;
  std::vector<Ship*> all;
};

// One whole engine frame of the race: trigger pass, the root's managers, six ship frames.
void BM_RaceFrame(benchmark::State& state) {
  Race race;
  Allocations allocations;
  for (auto _ : state) allocations([&] { race.engine.Tick(kStep); });
  allocations.Report(state);
}
BENCHMARK(BM_RaceFrame);

// One ship's own frame (the chain from contact to the physics step).
void BM_ShipFrame(benchmark::State& state) {
  Race race;
  Ship& ship = *race.all[0];
  Allocations allocations;
  for (auto _ : state) allocations([&] { ship.UpdateShip(); });
  allocations.Report(state);
}
BENCHMARK(BM_ShipFrame)->Iterations(4000);

// One look-ahead run: the record refilled from the ship (reusing its storage), then 59
// steps in the look-ahead's order; the ship's pose and lines put back after.
void BM_LookAheadRun(benchmark::State& state) {
  Race race;
  Ship& ship = *race.all[0];
  IRacer* racer = ship.networkedShip.Get();
  Thrusters& thrusters = *ship.m_thrusters.Get();
  CachedVars cv;
  LookAheadWorld::Others others;
  ShipStepState& s = cv.state;
  ShipTuning& t = cv.tuning;
  auto run = [&] {
    s.vel = ship.m_state.vel;
    s.rotVelicity = ship.m_state.rotVelicity;
    s.pos = ship.m_state.pos;
    s.rotation = ship.m_state.rotation;
    cv.dt = ship.DT();
    t.maxRotAccel = ship.m_shipData.maxRotAccel;
    t.rotAccScale = ship.m_shipData.rotAccScale;
    t.maxRotSpeed = ship.m_shipData.maxRotSpeed;
    t.rotScale = ship.m_shipData.rotScale;
    t.rotateImpact = ship.m_rotateImpact;
    t.thrustScale = ship.m_shipData.thrustScale;
    t.linearDrag = ship.m_shipData.linearDrag;
    t.bufferForce = ship.m_shipData.bufferForce;
    t.bufferForceMinSpeed = ship.m_shipData.bufferForceMinSpeed;
    t.bufferForceMaxSpeed = ship.m_shipData.bufferForceMaxSpeed;
    t.bufferBoxScale = ship.bufferScale;
    t.m_backwardsBufferAmount = ship.m_backwardsBufferAmount;
    t.hasThrusters = true;
    t._initEngine = thrusters._initEngine;
    t.macros = &ship.Macros();
    t.levelCollideLayer = ship.levelCollideLayer;
    t.probeReach = ship.characterController.Get() ? ship.characterController.Get()->radius() : 0.0f;
    t.hitWallTimeScale = ship.m_shipData.hitWallTimeScale;
    t.hitWallMaxTime = ship.m_shipData.hitWallMaxTime;
    const Ref<ColLine>* lines[4] = {&ship.m_bufferLineLeft, &ship.m_bufferLineRight, &ship.m_bufferLineRearLeft,
                                    &ship.m_bufferLineRearRight};
    for (std::size_t k = 0; k < 4; ++k) {
      t.hasBufferLine[k] = lines[k]->Get() != nullptr;
      if (const ColLine* line = lines[k]->Get()) s.bufferLines[k] = {line->center, line->Direction};
    }
    s.thrustData = ship.m_state.thrustData;
    s.m_boostValues = thrusters.m_boostValues;
    s.initEngine = thrusters._initEngine;
    t.shipStarted = true;
    t.m_shipCollision = ship.shipCollision;
    const Vector3 pos = ship.m_state.pos, rot = ship.m_state.rotation;
    LookAheadWorld world(ship, racer, others);
    const SetupThrustingLines_ShipLogic::RunInput input = SetupThrustingLines_ShipLogic::RunInput::Read(ship);
    for (int i = 1; i < 60; ++i) {
      world.RefreshOthers();
      ShipCollide_ShipLogic::ShipCollision(s, t, world, i);
      Generic_ShipLogic::UpdateTimers(s, cv.dt);
      Generic_ShipLogic::ResetPhysicsVariables(s);
      SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(s, t, world, input);
      benchmark::DoNotOptimize(LevelCollide_ShipLogic::LevelCollide(s, t, world));
      BoostUpdates_ShipLogic::BoostUpdate(s, t);
      s.m_wasInBoost = s.inBoost;
      s.m_wasInCutout = s.inCutout;
      if (i >= 15) s.rotAccel2 = 0.0f;
      Rotate_ShipLogic::Rotate(s, t, cv.dt);
      Generic_ShipLogic::ShipAcceleration(s, t, world);
      Buffer_ShipLogic::Buffer(s, t);
      Generic_ShipLogic::MoveShip(s);
      // As a run does: the contact steps cast from the ship's own pose and side lines.
      ship.m_state.pos = s.pos;
      ship.m_state.rotation.y = s.rotation.y;
      for (auto [line, k] : {std::pair{&ship.m_bufferLineLeft, ShipStepState::kLeft},
                             std::pair{&ship.m_bufferLineRight, ShipStepState::kRight}})
        if (ColLine* l = line->Get()) {
          l->center = s.bufferLines[k].center;
          l->Direction = s.bufferLines[k].Direction;
        }
    }
    ship.m_state.pos = pos;
    ship.m_state.rotation = rot;
    ship.UpdateBufferLines();
  };
  run();  // the record's arrays take their sizes
  Allocations allocations;
  for (auto _ : state) allocations(run);
  allocations.Report(state);
}
BENCHMARK(BM_LookAheadRun);

}  // namespace
