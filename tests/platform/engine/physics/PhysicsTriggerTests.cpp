// Trigger callbacks from the physics step at the start of each frame.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/PhysicsTestSupport.hpp"

using namespace Platform;
using namespace PhysicsTests;
using EngineTests::Log;

namespace {

// Moves its controller by a fixed step every Update, and writes the frame it did so.
class Mover : public Behaviour {
 public:
  Mover(Log& log, Vector3 step) : m_log(log), m_step(step) {}

 protected:
  void Update() override {
    GetComponent<CharacterController>()->Move(m_step);
    m_log.push_back("moved");
  }

 private:
  Log& m_log;
  Vector3 m_step;
};

// A marker component as zones carry them.
class ZoneMarker : public Component {
 public:
  float boostAmount = 2.5f;
};

class TriggerTest : public EngineTests::EngineTest {
 protected:
  BoxCollider& Zone(const std::string& name, Vector3 position, Vector3 size = {2, 4, 2}) {
    BoxCollider& zone = MakeBox(name, position, size);
    zone.SetIsTrigger(true);
    return zone;
  }
  Log Without(const std::string& entry) const {
    Log kept;
    for (const auto& e : log)
      if (e != entry) kept.push_back(e);
    return kept;
  }
};

TEST_F(TriggerTest, EnterStayExitOncePerStepFromTheLastFramesMoves) {
  Zone("Zone", {0, 1, 3}).gameObject().AddComponent<TriggerLog>(log, "zone");
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  ship.gameObject().AddComponent<Mover>(log, Vector3(0, 0, 1));

  Tick(8);
  // Update moves the ship to z = 1, 2, ...; the step at the start of the next frame reports
  // what that pose overlaps (the zone spans z 2 to 4, the capsule 0.5 around its centre).
  // The zone joined the world first, so it hears first.
  // clang-format off
  const Log expected = {
      "moved",                                          // to z = 1
      "moved",                                          // saw z = 1: apart
      "zone.Enter(Ship)", "ship.Enter(Zone)", "moved",  // saw z = 2
      "zone.Stay(Ship)", "ship.Stay(Zone)", "moved",    // saw z = 3
      "zone.Stay(Ship)", "ship.Stay(Zone)", "moved",    // saw z = 4
      "zone.Exit(Ship)", "ship.Exit(Zone)", "moved",    // saw z = 5
      "moved", "moved"};
  // clang-format on
  EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, ReceiversAmongOtherComponentsHearInTheOrderOfTheListAsItChanges) {
  BoxCollider& zone = Zone("Zone", {0, 1, 0});
  GameObject& object = zone.gameObject();
  object.AddComponent<ZoneMarker>();
  TriggerLog& first = object.AddComponent<TriggerLog>(log, "first");
  ZoneMarker& doomed = object.AddComponent<ZoneMarker>();
  object.AddComponent<ZoneMarker>();
  object.AddComponent<TriggerLog>(log, "second");
  object.AddComponent<ZoneMarker>();
  MakeController("Ship", {0, 1, 0});
  // At the enter the first receiver takes out a component before the second and adds a
  // receiver at the end: the components after it, as the list is now, hear, the new one too.
  bool done = false;
  first.also = [&](const char*, Collider&) {
    if (std::exchange(done, true)) return;
    Object::DestroyImmediate(&doomed);
    object.AddComponent<TriggerLog>(log, "third");
  };
  Tick(2);
  const Log expected = {"first.Enter(Ship)", "second.Enter(Ship)", "third.Enter(Ship)",
                        "first.Stay(Ship)",  "second.Stay(Ship)",  "third.Stay(Ship)"};
  EXPECT_EQ(log, expected);
  first.also = nullptr;  // the exits at teardown come after this test's locals are gone
}

TEST_F(TriggerTest, LeavingOneZoneAndEnteringAnotherInOneStepExitsFirst) {
  Zone("First", {0, 1, 0}, {2, 4, 1});
  Zone("Second", {0, 1, 2}, {2, 4, 1});
  CharacterController& ship = MakeController("Ship", {0, 1, 0}, 0.4f);
  ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  Tick();
  ship.Move({0, 0, 2});
  Tick();
  EXPECT_EQ(log, (Log{"ship.Enter(First)", "ship.Exit(First)", "ship.Enter(Second)"}));
}

TEST_F(TriggerTest, DisablingDeactivatingOrDestroyingInsideExitsAtOnce) {
  BoxCollider& zone = Zone("Zone", {0, 1, 0});
  zone.gameObject().AddComponent<TriggerLog>(log, "zone");
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  Tick();
  EXPECT_EQ(log, (Log{"zone.Enter(Ship)", "ship.Enter(Zone)"}));

  log.clear();
  zone.SetEnabled(false);
  EXPECT_EQ(log, (Log{"zone.Exit(Ship)", "ship.Exit(Zone)"})) << "at once, to both sides";
  log.clear();
  Tick();
  EXPECT_TRUE(log.empty());
  zone.SetEnabled(true);
  Tick();
  EXPECT_EQ(log, (Log{"ship.Enter(Zone)", "zone.Enter(Ship)"})) << "the zone came back after the ship";

  log.clear();
  ship.gameObject().SetActive(false);
  EXPECT_EQ(log, (Log{"ship.Exit(Zone)", "zone.Exit(Ship)"}));
  ship.gameObject().SetActive(true);
  Tick();
  log.clear();

  // Destroyed: the exit comes when the engine tears the zone down at the end of the frame,
  // while the zone can still be read.
  zone.gameObject().GetComponent<TriggerLog>()->SetEnabled(false);
  ship.GetComponent<TriggerLog>()->also = [](const char* what, Collider& other) {
    if (std::string(what) == "Exit") {
      EXPECT_EQ(other.GetName(), "Zone");
    }
  };
  Object::Destroy(zone.gameObject());
  EXPECT_TRUE(log.empty());
  Tick();
  // The step of that frame still sees the zone; the teardown at its end ends the pair.
  EXPECT_EQ(log, (Log{"zone.Stay(Ship)", "ship.Stay(Zone)", "zone.Exit(Ship)", "ship.Exit(Zone)"}))
      << "its own receivers, disabled, still hear it";
  log.clear();
  Tick();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, TheShipsDestructionLetsTheZoneKnow) {
  Zone("Zone", {0, 1, 0}).gameObject().AddComponent<TriggerLog>(log, "zone");
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  Tick();
  log.clear();
  Object::Destroy(ship.gameObject());
  Tick();
  EXPECT_EQ(Without("zone.Stay(Ship)"), (Log{"zone.Exit(Ship)"}));
}

// Counts zone entries the way the game does: by the zone object's instance id.
class ChargeZoneCounter : public Behaviour, public ITriggerReceiver {
 public:
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    if (other.gameObject().GetInstanceID() != lastZoneId) {
      lastZoneId = other.gameObject().GetInstanceID();
      ++entered;
    }
  }
  void OnTriggerExit(Collider&) override { lastZoneId = 0; }
  int enters = 0, entered = 0, lastZoneId = 0;
};

