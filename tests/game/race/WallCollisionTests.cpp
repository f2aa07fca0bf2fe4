// Wall contacts: what a contact records during the move, and the response that turns the
// frame's contacts into the new velocity.

#include <cmath>

#include "RaceTestSupport.hpp"
#include "game/race/steps/ShipWallCollision.hpp"

namespace RaceTests {
namespace {

using WallCollision = RaceFixture;

// The response on hand-set state: a wall whose normal (towards the ship) is -z, so the
// frame's contact direction is +z.
class WallResponse : public RaceFixture {
 protected:
  // The frame runs here, before a test sets any state, so nothing moves the ship between the
  // hand-set values and the response.
  WallResponse() {
    r = MakeRacer("Wall", Vector3(0.0f, 1.0f, 0.0f));
    Tick();
  }
  // Sets heading, velocity and contact direction, then calls the response directly. The wall delay
  // is left as it is, so a test that wants a second full response must clear it first, because
  // each full response starts the delay again.
  Vector3 Run(Vector3 vel, float yaw = 0.0f) {
    r.object->transform().SetRotation(Platform::Quaternion::Euler(0.0f, yaw, 0.0f));
    r.state().vel = vel;
    r.ship->m_state.m_hitForce = Vector3(0.0f, 0.0f, 2.0f);  // two contacts' sum, normalised by the response
    return SKV::ShipWallCollision::RunCollision(r.racer, false);
  }
  Racer r;
};

// Compares with a small tolerance, since the expected values are products of rounded floats.
void ExpectVector(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(WallResponse, AHitAtAKnownAngleLosesItsIntoWallPartFrictionAndKnockback) {
  // v = (0.3, 0, 0.4): speed 0.5, h = 0.8 into the wall. Into-wall part removed: (0.3, 0, 0);
  // friction x 0.75: (0.225, 0, 0); knockback max(0.5 x 0.8 x 0.3, 0.03) = 0.12 off the wall.
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f)), Vector3(0.225f, 0.0f, -0.12f));
  // The response writes the normalised direction back to the state, where later steps can read it.
  EXPECT_EQ(r.ship->m_state.m_hitForce, Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(r.ship->m_state.m_wallDelay, 0.3f);
  EXPECT_FLOAT_EQ(r.state().thrustDisableTime, 0.3f) << "at the average race distance";
  EXPECT_TRUE(r.ship->hasRunCollision);
  // The general flag is cleared by the response, while the thrusters are marked as disabled for
  // walls only.
  EXPECT_FALSE(r.ship->m_state.m_disableThrusters);
  EXPECT_TRUE(r.thrusters->thrustersDisabledWallsOnly);
  EXPECT_FLOAT_EQ(r.state().rotVelicity, 0.0f) << "facing straight at the wall: no turn";
}

TEST_F(WallResponse, ASlowSlideOnlyLosesItsIntoWallPart) {
  // The direction is that of the test above at a speed of 0.04. Friction would have left x at
  // 0.018 and the smallest knockback would have made z -0.03, so neither is applied at this speed.
  ExpectVector(Run(Vector3(0.024f, 0.0f, 0.032f)), Vector3(0.024f, 0.0f, 0.0f));
}

TEST_F(WallResponse, ABoostingShipKeepsItsSpeedAlongTheWall) {
  r.boost->boostActive = true;
  // Boosting skips the friction, which would have left 0.225, but not the knockback.
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f)), Vector3(0.3f, 0.0f, -0.12f));
}

TEST_F(WallResponse, WithinTheWallDelayOnlyTheIntoWallPartGoes) {
  // Some of the delay from an earlier hit is still left. Friction, knockback and the thrust
  // disable time are all skipped, and the delay is neither restarted nor counted down by the
  // response.
  r.ship->m_state.m_wallDelay = 0.1f;
  r.state().thrustDisableTime = 0.0f;
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f)), Vector3(0.3f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(r.state().thrustDisableTime, 0.0f);
  EXPECT_FLOAT_EQ(r.ship->m_state.m_wallDelay, 0.1f);
}

