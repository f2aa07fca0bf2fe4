// The physics step: yaw, bank and pitch from the boosters, thrust against drag, the buffer
// push that only turns, the speed history, slow zones, instant-boost pads and the wobble.

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "RaceTestSupport.hpp"
#include "game/presentation/recording/RecordingSlipstreamShipModelIncline.hpp"
#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"

namespace RaceTests {
namespace {

using ShipPhysics = RaceFixture;

// The drag multiplier the catch-up gives this racer now.
float DragMultiplier(SKV::NetworkedShip* racer) {
  float multiplier = 1.0f;
  SKV::BaseSpeed_PlayerAssist::BaseSpeed(multiplier, racer);
  return multiplier;
}

TEST_F(ShipPhysics, FullThrustOnAStraightReachesTheSpeedThrustAndDragImply) {
  Racer r = MakeRacer("Straight", Vector3(0.0f, 1.0f, 0.0f));
  // Both boosters at their 1.1 maximum give thrust 2.2 x 0.06 per step; quadratic drag
  // 0.0018 x multiplier x 0.5 x v^2 balances it at v = sqrt(0.132 / (0.0009 x multiplier)).
  const float multiplier = DragMultiplier(r.racer);
  const float terminal = std::sqrt(2.2f * 0.06f / (0.0018f * multiplier * 0.5f));
  // The same recurrence by hand, one 1/60 s step per frame.
  float v = 0.0f;
  for (int frame = 0; frame < 30; ++frame) v += 2.2f * 0.06f - v * v * 0.0018f * multiplier * 0.5f;
  Tick(30);
  EXPECT_NEAR(r.state().vel.magnitude(), v, 1e-3f);
  Tick(570);
  EXPECT_NEAR(r.state().vel.magnitude(), terminal, 1e-2f);
  EXPECT_NEAR(terminal * std::sqrt(multiplier), 12.11f, 0.01f) << "sqrt(0.132 / 0.0009)";
  EXPECT_NEAR(r.state().vel.x, 0.0f, 1e-4f) << "the two boosters' yaw cancels: the ship flies straight";
  EXPECT_GT(r.state().vel.z, 0.0f);
  EXPECT_NEAR(r.ship->m_state.rotation.y, 0.0f, 1e-4f);
  EXPECT_NEAR(r.ship->m_state.m_thrustPower.x, terminal * 20.0f, 0.3f) << "the averaged speed, x 20";
  EXPECT_NEAR(r.ship->m_state.m_maxSpeed, r.ship->m_state.m_thrustPower.x, 1e-3f);
  EXPECT_FLOAT_EQ(r.ship->m_state.m_currentThrustPower, 2.2f);
  EXPECT_NEAR(r.ship->m_state.pos.z, r.object->transform().position().z, 1e-4f);
}

TEST_F(ShipPhysics, HoldingOneSideCutsThatBoosterAndTurnsTheShipTowardsIt) {
  Racer left = MakeRacer("Left", Vector3(0.0f, 1.0f, 0.0f));
  Racer right = MakeRacer("Right", Vector3(100.0f, 1.0f, 0.0f));
  Tick(10);
  left.input->SetLeft(true);
  right.input->SetRight(true);
  Tick(12);
  // The cut booster's power falls at 6 per second.
  EXPECT_FLOAT_EQ(left.thrusters->m_boostValues[0].current, 0.0f);
  EXPECT_FLOAT_EQ(left.thrusters->m_boostValues[1].current, 1.1f);
  // Yaw grows clockwise seen from above: a left turn lowers it.
  const float leftYaw = Platform::Mathf::DeltaAngle(0.0f, left.ship->m_state.rotation.y);
  const float rightYaw = Platform::Mathf::DeltaAngle(0.0f, right.ship->m_state.rotation.y);
  EXPECT_LT(leftYaw, -5.0f);
  EXPECT_GT(leftYaw, -90.0f);
  EXPECT_NEAR(rightYaw, -leftYaw, 1e-2f) << "the two sides mirror each other";
  EXPECT_LE(std::fabs(left.state().rotVelicity), 5.9f);
  EXPECT_LT(left.ship->m_state.rotation.z, 0.0f) << "the ship banks into the turn";
}

TEST_F(ShipPhysics, HoldingBothSidesCutsBothBoostersAndTheShipCoasts) {
  Racer r = MakeRacer("Sides", Vector3(0.0f, 1.0f, 0.0f));
  Tick(20);
  r.input->SetLeft(true);
  r.input->SetRight(true);
  Tick(12);
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].current, 0.0f);
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[1].current, 0.0f);
  EXPECT_FLOAT_EQ(r.thrusters->ThrustersOn[0] + r.thrusters->ThrustersOn[1], 0.0f);
  const Vector3 coasting = r.state().vel;
  Tick(10);
  EXPECT_LT(r.state().vel.magnitude(), coasting.magnitude()) << "nothing but drag";
  EXPECT_NEAR(Vector3::Angle(r.state().vel, coasting), 0.0f, 1e-3f);
}

