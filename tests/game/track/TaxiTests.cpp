/*
 * Checks a taxi that flies in to a player's ship, tows it along the race path for a while, flies
 * out and despawns. The first fixture has no session: it sets localShip by hand and calls the
 * taxi's direction, tow and flight methods directly. The second joins two devices to one session,
 * where the owner runs the taxi's states and the viewer's copy follows its pose. There the
 * passenger has to be set as the player's ship before the taxi is spawned, because the taxi has
 * already chosen its ship and state when the spawn returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/race/RaceTestSupport.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/track/paths/Taxi.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/PathTestSupport.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/realtime/RealtimeTestSupport.hpp"

using Platform::GameObject;
using Platform::Mathf;
using Platform::Vector3;
using SKV::Taxi;
using TaxiState = SKV::Taxi::state;

namespace {

// The heading in the xy plane in degrees, counted from +x; z plays no part, so (-1, -1, 5) gives
// -135.
float AngleOf(Vector3 v) { return Mathf::Atan2(v.y, v.x) * Mathf::Rad2Deg; }
// DeltaAngle goes the short way round, so 179 and -179 are 2 degrees apart and not 358.
float AngleBetween(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

// --- the taxi's motion, without a session ------------------------------------------------------

class TaxiMotionTest : public RaceTests::RaceFixture {
 protected:
  // The racer is not started, so that its velocity is left to the tests and to PullPassenger. No
  // session spawns the taxi here, so localShip has to be filled in by hand.
  TaxiMotionTest() {
    RaceTests::RacerOptions options;
    options.start = false;
    passenger = MakeRacer("Passenger", Vector3(0, 0, 0), 0.0f, options);
    taxi = &GameObject::Create("Taxi").AddComponent<Taxi>();
    taxi->localShip = passenger.racer;
    Tick();
  }

  RaceTests::Racer passenger;
  Taxi* taxi = nullptr;
};

TEST_F(TaxiMotionTest, RandomDirectionsAreUnitVectorsSpreadAcrossTheCone) {
  for (Vector3 direction : {Vector3(1, 0, 0), Vector3(0, 3, 0), Vector3(-1, -1, 5)}) {
    SCOPED_TRACE(AngleOf(direction));
    const float a = AngleOf(direction);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
      const Vector3 r = Taxi::RandomDirectionInCone(direction, 75.0f);
      EXPECT_NEAR(r.magnitude(), 1.0f, 1e-5f);
      EXPECT_EQ(r.z, 0.0f);
      const float off = Mathf::DeltaAngle(a, AngleOf(r));
      ASSERT_LE(std::fabs(off), 37.5f + 1e-3f);
      lowest = std::min(lowest, off);
      highest = std::max(highest, off);
    }
    // The cone of 75 degrees reaches 37.5 to each side. With an even spread, 4.5 / 75 = 6% of the
    // draws fall beyond 33 on one side, so the chance that 400 draws all miss that strip is about
    // 2 in 10^11.
    EXPECT_LT(lowest, -33.0f);
    EXPECT_GT(highest, 33.0f);
  }
}

TEST_F(TaxiMotionTest, AShipFarEnoughAwayIsTowedTowardAPointBesideTheTaxi) {
  struct Case {
    float distance;
    bool pulled;
  };
  for (const Case c : {Case{200.0f, true}, Case{149.0f, false}, Case{100.0f, false}}) {
    SCOPED_TRACE(c.distance);
    taxi->transform().SetPosition(Vector3(c.distance, 0, 0));
    passenger.state().vel = Vector3(1, 2, 0);
    taxi->PullPassenger();
    // The tow point lies 150 from the taxi on the ship's side, and is worked out even when nothing
    // is pulled: with the taxi at 149 it is x = -1, on the far side of the ship, and the velocity
    // stays as it was.
    EXPECT_EQ(taxi->pullPosition, Vector3(c.distance - 150.0f, 0, 0));
    // 200 away: the tow point lies 50 toward the taxi.
    const float pull = c.pulled ? (c.distance - 150.0f) * 0.75f * 0.9f * RaceTests::kStep : 0.0f;
    EXPECT_NEAR(passenger.state().vel.x, 1.0f + pull, 1e-6f);
    EXPECT_FLOAT_EQ(passenger.state().vel.y, 2.0f);
  }
}

TEST_F(TaxiMotionTest, ItTurnsItsNoseToTheTargetAndSettlesAt720UnitsASecond) {
  taxi->transform().SetPosition(Vector3(0, 0, 0));
  // So far off that 300 steps, at most 3600 units at 720 a second, hardly change the bearing and
  // do not reach it.
  taxi->targetPosition = Vector3(-1.0e6f, 1.0e6f, 0.0f);  // 135 degrees
  for (int i = 0; i < 300; ++i) {
    Tick();
    taxi->ApplyPhysics();
  }
  EXPECT_NEAR(taxi->taxiVelocity.magnitude(), 720.0f, 1.0f);
  EXPECT_NEAR(AngleBetween(AngleOf(taxi->taxiVelocity), 135.0f), 0.0f, 0.5f);
  // The nose is the taxi's own +y, so the rotation is the heading less 90: 135 - 90 = 45.
  EXPECT_NEAR(taxi->transform().eulerAngles().z, 45.0f, 0.5f);
  // It moved by its velocity in seconds, not per frame.
  const Vector3 before = taxi->transform().position();
  Tick();
  taxi->ApplyPhysics();
  EXPECT_NEAR(Vector3::Distance(before, taxi->transform().position()), 12.0f, 0.05f);
}

// --- the networked taxi -----------------------------------------------------------------------

const Platform::Template& TaxiTemplate() {
  // Static, so the same template is registered and spawned throughout; the second static makes the
  // registration run once however many tests call this.
  static const Platform::Template kTaxi("Taxi", [](GameObject& root) {
    root.AddComponent<Platform::Realtime::NetworkObject>();
    root.AddComponent<Taxi>();
  });
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kTaxi);
  (void)registered;
  return kTaxi;
}

// A session of two devices; the owner's game root holds the ship and race managers, its
// player's ship (kept inactive, so only the taxi moves it) and a straight race path along +x.
class NetworkedTaxiTest : public RealtimeTests::RealtimeTest {
 protected:
  NetworkedTaxiTest() {
    TaxiTemplate();
    using SKV::Managers::GameSystemFactory;
    // The game root gets its managers through this factory, so they have to be registered before
    // the root is created below.
    GameSystemFactory::Register("SKV.Managers.ShipManager",
                                [] { return std::make_unique<SKV::Managers::ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager",
                                [] { return std::make_unique<SKV::Managers::RaceManager>(); });
    GameSystemFactory::Register("NetworkManager",
                                [] { return std::make_unique<RaceTests::FakeNetworkManager>(); });
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    owner = &group.AddDevice("owner");
    viewer = &group.AddDevice("viewer");
    ownerRunner = Join(*owner, "taxi");
    viewerRunner = Join(*viewer, "taxi");
    owner->Run([&] {
      GameObject::Create("GameManager").AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene);
    });
    group.Step();
    owner->Run([&] {
      std::vector<Vector3> positions;
      // Nodes at x = 0, 500 and so on up to 5500, each linked to the next; the last one has no
      // neighbour, so the path ends there.
      for (int i = 0; i < 12; ++i) positions.emplace_back(500.0f * static_cast<float>(i), 0.0f, 0.0f);
      auto built = PathTests::MakePath(positions, true, [](std::vector<SKV::PathPoint*>& nodes) {
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->neighbours.push_back(nodes[i + 1]);
        nodes.front()->startingNode = true;
      });
      SKV::GameManager::Get<SKV::Managers::RaceManager>()->SetPositionPath(built.path);
    });
  }

  // The owner's player: a racer with a ship, inactive so that nothing but the taxi moves it.
  void MakePassenger(Vector3 velocity) {
    owner->Run([&] {
      GameObject& o = GameObject::Create("Passenger");
      // Switched off before the components are added, so that they do not start up or run on their
      // own.
      o.SetActive(false);
      racer = &o.AddComponent<SKV::NetworkedShip>();
      ship = &o.AddComponent<SKV::Ship>(std::make_shared<SKV::ShipDataSO>(),
                                        std::make_shared<SKV::ShipMacros>());
      racer->shipControl = ship;
      ship->m_state.vel = velocity;
      SKV::GameManager::Get<SKV::Managers::ShipManager>()->m_playerShip = racer;
    });
  }

  Taxi* SpawnTaxi() {
    return owner->Run([&]() -> Taxi* {
      // Spawned at the origin: the distance of 1000 checked later comes from the taxi placing
      // itself. A failed spawn gives null, which the tests assert against.
      auto* object = ownerRunner->Spawn(TaxiTemplate(), Vector3::zero, Platform::Quaternion::identity);
      return object ? object->GetComponent<Taxi>() : nullptr;
    });
  }

  Platform::Realtime::Device* owner = nullptr;
  Platform::Realtime::Device* viewer = nullptr;
  Platform::Ref<Platform::Realtime::NetworkRunner> ownerRunner, viewerRunner;
  SKV::NetworkedShip* racer = nullptr;
  SKV::Ship* ship = nullptr;
};

TEST_F(NetworkedTaxiTest, ItFliesInEscortsForItsTimeFliesOutAndDespawnsWhileOthersFollowItsPose) {
  MakePassenger(Vector3(1, 0, 0));
  Taxi* taxi = SpawnTaxi();
  ASSERT_NE(taxi, nullptr);
  // The id outlives the taxi, so each step looks the taxi up anew, and a null result is how the
  // loop learns of the despawn.
  const Platform::Realtime::NetworkId id = taxi->Object()->Id();
  EXPECT_EQ(taxi->localShip.Get(), racer);
  EXPECT_EQ(taxi->currentState, TaxiState::FlyIn);
  // 1000 out, within the cone around the ship's velocity.
  const Vector3 start = taxi->transform().position();
  EXPECT_NEAR(start.magnitude(), 1000.0f, 0.01f);
  EXPECT_LE(AngleBetween(AngleOf(start), 0.0f), 37.5f + 1e-3f);

  std::vector<TaxiState> states{taxi->currentState};
  int escortFrames = 0;
  float largestLag = 0.0f;
  bool pulled = false;
  float furthestNode = 0.0f;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    group.Step();
    Taxi* mine = owner->Run([&] {
      auto* o = ownerRunner->FindObject(id);
      return o ? o->GetComponent<Taxi>() : nullptr;
    });
    if (!mine) break;
    if (mine->currentState != states.back()) states.push_back(mine->currentState);
    if (mine->currentState == TaxiState::Escort) {
      ++escortFrames;
      if (ship->m_state.vel != Vector3(1, 0, 0)) pulled = true;
      if (mine->nextNode) furthestNode = std::max(furthestNode, mine->nextNode->Position().x);
    }
    if (Taxi* copy = viewer->Run([&] {
          auto* o = viewerRunner->FindObject(id);
          return o ? o->GetComponent<Taxi>() : nullptr;
        })) {
      // The viewer only follows: it runs no escort of its own.
      EXPECT_EQ(copy->currentState, TaxiState::FlyIn);
      EXPECT_EQ(copy->localShip.Get(), nullptr);
      if (frame > 30)
        largestLag = std::max(largestLag,
                              Vector3::Distance(copy->transform().position(), mine->transform().position()));
    }
  }
  EXPECT_EQ(states, (std::vector<TaxiState>{TaxiState::FlyIn, TaxiState::Escort, TaxiState::FlyOut}));
  EXPECT_NEAR(escortFrames, 451, 2);
  EXPECT_TRUE(pulled);
  // It led the ship on along the path, node after node.
  EXPECT_GE(furthestNode, 2000.0f);
  // At 720 units a second and an easing of 5 per second the copy trails by a few hundred units.
  EXPECT_GT(largestLag, 0.0f);
  // Easing at 5 per second behind a target moving at 720 settles 720 / 5 = 144 behind; the rest of
  // the limit is room for the trip over the network.
  EXPECT_LT(largestLag, 400.0f);
  // Gone everywhere.
  group.Run(0.5f);
  EXPECT_EQ(owner->Run([&] { return ownerRunner->FindObject(id); }), nullptr);
  EXPECT_EQ(viewer->Run([&] { return viewerRunner->FindObject(id); }), nullptr);
}

TEST_F(NetworkedTaxiTest, WithoutALocalShipItWarnsAndLeaves) {
  // No passenger was made, so there is no player's ship to find and the taxi goes straight to
  // flying out.
  Taxi* taxi = SpawnTaxi();
  ASSERT_NE(taxi, nullptr);
  const Platform::Realtime::NetworkId id = taxi->Object()->Id();
  EXPECT_EQ(taxi->currentState, TaxiState::FlyOut);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[Taxi] No local ship to escort; leaving."));
  EXPECT_TRUE(group.RunUntil(
      [&] { return owner->Run([&] { return ownerRunner->FindObject(id); }) == nullptr; }, 10.0f));
}

TEST_F(NetworkedTaxiTest, APassengerThatGoesAwayMidEscortSendsTheTaxiOff) {
  MakePassenger(Vector3(1, 0, 0));
  Taxi* taxi = SpawnTaxi();
  ASSERT_NE(taxi, nullptr);
  const Platform::Realtime::NetworkId id = taxi->Object()->Id();
  ASSERT_TRUE(group.RunUntil([&] { return taxi->currentState == TaxiState::Escort; }, 10.0f));
  // Destroyed in mid-escort, so the taxi must notice that its ship is gone rather than go on using
  // it. The two steps give it time to do so.
  owner->Run([&] { Platform::Object::Destroy(&racer->gameObject()); });
  group.Step();
  group.Step();
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[Taxi] The escorted ship is gone; leaving."));
  EXPECT_TRUE(group.RunUntil(
      [&] { return owner->Run([&] { return ownerRunner->FindObject(id); }) == nullptr; }, 10.0f));
}

}  // namespace