TEST_F(TriggerTest, AZoneOfTwoCollidersReachesTheShipOncePerColliderWithTheSameObject) {
  GameObject& zone = GameObject::Create("ChargeZone");
  zone.transform().SetPosition({0, 1, 0});
  zone.SetTag("MATERIAL_TYPE_BOOST");
  for (float x : {-0.5f, 0.5f}) {
    auto& part = zone.AddComponent<BoxCollider>();
    part.SetCenter({x, 0, 0});
    part.SetSize({1.2f, 4, 2});
    part.SetIsTrigger(true);
  }
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  auto& counter = ship.gameObject().AddComponent<ChargeZoneCounter>();
  std::set<Collider*> others;
  auto& trace = ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  trace.also = [&](const char*, Collider& other) {
    others.insert(&other);
    EXPECT_TRUE(other.CompareTag("MATERIAL_TYPE_BOOST"));
  };
  Tick();
  EXPECT_EQ(counter.enters, 2);
  EXPECT_EQ(counter.entered, 1);
  EXPECT_EQ(others.size(), 2u) << "each collider of the zone";
  trace.also = nullptr;
}

TEST_F(TriggerTest, TheOtherColliderCarriesItsObjectsMarkersAndForwardAxis) {
  BoxCollider& pad = Zone("Pad", {0, 1, 0});
  pad.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  pad.gameObject().AddComponent<ZoneMarker>();
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  auto& trace = ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  float amount = 0;
  Vector3 forward;
  trace.also = [&](const char*, Collider& other) {
    amount = other.GetComponent<ZoneMarker>()->boostAmount;
    forward = other.transform().forward();
  };
  Tick();
  EXPECT_EQ(amount, 2.5f);
  EXPECT_TRUE(MathTest::Near(forward, {1, 0, 0}));
  trace.also = nullptr;  // the teardown's exits come after this test's locals are gone
}

