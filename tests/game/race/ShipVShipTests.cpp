// Ship-versus-ship contact: who touches whom, the shared response, and the networked
// racer's answer to a contact.

#include <cmath>

#include "RaceTestSupport.hpp"
#include "game/race/steps/ShipVShipCollisions.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"

namespace RaceTests {
namespace {

using SKV::ShipVShipCollisions;

// Two racers placed by hand, not started so the frame leaves them alone; the response is
// called directly.
class Contact : public RaceFixture {
 protected:
  Contact() {
    RacerOptions options;
    options.start = false;
    a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
    b = MakeRacer("B", Vector3(0.0f, 1.0f, 0.5f), 0.0f, options);
  }
  // my = a with velocity va; the other is b at its position moving vb.
  Vector3 CollideAB(Vector3 va, Vector3 vb, bool prediction = false) {
    a.state().vel = va;
    b.racer->movementVelocity = vb;
    return ShipVShipCollisions::Collide(a.racer, b.racer, prediction);
  }
  void Place(Racer& r, Vector3 p) {
    r.object->transform().SetPosition(p);
    r.ship->m_state.pos = p;
  }
  Racer a, b;
};

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Contact, EqualShipsHeadOnEachTakeNinetyPercentOfTheOthersVelocity) {
  // Weight 0.5 - 0.4 = 0.1 of its own: 0.9 x -0.3 + 0.1 x 0.3.
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, -0.24f));
  // Height plays no part, and neither does a vertical velocity.
  Place(b, Vector3(0.0f, 50.0f, 0.5f));
  ExpectVector(CollideAB(Vector3(0.0f, 2.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, -0.24f));
}

TEST_F(Contact, BeyondTheContactDistanceNothingChanges) {
  Place(b, Vector3(0.0f, 1.0f, 0.71f));
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, 0.3f));
  // Against a boost-immune ship the reach is 0.75.
  b.boost->BoostImmunity = true;
  EXPECT_NE(CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, 0.3f));
}

TEST_F(Contact, ABoostImmuneShipKeepsItsVelocityAndTurnsTheOtherHalfwayAside) {
  Place(b, Vector3(0.2f, 1.0f, 0.4f));
  a.boost->BoostImmunity = true;
  a.racer->movementVelocity = Vector3(0.0f, 0.0f, 0.3f);
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, 0.3f));
  // b takes a's velocity, turned halfway towards a's side direction (towards b, +x).
  b.state().vel = Vector3(0.0f, 0.0f, -0.3f);
  ExpectVector(ShipVShipCollisions::Collide(b.racer, a.racer, false), Vector3(0.15f, 0.0f, 0.15f));
}

TEST_F(Contact, AResponseThatWouldCloseTheGapBecomesATinySeparatingNudge) {
  // Moving apart slowly: swapping velocities would bring them together.
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, -0.05f), Vector3(0.0f, 0.0f, 0.05f)),
               Vector3(0.0f, 0.0f, -0.056f));
  // Too big a change for a nudge: the ship keeps its own velocity.
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, -0.3f), Vector3(0.0f, 0.0f, 0.3f)), Vector3(0.0f, 0.0f, -0.3f));
}

TEST_F(Contact, TwoShipsStandingStillWeighTheSameAndAreNudgedApart) {
  // With no speed on either side the speed weights have no denominator; equal weights keep
  // the answer finite and the overlapping pair separates instead of staying stuck.
  const Vector3 result = CollideAB(Vector3::zero, Vector3::zero);
  EXPECT_TRUE(std::isfinite(result.x) && std::isfinite(result.z));
  ExpectVector(result, Vector3(0.0f, 0.0f, -0.006f));
  // On the same spot there is no direction to separate along.
  Place(b, Vector3(0.0f, 1.0f, 0.0f));
  ExpectVector(CollideAB(Vector3::zero, Vector3::zero), Vector3::zero);
}

TEST_F(Contact, OnlineAFarRemoteShipWithoutAPredictedSegmentIsNotTouched) {
  network->networked = true;
  Place(b, Vector3(0.0f, 1.0f, 3.0f));
  // Fresh prediction state: no segment yet (duration 0), every point at the origin.
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, 0.3f));

  // With a segment, the remote ship also counts where its points put it now.
  auto* prediction = b.racer->clientPrediction.Get();
  ASSERT_NE(prediction, nullptr);
  prediction->firstSimulatedTarget = 0.2f;
  prediction->currentSimulatedEntry = 0;
  b.racer->PredictedPoints().m_simulatedTimestamps[0] = 1.0f;
  b.racer->PredictedPoints().m_simulatedPoints[0] = Vector3(0.0f, 1.0f, 0.0f);
  b.racer->PredictedPoints().m_simulatedPoints[1] = Vector3(0.0f, 1.0f, 2.0f);
  b.racer->SetSimulationTime(1.05f);  // a quarter along: (0, 1, 0.5)
  ExpectVector(CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.3f)), Vector3(0.0f, 0.0f, -0.24f));
}