// One physics step on hand-set inputs.
class PhysicsStep : public ShipPhysics {
 protected:
  PhysicsStep() {
    r = MakeRacer("Step", Vector3(0.0f, 1.0f, 0.0f));
    Tick();  // the frame sets the engine's frame time
    r.state().vel = Vector3::zero;
    r.state().rotVelicity = 0.0f;
    r.ship->m_state.rotation = Vector3::zero;
    r.ship->m_state.m_thrustPower = Vector3::zero;
    r.ship->m_state.thrustData.fill(0.0f);
    r.ship->m_state.m_maxSpeed = 0.0f;
  }
  void Step(float thrust, float rotAccel) {
    r.ship->m_state.thrustPower = thrust;
    r.ship->m_state.rotAccel = rotAccel;
    r.ship->m_state.rotAccel2 = 0.0f;
    r.ship->ApplyPhysics();
  }
  Racer r;
};

TEST_F(PhysicsStep, TheShipBanksFromItsTurningOnlyUnderEnoughThrust) {
  // Yaw velocity after the step: (0 + 1 x 0.2864789) x 0.5 / (6 / 60 + 1).
  const float yawVelocity = 0.2864789f * 0.5f / 1.1f;
  Step(3.0f, 1.0f);
  EXPECT_NEAR(r.state().rotVelicity, yawVelocity, 1e-6f);
  EXPECT_NEAR(r.ship->m_state.rotation.y, yawVelocity, 1e-5f);
  // Bank target: g = (1 x 0.5 + 3 x 5) / 60; 30 x g + 30 x (yaw velocity / 5.9) x 0.5, x 1.5
  // without wall thrust; the bank moves 5/60 of the way.
  const float g = 15.5f / 60.0f;
  const float target = (g * 30.0f + 30.0f * (yawVelocity / 5.9f) * 0.5f) * 1.5f;
  EXPECT_NEAR(r.ship->m_state.rotation.z, target * (5.0f / 60.0f), 1e-4f);
}

TEST_F(PhysicsStep, BelowThrustTwoPointTwoASmallBankTargetSnapsToLevel) {
  Step(2.0f, 1.0f);
  // Only the yaw velocity would bank: 30 x (0.13 / 5.9) x 0.5 = 0.33, under the 1 degree
  // snap.
  EXPECT_FLOAT_EQ(r.ship->m_state.rotation.z, 0.0f);
  EXPECT_GT(r.ship->m_state.rotation.y, 0.0f);
}