TEST_F(TriggerTest, WhoseCallbacksAndWhichPairs) {
  // A trigger volume on a part below the ship: the part's and the ship's receivers hear it.
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  GameObject& volume = GameObject::Create("Volume", ship.transform());
  auto& sphere = volume.AddComponent<SphereCollider>();
  sphere.SetRadius(3);
  sphere.SetIsTrigger(true);
  volume.AddComponent<TriggerLog>(log, "volume");

  BoxCollider& wall = MakeBox("Wall", {0, 1, 2.5f}, {10, 4, 1});  // solid, in reach of the volume only
  wall.gameObject().AddComponent<TriggerLog>(log, "wall");
  BoxCollider& a = Zone("StaticA", {20, 1, 0});
  Zone("StaticB", {20, 1, 0.5f});
  a.gameObject().AddComponent<TriggerLog>(log, "staticA");
  BoxCollider& hidden = Zone("OtherLayer", {0, 1, -1});
  hidden.gameObject().SetLayer(12);
  Physics::IgnoreLayerCollision(0, 12);
  Tick();
  EXPECT_EQ(log, (Log{"volume.Enter(Wall)", "ship.Enter(Wall)", "wall.Enter(Volume)"}))
      << "no pair between two colliders that do not move with a controller, none across ignored layers, "
         "none inside one controller";

  // A solid collider overlapping the controller is no trigger pair.
  log.clear();
  sphere.SetIsTrigger(false);
  Tick();
  EXPECT_EQ(log, (Log{"volume.Exit(Wall)", "ship.Exit(Wall)", "wall.Exit(Volume)"}));
}

TEST_F(TriggerTest, CallbacksThatChangeTheWorldAreSafe) {
  BoxCollider& first = Zone("First", {0, 1, 0});
  BoxCollider& second = Zone("Second", {0, 1, 0.5f});
  CharacterController& ship = MakeController("Ship", {0, 1, 0});
  auto& trace = ship.gameObject().AddComponent<TriggerLog>(log, "ship");
  // The first enter throws after switching the second zone off and destroying the first.
  trace.also = [&](const char* what, Collider& other) {
    if (std::string(what) == "Enter" && &other == &first) {
      second.SetEnabled(false);
      Object::Destroy(first.gameObject());
      RaycastHit hit;
      EXPECT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 10)) << "queries from a callback work";
      EXPECT_EQ(hit.collider.Get(), &ship);
      throw std::runtime_error("zone handler failed");
    }
  };
  Tick();
  EXPECT_TRUE(console.Contains(LogType::Error, "zone handler failed"));
  // The second zone's enter was dropped when it left the world; its exit never paired.
  EXPECT_EQ(log, (Log{"ship.Enter(First)", "ship.Exit(First)"}));
  Tick();
  EXPECT_EQ(log.size(), 2u);
  trace.also = nullptr;
}

}  // namespace