TEST_F(WallResponse, TheThrustDisableTimeFavoursShipsBehindAndSparesTheImmune) {
  struct Case {
    float average;
    float raceDistance;
    float expected;
  };
  // The expected times follow 0.3 + (race distance - average) / 15000: being 750 ahead adds 0.05,
  // being 1500 behind takes off 0.1. At 3000 behind the time reaches 0.1, and the last case shows
  // it goes no lower.
  const Case cases[] = {{0.0f, 0.0f, 0.3f},    {0.0f, 1500.0f, 0.4f}, {0.0f, 750.0f, 0.35f},
                        {1500.0f, 0.0f, 0.2f}, {3000.0f, 0.0f, 0.1f}, {9000.0f, 0.0f, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raceDistance - c.average);
    races->AvgPlaceDistance = c.average;
    PathTests::SetRaceDistance(r.racer->placement, c.raceDistance);
    r.state().thrustDisableTime = 0.0f;
    // The previous case left a delay of 0.3, which would otherwise suppress this one's disable
    // time.
    r.ship->m_state.m_wallDelay = 0.0f;
    Run(Vector3(0.3f, 0.0f, 0.4f));
    EXPECT_NEAR(r.state().thrustDisableTime, c.expected, 1e-5f);
  }
  r.boost->BoostImmunity = true;
  // Both values are cleared, so the zero below comes from the immunity and not from a delay still
  // running.
  r.state().thrustDisableTime = 0.0f;
  r.ship->m_state.m_wallDelay = 0.0f;
  Run(Vector3(0.3f, 0.0f, 0.4f));
  EXPECT_FLOAT_EQ(r.state().thrustDisableTime, 0.0f);
}

TEST_F(WallResponse, AShipPointingAlongAndIntoTheWallTurnsAwayAndIsNudgedWhenFarBehind) {
  // Heading (0.6, 0, 0.8): along the wall's tangent on its side (+x) by 0.6 > 40/90, and
  // into it by 0.8.
  const float yaw = std::atan2(0.6f, 0.8f) * Platform::Mathf::Rad2Deg;
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f), yaw), Vector3(0.225f, 0.0f, -0.12f));
  EXPECT_FLOAT_EQ(r.state().rotVelicity, 2.0f) << "side -1: yaw velocity - (-1 x 2)";

  // More than a distance scalar behind the leader: + blend((1, 0, 0), (0, 0, -1), 0.2) x 0.07.
  races->FirstPlaceDistance = 100.0f;
  r.ship->m_state.m_wallDelay = 0.0f;
  r.state().rotVelicity = 0.0f;
  // The blend is (0.8, 0, -0.2), and times 0.07 it gives (0.056, 0, -0.014). At 100 behind the
  // nudge is at its full size.
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f), yaw), Vector3(0.225f + 0.056f, 0.0f, -0.12f - 0.014f));
  // Half as far behind as 2.5 scalars: half the nudge.
  races->FirstPlaceDistance = 31.25f;
  r.ship->m_state.m_wallDelay = 0.0f;
  // One scalar is 25, so the full nudge is reached at 62.5, and 31.25 / 62.5 gives half of it.
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f), yaw), Vector3(0.225f + 0.056f * 0.5f, 0.0f, -0.12f - 0.007f));
  // Within one scalar: none.
  races->FirstPlaceDistance = 25.0f;
  r.ship->m_state.m_wallDelay = 0.0f;
  // The cut-off is separate from the scaling: 25 / 62.5 would still have given 0.4 of the nudge. A
  // distance of exactly one scalar counts as within it.
  ExpectVector(Run(Vector3(0.3f, 0.0f, 0.4f), yaw), Vector3(0.225f, 0.0f, -0.12f));
}

