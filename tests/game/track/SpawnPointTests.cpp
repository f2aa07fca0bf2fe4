// Starting slots and the track authoring tools: turning a slot for the collision rig, the
// rig putting two racers back on their slots, and the camera-path tester's view.

#include "game/race/RaceTestSupport.hpp"
#include "game/track/devtools/CameraTrackTester.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "game/track/devtools/SpawnPointCollisionTest.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/Text.hpp"

namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::SpawnPoint;

// Each component may differ by 1e-3, since places worked out from an angle are not exact. A
// failure is reported at the line in here, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class SpawnPoints : public RaceTests::RaceFixture {
 protected:
  SpawnPoint& Slot(const std::string& name, Vector3 position) {
    Platform::GameObject& object = Platform::GameObject::Create(name);
    object.transform().SetPosition(position);
    return object.AddComponent<SpawnPoint>();
  }
};

TEST_F(SpawnPoints, TurningASlotMovesItAlongItsAngleEveryTime) {
  SpawnPoint& slot = Slot("Slot", {0, 0, 0});
  auto& label = Platform::GameObject::Create("Label").AddComponent<Platform::UI::Text>();
  slot.m_textDisplay = &label;
  // A radius of 100 makes a move of 1 unit: at angle 0 the slot goes from x = 0 to x = 1, and its
  // z rotation is the angle plus 90.
  slot.m_radius = 100;
  slot.PointTowardsPoint();
  ExpectNear(slot.transform().position(), {1, 0, 0});
  EXPECT_NEAR(slot.transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(label.text().rfind("Hit on 0", 0), 0u);
  // The second move starts where the first ended, so angle 90 adds (0, 1, 0) to (1, 0, 0); a slot
  // placed afresh around a fixed centre would land elsewhere.
  slot.m_angle = 90;
  slot.PointTowardsPoint();
  ExpectNear(slot.transform().position(), {1, 1, 0});
  EXPECT_NEAR(slot.transform().eulerAngles().z, 180.0f, 1e-3f);

  slot.showGizmos = false;
  Platform::Gizmos::Clear();
  slot.OnDrawGizmos();
  EXPECT_TRUE(Platform::Gizmos::Drawn().empty());
  slot.showGizmos = true;
  slot.OnDrawGizmos();
  EXPECT_FALSE(Platform::Gizmos::Drawn().empty());
}

TEST_F(SpawnPoints, TheCollisionRigPutsTheFirstTwoRacersBackOnItsSlots) {
  // Both racers start well away from the slots at x = 0 and x = 10, so standing on them later is
  // the rig's doing.
  Racer a = MakeRacer("A", {40, 1, 0});
  Racer b = MakeRacer("B", {60, 1, 0});
  SpawnPoint& mine = Slot("Mine", {0, 1, 0});
  SpawnPoint& theirs = Slot("Theirs", {10, 1, 0});
  mine.m_radius = theirs.m_radius = 100;
  auto& rig = Platform::GameObject::Create("Rig").AddComponent<SKV::SpawnPointCollisionTest>();
  rig.myShipSpawn = &mine;
  rig.hitShipSpawn = &theirs;
  Tick();
  EXPECT_FLOAT_EQ(mine.m_angle, 210.0f);
  EXPECT_FLOAT_EQ(theirs.m_angle, 180.0f);
  ExpectNear(theirs.transform().position(), {9, 1, 0});

  // Switched off by hand, so that finding it on again after the cycle shows that the rig sets it.
  b.input->m_boostByDefault = false;
  a.state().vel = {0, 0, 5};
  // The cast drops a part step, so one more tick makes sure the full 2.25 s have gone by.
  Tick(static_cast<int>(2.25f / RaceTests::kStep) + 1);
  ExpectNear(a.ship->transform().position(), mine.transform().position());
  ExpectNear(b.ship->transform().position(), theirs.transform().position());
  EXPECT_TRUE(b.input->m_boostByDefault) << "the second racer boosts all along";

  // One press turns the other slot by 10 degrees, from 180 to 190. After the two ticks the timer
  // is one step short of the full 2.25, so it was refilled on the way.
  Platform::Keyboard::Press(Platform::Key::V);
  Tick();
  Platform::Keyboard::Release(Platform::Key::V);
  Tick();
  EXPECT_FLOAT_EQ(theirs.m_angle, 190.0f);
  EXPECT_NEAR(rig.testTimer, 2.25f - RaceTests::kStep, 1e-4f) << "the turn restarted the cycle";
}

TEST_F(SpawnPoints, TheCameraTesterLooksAlongThePathBentByTheOffset) {
  PathTests::BuiltPath lap = PathTests::MakeLap({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, false);
  lap.nodes[1]->cameraOffsetDir = {0, 0, 100};
  Platform::GameObject& object = Platform::GameObject::Create("Tester");
  object.transform().SetPosition({0, 0, 10});
  auto& tester = object.AddComponent<SKV::CameraTrackTester>();
  tester.cameraPath = lap.path;
  // The first call gives node 3 and the second node 0, so the rotation is worked out after both.
  tester.GetNode();
  EXPECT_EQ(tester.racePlacement.node.Get(), lap.nodes[3]) << "first onto the path";
  tester.GetNode();
  EXPECT_EQ(tester.racePlacement.node.Get(), lap.nodes[0]);
  tester.UpdateCameraRotation();
  EXPECT_EQ(tester.currentPoint, lap.nodes[0]);
  // Node 2 + node 1's offset - node 1: (100, 0, 100) normalised.
  ExpectNear(tester.targetRot, Vector3(1, 0, 1).normalized());
  ExpectNear(object.transform().forward(), Vector3(1, 0, 1).normalized());
}

}  // namespace