TEST_F(Contact, LiveContactsShakeThePlayersCameraSoundAndWobbleButPredictionsDoNot) {
  auto& addons = Platform::GameObject::Create("Camera addons").AddComponent<SKV::RecordingCameraAddons>();
  auto& camera = Platform::GameObject::Create("Camera").AddComponent<SKV::RecordingThrustsCamera>();
  a.ship->m_camera = &camera;
  ships->m_playerShip = a.racer;

  CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.1f), true);
  EXPECT_EQ(addons.calls.Count("DirectionShake"), 0u);
  EXPECT_EQ(a.audio->calls.Count("ShipCollisionPlayerSounds"), 0u);
  EXPECT_FLOAT_EQ(a.ship->m_impactTime, 1.0f);

  CollideAB(Vector3(0.0f, 0.0f, 0.3f), Vector3(0.0f, 0.0f, -0.1f), false);
  // g = |30 - 10| = 20 hundredths.
  const SKV::PresentationCall* shake = addons.calls.Last("DirectionShake");
  ASSERT_NE(shake, nullptr);
  EXPECT_FLOAT_EQ(shake->Number(0), 10.0f);
  EXPECT_EQ(shake->VectorAt(1), Vector3(0.0f, 0.0f, 0.5f)) << "towards the other ship, at height 0";
  const SKV::PresentationCall* sound = a.audio->calls.Last("ShipCollisionPlayerSounds");
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->Number(0), 20.0f);
  // Wobble of min(200, 60) = 60 towards the other ship, straight ahead.
  EXPECT_FLOAT_EQ(a.ship->m_impactTime, 0.0f);
  ExpectVector(a.ship->m_impactStartRotation, Vector3(-60.0f, 0.0f, 0.0f), 1e-4f);
  ExpectVector(a.ship->m_impactTargetRotation, Vector3(30.0f, 0.0f, 0.0f), 1e-4f);
}

TEST_F(Contact, AnOngoingLargerWobbleIsNotReplacedByASmallKnock) {
  a.ship->m_impactStartRotation = Vector3(-40.0f, 0.0f, 0.0f);
  a.ship->m_impactTargetRotation = Vector3(20.0f, 0.0f, 0.0f);
  a.ship->m_impactTime = 0.3f;
  // g = 2: L = 20 < 40 x 1.33.
  CollideAB(Vector3(0.0f, 0.0f, 0.03f), Vector3(0.0f, 0.0f, 0.01f));
  EXPECT_FLOAT_EQ(a.ship->m_impactTime, 0.3f);
}

// --- in the frame -----------------------------------------------------------------------------------

using ShipContact = RaceFixture;

TEST_F(ShipContact, ShipsTouchWithinPointSixHorizontallyAndBothTakeTheResponse) {
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(0.6f, 5.0f, 0.0f));
  std::vector<SKV::NetworkedShip*> heard;
  a.racer->OnShipCollided.Add([&](SKV::NetworkedShip* other) { heard.push_back(other); });
  a.ship->shipCollidedEvent.Add(
      [&](SKV::IRacer*) { EXPECT_EQ(SKV::Ship::m_shipCollide_NetworkedShips.size(), 1u); });
  a.state().vel = Vector3(0.3f, 0.0f, 0.0f);
  b.state().vel = Vector3(-0.3f, 0.0f, 0.0f);
  a.racer->movementVelocity = a.state().vel;
  b.racer->movementVelocity = b.state().vel;
  a.ship->ShipCollide();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], b.racer);
  EXPECT_NEAR(a.state().vel.x, -0.24f, 1e-5f);
  EXPECT_NEAR(b.state().vel.x, 0.24f, 1e-5f) << "offline both ships take the response";
}

TEST_F(ShipContact, AShipWithContactOffIsNeitherFoundNorFinds) {
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(0.3f, 1.0f, 0.0f));
  int contacts = 0;
  a.ship->shipCollidedEvent.Add([&](SKV::IRacer*) { ++contacts; });
  b.ship->shipCollidedEvent.Add([&](SKV::IRacer*) { ++contacts; });
  b.ship->shipCollision = false;
  a.ship->ShipCollide();
  b.ship->ShipCollide();
  EXPECT_EQ(contacts, 0);
  b.ship->shipCollision = true;
  b.object->SetActive(false);
  a.ship->ShipCollide();
  EXPECT_EQ(contacts, 0) << "an inactive racer is not found";
}

TEST_F(ShipContact, AHitShipThatIgnoresCollisionsChangesNeitherVelocity) {
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(0.3f, 1.0f, 0.0f));
  b.ship->m_ignoreCollisions = true;
  a.state().vel = Vector3(0.3f, 0.0f, 0.0f);
  b.state().vel = Vector3(-0.3f, 0.0f, 0.0f);
  a.racer->CollidedWithShip(b.racer);
  EXPECT_EQ(a.state().vel, Vector3(0.3f, 0.0f, 0.0f));
  EXPECT_EQ(b.state().vel, Vector3(-0.3f, 0.0f, 0.0f));
}

TEST_F(ShipContact, OnlineTheOtherShipsVelocityChangesOnlyWhereItIsSimulated) {
  network->networked = true;
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(0.3f, 1.0f, 0.0f));
  b.racer->SetNetworkState(true, false);
  a.state().vel = Vector3(0.3f, 0.0f, 0.0f);
  b.state().vel = Vector3(-0.3f, 0.0f, 0.0f);
  b.racer->movementVelocity = b.state().vel;
  a.racer->CollidedWithShip(b.racer);
  EXPECT_NEAR(a.state().vel.x, -0.24f, 1e-5f);
  EXPECT_EQ(b.state().vel, Vector3(-0.3f, 0.0f, 0.0f));
}

TEST_F(ShipContact, OfflineTheRacerKeepsItsMovementVelocityFromItsShip) {
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Tick(5);
  EXPECT_EQ(a.racer->movementVelocity, a.state().vel);
  EXPECT_GT(a.racer->movementVelocity.z, 0.0f);
}

}  // namespace
}  // namespace RaceTests