TEST_F(WallResponse, GrindingBanksTheShipIntoTheWall) {
  // Wall on the ship's left (normal towards the ship +x): the bank target is
  // 30 x (1 - (cos 0 x 0 - sin 0 x -1)) = 30 degrees.
  r.ship->m_state.rotation.y = 0.0f;
  // Grinding is called without the response, so the direction is given at unit length here.
  r.ship->m_state.m_hitForce = Vector3(-1.0f, 0.0f, 0.0f);
  SKV::ShipWallCollision::Grinding(r.racer);
  EXPECT_NEAR(r.ship->m_impactTargetRotation.z, 30.0f, 1e-3f);
  r.ship->m_state.m_hitForce = Vector3(0.0f, 0.0f, 1.0f);
  SKV::ShipWallCollision::Grinding(r.racer);
  // With the contact along +z the target is 30 x (1 - 1) = 0. It replaces the 30 degrees of the
  // call before instead of keeping the larger bank.
  EXPECT_NEAR(r.ship->m_impactTargetRotation.z, 0.0f, 1e-3f) << "head on: no bank";
}

TEST_F(WallResponse, AWobbleStartsOnlyOnAHardHitAndKeepsALargerPitch) {
  r.state().vel = Vector3(0.0f, 0.0f, 0.1f);
  r.ship->m_state.m_hitForce = Vector3(0.0f, 0.0f, 1.0f);
  // A wobble that starts sets the impact time to 0, so a value of 1 that survives shows none
  // started.
  r.ship->m_impactTime = 1.0f;
  SKV::ShipWallCollision::Wobble(r.racer);
  EXPECT_FLOAT_EQ(r.ship->m_impactTime, 1.0f) << "no penalty bit: no wobble";

  r.ship->m_state.m_HitWallFlags = macros->HIT_WALL_PENALTY_MASK;
  SKV::ShipWallCollision::Wobble(r.racer);
  // k = clamp(0.01 x 50, 0.5, 1) = 0.5; head on (p = 1): start pitch 0.5 x 60 x -1, target
  // 0.5 x 0.5 x 60.
  EXPECT_FLOAT_EQ(r.ship->m_impactTime, 0.0f);
  EXPECT_NEAR(r.ship->m_impactStartRotation.x, -30.0f, 1e-4f);
  EXPECT_NEAR(r.ship->m_impactTargetRotation.x, 15.0f, 1e-4f);
  EXPECT_NEAR(r.ship->m_impactStartRotation.z, 0.0f, 1e-4f);

  // The wobble's pitch of 30 is smaller than the 40 the ship already has, so both its start and
  // its target pitch are dropped.
  r.ship->m_state.rotation.x = 40.0f;
  SKV::ShipWallCollision::Wobble(r.racer);
  EXPECT_FLOAT_EQ(r.ship->m_impactStartRotation.x, 0.0f) << "a pitch of 40 is not lowered to 30";
  EXPECT_FLOAT_EQ(r.ship->m_impactTargetRotation.x, 0.0f);
}

// --- through the ship's move ----------------------------------------------------------------------