TEST_F(PhysicsStep, TheBufferPushTurnsTheShipButNeverSpeedsItUp) {
  r.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  r.ship->m_state.m_pushForce = Vector3(0.5f, 0.0f, 0.5f);
  Step(0.0f, 0.0f);
  const float dragged = 1.0f - 1.0f * 0.0018f * DragMultiplier(r.racer) * 0.5f;
  EXPECT_NEAR(r.state().vel.magnitude(), dragged, 1e-5f);
  EXPECT_GT(r.state().vel.x, 0.3f);

  // During a thrust-disable time the push is not applied.
  r.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  r.state().thrustDisableTime = 0.5f;
  Step(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(r.state().vel.x, 0.0f);
}

TEST_F(PhysicsStep, TheSpeedHistoryKeepsFiveSamplesNewestFirst) {
  for (int i = 1; i <= 6; ++i) {
    r.state().vel = Vector3(0.0f, 0.0f, 0.1f * static_cast<float>(i));
    Step(0.0f, 0.0f);
  }
  // Drag takes a little off each sample.
  EXPECT_NEAR(r.ship->m_state.thrustData[0], 12.0f, 0.01f);
  EXPECT_NEAR(r.ship->m_state.thrustData[4], 4.0f, 0.01f);
  EXPECT_NEAR(r.ship->m_state.m_thrustPower.x, (12.0f + 10.0f + 8.0f + 6.0f + 4.0f) / 5.0f, 0.01f);
  EXPECT_NEAR(r.ship->m_state.m_maxSpeed, r.ship->m_state.m_thrustPower.x, 1e-5f);
}

TEST_F(PhysicsStep, ASlowZoneBrakesByRacePositionAndNeverBelowOneTenth) {
  struct Case {
    const char* what;
    float lead;    // ship's race distance - average
    float scalar;  // distance scalar
    float rate;    // braking per second
  };
  const Case cases[] = {
      {"at the average", 0.0f, 25.0f, 0.04f},
      {"far ahead", 100.0f, 25.0f, 0.05f},
      {"far behind", -100.0f, 25.0f, 0.02f},
      {"slightly ahead", 0.1875f, 25.0f, 0.05f},
      // No distance scale: any lead counts in full, and a ship at the average brakes at the
      // middle rate instead of having its speed wiped to the floor.
      {"no scale, at the average", 0.0f, 0.0f, 0.04f},
      {"no scale, ahead", 1.0f, 0.0f, 0.05f},
      {"no scale, behind", -1.0f, 0.0f, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    races->DistanceScalar = c.scalar;
    races->AvgPlaceDistance = 0.0f;
    PathTests::SetRaceDistance(r.racer->placement, c.lead);
    r.zone->inSlowZoneTime = 3;
    r.state().vel = Vector3(0.0f, 0.0f, 0.5f);
    Step(0.0f, 0.0f);
    const float dragged = 0.5f - 0.25f * 0.0018f * DragMultiplier(r.racer) * 0.5f;
    EXPECT_NEAR(r.state().vel.magnitude(), dragged - c.rate * kStep, 1e-6f);
  }
  r.state().vel = Vector3(0.0f, 0.0f, 0.1001f);
  Step(0.0f, 0.0f);
  EXPECT_NEAR(r.state().vel.magnitude(), 0.1f, 1e-6f);
}

TEST_F(PhysicsStep, AnInstantBoostPadPushesAlongThePadOrAlongTheTravelWhenApproachedBackwards) {
  r.ship->boostEffect = 0.1f;
  r.zone->instantBoostZoneTimer = 1;
  r.zone->InstantBoostForwardDir = Vector3(1.0f, 0.0f, 0.0f);
  // The ship faces +z; the pad's forward is across it (dot 0): the push follows the travel.
  r.state().vel = Vector3(0.0f, 0.0f, 0.5f);
  Step(0.0f, 0.0f);
  EXPECT_NEAR(r.state().vel.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.state().vel.z, 0.6f, 1e-3f);
  EXPECT_EQ(r.zone->instantBoostZoneTimer, 0) << "one push per pad";

  r.zone->instantBoostZoneTimer = 1;
  r.zone->InstantBoostForwardDir = Vector3(0.0f, 0.0f, 1.0f);
  r.state().vel = Vector3(0.5f, 0.0f, 0.0f);
  Step(0.0f, 0.0f);
  EXPECT_NEAR(r.state().vel.z, 0.1f, 1e-3f) << "along the pad the ship faces";
  Step(0.0f, 0.0f);
  EXPECT_NEAR(r.state().vel.z, 0.1f, 1e-3f);
}

TEST_F(PhysicsStep, BeforeTheStartTheShipOnlyRecordsItsThrustAndAfterAFinishItCoasts) {
  r.data().shipStarted = false;
  r.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  Step(1.5f, 0.0f);
  EXPECT_FLOAT_EQ(r.ship->m_state.m_currentThrustPower, 1.5f);
  EXPECT_EQ(r.state().vel, Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(r.ship->m_state.m_thrustPower, Vector3::zero);

  r.ship->HasFinishedLevel = true;
  const Vector3 before = r.ship->m_state.pos;
  Step(1.5f, 0.0f);
  EXPECT_NEAR(r.state().vel.z, 0.95f, 1e-6f);
  EXPECT_NEAR(r.ship->m_state.pos.z - before.z, 0.95f, 1e-6f) << "per frame, without the frame time";
  EXPECT_EQ(r.object->transform().position(), before) << "the object itself is not moved";
}

TEST_F(PhysicsStep, AWobblePlaysToItsTargetAndBackInTwoPhases) {
  r.ship->m_impactTime = 0.0f;
  r.ship->m_impactStartRotation = Vector3(-20.0f, 0.0f, 10.0f);
  r.ship->m_impactTargetRotation = Vector3(10.0f, 0.0f, -5.0f);
  int frames = 0;
  while (r.ship->m_impactTargetRotation != Vector3::zero && frames < 100) {
    Step(0.0f, 0.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 17) << "0.06 per frame";
  EXPECT_EQ(r.ship->m_impactStartRotation, Vector3(10.0f, 0.0f, -5.0f));
  EXPECT_FLOAT_EQ(r.ship->m_impactTime, 0.0f);
  frames = 0;
  while (r.ship->m_impactTime < 1.0f && frames < 100) {
    Step(0.0f, 0.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 17);
  EXPECT_NEAR(r.ship->m_state.rotation.x, 0.0f, 1e-5f);
  EXPECT_NEAR(r.ship->m_state.rotation.z, 0.0f, 1e-5f);
  Step(0.0f, 0.0f);
  EXPECT_EQ(r.ship->m_impactStartRotation, Vector3::zero);
}

TEST_F(PhysicsStep, WithoutItsRacerPartsTheStepDoesNothing) {
  r.racer->ShipModelDetails.reset();
  r.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  r.ship->m_state.m_HitWallFlags = 2;
  Step(3.0f, 1.0f);
  EXPECT_EQ(r.state().vel, Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(r.ship->m_state.m_HitWallFlags, 2);
  EXPECT_FLOAT_EQ(r.ship->m_state.rotation.y, 0.0f);
}

// The player's model tilt is found again whenever the ship's components change: one added
// late is used from its first frame, one removed is never called again, a replacement is.
TEST_F(ShipPhysics, ThePlayersModelTiltFollowsTheComponentsOnTheShip) {
  RacerOptions options;
  options.player = true;
  Racer player = MakeRacer("Player", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  Racer other = MakeRacer("Other", Vector3(100.0f, 1.0f, 0.0f));
  auto& ignored = other.object->AddComponent<SKV::RecordingSlipstreamShipModelIncline>();
  Tick(3);

  auto* first = &player.object->AddComponent<SKV::RecordingSlipstreamShipModelIncline>();
  Tick(4);
  EXPECT_EQ(first->calls.Count("UpdateShipInclination"), 4u);
  const SKV::PresentationCall* last = first->calls.Last("UpdateShipInclination");
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->Number(1), player.ship->m_state.rotation.y) << "the ship's own rotation";

  Platform::Object::DestroyImmediate(first);
  Tick(2);  // a dangling tilt would be called here
  auto& second = player.object->AddComponent<SKV::RecordingSlipstreamShipModelIncline>();
  Tick(3);
  EXPECT_EQ(second.calls.Count("UpdateShipInclination"), 3u);
  EXPECT_EQ(ignored.calls.Count("UpdateShipInclination"), 0u) << "only the local player tilts";
}

TEST_F(ShipPhysics, TheBodyAndTheModelTurnByTheEulerOfTheirAnglesNowToTheBit) {
  // The turns keep the halves of angles that seldom change; every frame they must still be
  // the rotations Euler makes of the angles of that frame, however those came and went.
  Racer r = MakeRacer("Turning", Vector3(0.0f, 1.0f, 0.0f));
  Platform::GameObject& model = Platform::GameObject::Create("Model", r.object->transform());
  r.ship->shipModel = &model;
  Tick();
  std::mt19937 random(13);
  std::uniform_real_distribution<float> angle(-30.0f, 30.0f);
  auto same = [](Platform::Quaternion a, Platform::Quaternion b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
  };
  for (int frame = 0; frame < 300; ++frame) {
    // Now and then a new bank on the body or a new pitch and bank for the model, zeros too.
    if (frame % 7 == 0)
      r.object->transform().SetRotation(
          Platform::Quaternion::Euler(0.0f, r.ship->m_state.rotation.y, frame % 14 ? angle(random) : -0.0f));
    if (frame % 5 == 0) r.ship->m_state.rotation.x = frame % 10 ? angle(random) : 0.0f;
    if (frame % 11 == 0) r.ship->m_state.rotation.z = frame % 22 ? angle(random) : 0.0f;
    r.ship->m_state.rotAccel = angle(random) * 0.05f;
    const float bank = r.object->transform().rotation().z;
    r.ship->ApplyPhysics();
    ASSERT_GE(r.ship->m_impactTime, 1.0f) << "no wobble moves the angles after the turns";
    const Vector3 angles = r.ship->m_state.rotation;
    ASSERT_TRUE(same(r.object->transform().rotation(), Platform::Quaternion::Euler(0.0f, angles.y, bank)))
        << "frame " << frame;
    ASSERT_TRUE(same(model.transform().localRotation(), Platform::Quaternion::Euler(angles.x, 0.0f, -angles.z)))
        << "frame " << frame;
  }
}

}  // namespace
}  // namespace RaceTests