TEST_F(WallCollision, FlyingIntoAWallRecordsTheContactAndTheResponseStopsTheShip) {
  MakeWall({{-50.0f, 20.0f}, {50.0f, 20.0f}});
  auto& addons = Platform::GameObject::Create("Camera addons").AddComponent<SKV::RecordingCameraAddons>();
  RacerOptions options;
  options.player = true;
  Racer r = MakeRacer("Into", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  auto& camera = Platform::GameObject::Create("Camera").AddComponent<SKV::RecordingThrustsCamera>();
  r.ship->m_camera = &camera;
  auto& sparks = Platform::GameObject::Create("Sparks").AddComponent<SKV::RecordingParticleSystem>();
  r.ship->collisionParticles = &sparks;
  int wallEvents = 0, racerWallEvents = 0;
  bool disabledAtContact = false;
  // The flag is copied inside the handler because the response clears it later in the same frame,
  // before the test can look.
  r.ship->OnWallCollided.Add([&] {
    ++wallEvents;
    disabledAtContact = r.ship->m_state.m_disableThrusters;
  });
  r.racer->OnWallCollided.Add([&] { ++racerWallEvents; });
  Tick(7);  // past the initial collision delay
  ASSERT_EQ(wallEvents, 0);
  int frames = 0;
  // Stops at the frame of the first contact, so the checks below see the state that frame left.
  // The cap ends the loop if the ship never reaches the wall.
  while (wallEvents == 0 && frames < 60) {
    Tick();
    ++frames;
  }
  ASSERT_GT(wallEvents, 0);
  EXPECT_EQ(racerWallEvents, wallEvents) << "the racer re-raises the ship's wall event";
  EXPECT_TRUE(disabledAtContact) << "the contact comes before the frame's response";
  EXPECT_FALSE(r.ship->m_state.m_disableThrusters);
  EXPECT_TRUE(r.ship->hasRunCollision);
  EXPECT_EQ(r.ship->m_state.m_hitForce, Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_LT(r.state().vel.z, 0.0f) << "knocked back off the wall";
  EXPECT_GT(r.state().thrustDisableTime, 0.0f);
  // The ship is held at least 0.3 short of the wall line at z = 20, give or take the tolerance.
  EXPECT_LT(r.ship->m_state.pos.z, 20.0f - 0.3f + 1e-3f);
  EXPECT_EQ(r.ship->m_state.m_HitWallFlags, 0) << "contact bits live for one frame";
  EXPECT_EQ(r.audio->calls.Count("WallCollisionSounds"), static_cast<std::size_t>(wallEvents));
  EXPECT_FLOAT_EQ(r.audio->hitWallTimer, r.audio->hitWallMaxTime);
  ASSERT_NE(addons.calls.Last("DirectionShake"), nullptr);
  // The camera is cast to its interface before the comparison, because a base class's address can
  // differ from that of the whole object.
  EXPECT_EQ(addons.calls.Last("DirectionShake")->Object(0),
            static_cast<const void*>(static_cast<SKV::IThrustsCamera*>(&camera)));
  EXPECT_EQ(sparks.calls.Count("Play"), 1u) << "a hard hit plays the sparks once";
  EXPECT_FLOAT_EQ(r.state().shakeTimer, 0.5f);
}

TEST_F(WallCollision, WallsThatAreNotSolidRaiseTheWallEventOnly) {
  MakeWall({{-50.0f, 3.0f}, {50.0f, 3.0f}}, "Untagged");
  Racer r = MakeRacer("Soft", Vector3(0.0f, 1.0f, 0.0f));
  int wallEvents = 0;
  r.ship->OnWallCollided.Add([&] { ++wallEvents; });
  Tick(7);
  r.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  Tick(6);
  EXPECT_GT(wallEvents, 0);
  // A response would have cleared this flag, as it does after a hit on a solid wall.
  EXPECT_TRUE(r.ship->m_state.m_disableThrusters) << "no response ran";
  EXPECT_FLOAT_EQ(r.state().thrustDisableTime, 0.0f);
}

// The contacts are handed over directly with no frame between them, so both belong to the same
// frame and nothing clears the sum or the flags.
TEST_F(WallCollision, ContactsOfAFrameSumTheirNormalsAndOnlyTheFirstSetsTheDisableTime) {
  Racer r = MakeRacer("Sum", Vector3(0.0f, 1.0f, 0.0f));
  Platform::GameObject& wall = Platform::GameObject::Create("Solid");
  wall.SetTag(std::string(Tags::MATERIAL_TYPE_SOLID));
  r.state().vel = Vector3(0.0f, 0.0f, 0.6f);  // speed^2 / 90 = 0.004
  Vector3 proj(0.0f, 0.0f, 2.0f);
  r.ship->DoCollisionLogic(&wall, proj);
  EXPECT_EQ(proj, Vector3(0.0f, 0.0f, 1.0f)) << "normalised in place";
  EXPECT_NEAR(r.state().thrustDisableTime, 0.36f / 90.0f, 1e-7f);
  EXPECT_EQ(r.ship->m_state.m_HitWallFlags, macros->HIT_WALL_MASK | macros->HIT_WALL_PENALTY_MASK);
  // Zeroed so that a write by the second contact would show.
  r.state().thrustDisableTime = 0.0f;
  Vector3 second(2.0f, 0.0f, 0.0f);
  r.ship->DoCollisionLogic(&wall, second);
  // Each normal is brought to unit length before it is added, so (0, 0, 2) and (2, 0, 0) weigh the
  // same. The sum itself stays unnormalised until the response.
  EXPECT_EQ(r.ship->m_state.m_hitForce, Vector3(1.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(r.state().thrustDisableTime, 0.0f);
}

TEST_F(WallCollision, TheDisableTimeIsScaledByPlacementExceptForTheLeader) {
  // Five racers; this one in place `place`: x (0.8 / 4 x (5 - place) - 0.8 + 1) ^ frame time.
  std::vector<SKV::NetworkedShip::RacePlacement> placements(5);
  // The vector already has its full size, so the addresses stored here are not moved by later
  // growth.
  for (auto& p : placements) races->RacePlacements.push_back(&p);
  Racer r = MakeRacer("Placed", Vector3(0.0f, 1.0f, 0.0f));
  Tick();
  Platform::GameObject& wall = Platform::GameObject::Create("Solid");
  wall.SetTag(std::string(Tags::MATERIAL_TYPE_SOLID));
  for (int place = 1; place <= 5; ++place) {
    SCOPED_TRACE(place);
    r.racer->placement.m_place = place;
    r.state().thrustDisableTime = 0.0f;
    // With the flags cleared, each round counts as the first contact of a frame and sets the time
    // anew.
    r.ship->m_state.m_HitWallFlags = 0;
    r.state().vel = Vector3(0.0f, 0.0f, 3.0f);  // 9 / 90 = 0.1
    Vector3 proj(0.0f, 0.0f, 1.0f);
    r.ship->DoCollisionLogic(&wall, proj);
    // Second place gives 0.8 and last place 0.2. Raised to a 1/60 s frame, 0.2 becomes about
    // 0.9735, so the last ship's time drops only from 0.1 to about 0.0974.
    const float base = place == 1 ? 1.0f : 0.8f / 4.0f * static_cast<float>(5 - place) + 0.2f;
    EXPECT_NEAR(r.state().thrustDisableTime, 0.1f * std::pow(base, kStep), 1e-6f);
  }
}

TEST_F(WallCollision, AGhostShipHearsOnlyBoostAndCutoutContacts) {
  Racer r = MakeRacer("Ghost", Vector3(0.0f, 1.0f, 0.0f));
  r.ship->m_isGhost = true;
  int wallEvents = 0;
  r.ship->OnWallCollided.Add([&] { ++wallEvents; });
  Platform::GameObject& solid = Platform::GameObject::Create("Solid");
  solid.SetTag(std::string(Tags::MATERIAL_TYPE_SOLID));
  Platform::GameObject& boost = Platform::GameObject::Create("Boost");
  boost.SetTag(std::string(Tags::MATERIAL_TYPE_BOOST));
  Vector3 proj(0.0f, 0.0f, 1.0f);
  r.ship->DoCollisionLogic(&solid, proj);
  EXPECT_EQ(wallEvents, 0);
  r.ship->DoCollisionLogic(&boost, proj);
  EXPECT_EQ(wallEvents, 1);
  // The boost contact raised the event without leaving any wall bits on the ghost.
  EXPECT_EQ(r.ship->m_state.m_HitWallFlags, 0);
}

}  // namespace
}  // namespace RaceTests
