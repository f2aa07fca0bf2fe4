// The look-ahead's step functions: the same rules as the live frame at a fixed 1/60 s, on
// the cached state they are handed.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RaceTestSupport.hpp"
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"
#include "game/race/assists/BufferForce_PlayerAssist.hpp"
#include "game/race/steps/Buffer_ShipLogic.hpp"
#include "game/race/steps/CachedVars.hpp"
#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/Rotate_ShipLogic.hpp"
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"
#include "game/race/steps/ShipCollide_ShipLogic.hpp"

namespace RaceTests {
namespace {

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

class StepFunctions : public RaceFixture {
 protected:
  StepFunctions() {
    r = MakeRacer("Ahead", Vector3(0.0f, 1.0f, 0.0f));
    Tick();
  }

  // The look-ahead's level collision on `cv` (the fields a run passes).
  bool LevelCollide(SKV::CachedVars& cv) {
    return SKV::LevelCollide_ShipLogic::LevelCollide(
        r.racer, cv.vel, cv.m_HitWallFlags, cv.thrustDisableTime, cv.m_disableThrusters, cv.m_hitForce,
        cv.shakeTimer, cv.m_boostValues, cv.m_pushCount, cv.m_pushForce, cv.thrustersDisabledWallsOnly,
        cv.m_wallDelay, cv.collisionDelay, cv.rotVelicity, cv.oldPos, cv.initEngine, cv.thrustPower,
        cv.bufferForceMinSpeed, cv.bufferForceMaxSpeed, cv.bufferForce, cv.bufferBoxScale);
  }
  SKV::CachedVars Cached() {
    SKV::CachedVars cv;
    cv.m_boostValues = r.thrusters->m_boostValues;
    cv.bufferForce = r.data().bufferForce;
    cv.bufferForceMinSpeed = r.data().bufferForceMinSpeed;
    cv.bufferForceMaxSpeed = r.data().bufferForceMaxSpeed;
    cv.bufferBoxScale = r.ship->bufferScale;
    cv.m_backwardsBufferAmount = r.ship->m_backwardsBufferAmount;
    cv.initEngine = true;
    cv.m_disableThrusters = true;
    cv.collisionDelay = 1.0f;  // the wall response stays out unless a test wants it
    return cv;
  }

  Racer r;
};

TEST_F(StepFunctions, RotateTurnsTheShipExactlyAsTheLiveStepDoesAtASixtiethOfASecond) {
  auto set = [&] {
    r.data().rotVelicity = 1.0f;
    r.ship->m_rotationModifier = 0.3f;
    r.ship->m_rotation = Vector3(0.0f, 10.0f, 0.0f);
  };
  set();
  r.ship->RotAccel = 2.0f;
  r.ship->RotAccel2 = 2.5f;
  r.ship->ApplyPhysics();
  const float liveVelocity = r.data().rotVelicity;
  const float liveYaw = r.ship->m_rotation.y;

  set();
  float velocity = 1.0f, accel = 2.0f, accel2 = 2.5f, modifier = 0.3f, dt = kStep;
  SKV::Ship::ShipData& d = r.data();
  SKV::Rotate_ShipLogic::Rotate(*r.ship, velocity, accel2, d.maxRotAccel, d.rotAccScale, d.maxRotSpeed, accel,
                                d.rotDampening, dt, d.rotScale, modifier, 1.0f);
  EXPECT_NEAR(velocity, liveVelocity, 1e-6f);
  EXPECT_NEAR(r.ship->m_rotation.y, liveYaw, 1e-5f);
  EXPECT_FLOAT_EQ(accel2, 2.5f) << "within +-3 x maxRotAccel";
  EXPECT_NEAR(modifier, 0.3f - kStep, 1e-7f);
}

TEST_F(StepFunctions, SetupThrustingLinesReshapesOnlyEachBoostersFirstLine) {
  auto left = std::make_shared<SKV::FlameDataSO>(*Booster(false, true));
  left->boostLines.push_back({-30.0f, 2.0f, 1.0f});
  Racer two = MakeRacer("Two lines", Vector3(50.0f, 1.0f, 0.0f));
  two.thrusters->m_flameData1 = left;
  two.thrusters->m_boostValues.assign(2, {});
  two.thrusters->ParseFlameData(0);
  two.thrusters->ParseFlameData(1);
  Tick();
  SKV::CachedVars cv;
  cv.m_boostValues = two.thrusters->m_boostValues;
  auto& lines = cv.m_boostValues[0].boostLines;
  ASSERT_EQ(lines.size(), 2u);
  const Vector3 second = lines[1]->Direction;
  const Vector3 first = lines[0]->Direction;
  two.ship->m_rotation.y = 90.0f;
  cv.initEngine = true;
  const float power = cv.m_boostValues[0].current;
  SKV::SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(*two.ship, cv.inBoost, cv.initEngine,
                                                                  cv.resetEngineTime, cv.m_boostValues, false,
                                                                  0.0f, cv.lastWallThrustPower);
  EXPECT_NE(lines[0]->Direction, first);
  EXPECT_EQ(lines[1]->Direction, second) << "the other lines keep the live frame's shape";
  EXPECT_FLOAT_EQ(cv.m_boostValues[0].current, power) << "held at its maximum";
  EXPECT_FLOAT_EQ(two.thrusters->ThrustersOn[0], 1.0f) << "set without visuals";
  // The first line now points back and outward from a yaw of 90: centre (0, 0, 16) turned.
  ExpectVector(lines[0]->center, Vector3(0.0f, 0.0f, 16.0f), 1e-4f);
  EXPECT_LT(lines[0]->Direction.x, -4.0f);

  // Cut, it loses decrease / 60 per step; a full disable drains by the time x the scale.
  two.input->SetLeft(true);
  SKV::SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(*two.ship, cv.inBoost, cv.initEngine,
                                                                  cv.resetEngineTime, cv.m_boostValues, false,
                                                                  0.0f, cv.lastWallThrustPower);
  EXPECT_NEAR(cv.m_boostValues[0].current, power - 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(two.thrusters->ThrustersOn[0], 0.0f);
  two.input->SetLeft(false);
  SKV::SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(*two.ship, cv.inBoost, cv.initEngine,
                                                                  cv.resetEngineTime, cv.m_boostValues, false,
                                                                  0.4f, cv.lastWallThrustPower);
  EXPECT_NEAR(cv.m_boostValues[0].current, 1.1f - 0.75f * 0.4f, 1e-6f);
}

TEST_F(StepFunctions, SetupThrustingLinesWithTheInputReadOnceStepsAsReadingItAtEveryStep) {
  // A run reads the input once: whatever is held, flagged or pushed on the stick, every
  // step must match reading it afresh, to the bit.
  RacerOptions options;
  options.thrustingLines = true;
  Racer lined = MakeRacer("Lined", Vector3(50.0f, 1.0f, 0.0f), 0.0f, options);
  Tick();
  using Logic = SKV::SetupThrustingLines_ShipLogic;
  struct Case {
    bool left, right;
    std::uint8_t flags;
    float stick;
  };
  const Case cases[] = {{false, false, 0, 1.0f},       {true, false, 0, 1.0f},        {false, true, 0, 1.0f},
                        {true, true, 0, 1.0f},         {false, false, 32 | 1, 0.6f},  {false, false, 32 | 2, -0.8f},
                        {true, false, 32 | 4, 0.3f},   {false, true, 4, 1.0f},        {false, false, 32 | 3, -0.1f}};
  std::vector<float> firstPowers;
  for (const Case& c : cases) {
    lined.input->SetLeft(c.left);
    lined.input->SetRight(c.right);
    lined.input->m_boostFlags = c.flags;
    lined.ship->SetAnalogueValue(c.stick);
    auto run = [&](bool once) {
      SKV::CachedVars cv;
      cv.m_boostValues = lined.thrusters->m_boostValues;
      cv.resetEngineTime = 0.05f;
      lined.ship->m_rotation.y = 10.0f;
      const Logic::RunInput input = Logic::RunInput::Read(*lined.ship);
      std::vector<float> steps;
      for (int step = 0; step < 40; ++step) {
        lined.ship->m_rotation.y += 7.3f;
        if (once)
          Logic::Network_SetupThrustingLines(*lined.ship, cv.inBoost, cv.initEngine, cv.resetEngineTime,
                                             cv.m_boostValues, false, 0.0f, cv.lastWallThrustPower, input);
        else
          Logic::Network_SetupThrustingLines(*lined.ship, cv.inBoost, cv.initEngine, cv.resetEngineTime,
                                             cv.m_boostValues, false, 0.0f, cv.lastWallThrustPower);
        for (const auto& d : cv.m_boostValues) {
          steps.insert(steps.end(), {d.current, d.engineModifier});
          if (const SKV::ColLine* line = d.boostLines.empty() ? nullptr : d.boostLines[0].Get())
            steps.insert(steps.end(), {line->center.x, line->center.z, line->Direction.x, line->Direction.z});
        }
        steps.insert(steps.end(), {cv.inBoost ? 1.0f : 0.0f, cv.initEngine ? 1.0f : 0.0f, cv.resetEngineTime,
                                   cv.lastWallThrustPower});
        steps.insert(steps.end(), lined.thrusters->ThrustersOn.begin(), lined.thrusters->ThrustersOn.end());
      }
      return steps;
    };
    const std::vector<float> everyStep = run(false), once = run(true);
    ASSERT_EQ(once.size(), everyStep.size());
    for (std::size_t k = 0; k < once.size(); ++k)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(once[k]), std::bit_cast<std::uint32_t>(everyStep[k]))
          << "left " << c.left << ", right " << c.right << ", flags " << int{c.flags} << ", value " << k;
    firstPowers.push_back(once.front());
  }
  std::sort(firstPowers.begin(), firstPowers.end());
  EXPECT_GE(std::unique(firstPowers.begin(), firstPowers.end()) - firstPowers.begin(), 3)
      << "the cases must drive the boosters differently";
}

TEST_F(StepFunctions, AHardHitAheadNeedsASquaredSpeedAboveOne) {
  MakeWall({{-5.0f, 0.25f}, {5.0f, 0.25f}});
  struct Case {
    float speed;
    bool penalty;
  };
  for (const Case c : {Case{0.5f, false}, Case{1.2f, true}}) {
    SCOPED_TRACE(c.speed);
    SKV::CachedVars cv = Cached();
    cv.vel = Vector3(0.0f, 0.0f, c.speed);
    EXPECT_TRUE(LevelCollide(cv));
    EXPECT_TRUE(cv.m_HitWallFlags & macros->HIT_WALL_MASK);
    EXPECT_EQ((cv.m_HitWallFlags & macros->HIT_WALL_PENALTY_MASK) != 0, c.penalty);
    EXPECT_FLOAT_EQ(cv.shakeTimer, c.penalty ? 0.5f : 0.0f);
    EXPECT_EQ(cv.m_hitForce, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(cv.thrustDisableTime, c.speed * c.speed / 90.0f, 1e-6f);
    EXPECT_NEAR(cv.collisionDelay, 1.0f - kStep, 1e-6f);
    EXPECT_EQ(cv.vel, Vector3(0.0f, 0.0f, c.speed)) << "within the collision delay: no response";
  }
  EXPECT_EQ(r.ship->m_HitWallFlags, 0) << "the live ship's bits are not touched";
}

TEST_F(StepFunctions, TheWallResponseAheadRunsWithoutPresentation) {
  MakeWall({{-5.0f, 0.25f}, {5.0f, 0.25f}});
  SKV::CachedVars cv = Cached();
  cv.collisionDelay = 0.0f;
  cv.vel = Vector3(0.0f, 0.0f, 0.5f);
  EXPECT_TRUE(LevelCollide(cv));
  // Head on: the into-wall part goes, friction and knockback need v . n >= 0.02 (0.5 here).
  ExpectVector(cv.vel, Vector3(0.0f, 0.0f, -0.15f));
  EXPECT_TRUE(cv.thrustersDisabledWallsOnly);
  EXPECT_FALSE(cv.m_disableThrusters);
  EXPECT_FLOAT_EQ(cv.m_wallDelay, 0.3f);
  EXPECT_FALSE(r.ship->hasRunCollision);
  EXPECT_EQ(r.audio->calls.Count("WallCollisionSounds"), 0u);
}

TEST_F(StepFunctions, ASpongeAheadBouncesAFastShipBackAtTheMaximum) {
  MakeWall({{-5.0f, 0.25f}, {5.0f, 0.25f}}, Tags::MATERIAL_TYPE_SPONGE, "Sponge");
  SKV::CachedVars cv = Cached();
  cv.vel = Vector3(0.0f, 0.0f, 0.3f);
  cv.thrustPower = 0.1f;
  EXPECT_FALSE(LevelCollide(cv));
  ExpectVector(cv.vel, Vector3(0.0f, 0.0f, -6.0f));
  cv.vel = Vector3(0.0f, 0.0f, 0.3f);
  cv.thrustPower = 1.0f;
  LevelCollide(cv);
  // Slower than the step's thrust after the damping: only damped.
  ExpectVector(cv.vel, Vector3(0.0f, 0.0f, -0.2f));
}

TEST_F(StepFunctions, TheSideBufferLinesPushOnlyWhileTheFirstBoostersEngineRuns) {
  MakeWall({{-0.34f, -100.0f}, {-0.34f, 100.0f}});
  SKV::CachedVars cv = Cached();
  cv.vel = Vector3(0.0f, 0.0f, 10.0f);
  cv.m_boostValues[0].engineModifier = 0.0f;
  LevelCollide(cv);
  EXPECT_EQ(cv.m_pushForce, Vector3::zero);

  cv.m_boostValues[0].engineModifier = 1.0f;
  LevelCollide(cv);
  // Only the left line reaches the wall: along its offset (0.887, 0, 0.462), x 7.942 x the
  // buffer force as the catch-up adjusts it.
  float force = 0.2f;
  force = SKV::BufferForce_PlayerAssist::BufferForce(force, r.racer);
  const Vector3 d =
      Vector3(std::cos(27.5f * Platform::Mathf::Deg2Rad), 0.0f, std::sin(27.5f * Platform::Mathf::Deg2Rad));
  const float s = (1.0f / 0.55f + 1.0f) * (1.0f / 0.55f + 1.0f);
  ExpectVector(cv.m_pushForce, d * s * force, 1e-3f);
  EXPECT_FLOAT_EQ(cv.m_pushCount, 2.0f);
}

TEST_F(StepFunctions, BufferPushesEvenDuringADisableTimeAndShapesTheLinesAsTheLiveShipWould) {
  SKV::CachedVars cv = Cached();
  cv.vel = Vector3(0.0f, 0.0f, 1.0f);
  cv.m_pushForce = Vector3(0.5f, 0.0f, 0.0f);
  cv.thrustDisableTime = 1.0f;
  cv.thrustPower = 2.2f;
  cv.bufferBoxCenter = SKV::Ship::bufferBoxCenter;
  r.ship->m_rotation = Vector3(0.0f, 90.0f, 0.0f);
  SKV::Buffer_ShipLogic::Buffer(*r.ship, cv);
  EXPECT_NEAR(cv.vel.magnitude(), 1.0f, 1e-6f);
  EXPECT_GT(cv.vel.x, 0.4f);
  EXPECT_FLOAT_EQ(cv.thrustData[0], 20.0f);
  EXPECT_FLOAT_EQ(cv.m_thrustPower.x, 4.0f);
  EXPECT_FLOAT_EQ(cv.m_currentThrustPower, 2.2f);
  const Vector3 aheadLeft = r.ship->m_bufferLineLeft->Direction;
  const Vector3 aheadRearRight = r.ship->m_bufferLineRearRight->Direction;

  r.object->transform().SetRotation(Platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  r.ship->UpdateBufferLines();
  ExpectVector(aheadLeft, r.ship->m_bufferLineLeft->Direction);
  ExpectVector(aheadRearRight, r.ship->m_bufferLineRearRight->Direction);
}

TEST_F(StepFunctions, TheLookAheadsSideLinesOnlyStepShapesThemAsTheFullStepToTheBit) {
  // A run casts only the side lines: its step may leave the rear ones alone, but everything
  // else it writes must match the full step exactly, at any pose and blend.
  std::mt19937 random(9);
  std::uniform_real_distribution<float> angle(-400.0f, 400.0f), tilt(-60.0f, 60.0f), speed(-1.5f, 1.5f),
      blend(-0.5f, 1.5f);
  std::vector<Vector3> poses = {Vector3(0.0f, 0.0f, 0.0f),  Vector3(-0.0f, -0.0f, -0.0f),
                                Vector3(0.0f, 90.0f, 0.0f), Vector3(0.0f, 359.0f, 0.0f),
                                Vector3(0.0f, 180.0f, 0.0f), Vector3(90.0f, 45.0f, -90.0f)};
  for (int k = 0; k < 200; ++k) poses.push_back(Vector3(tilt(random), angle(random), tilt(random)));
  const Vector3 kept(123.0f, -4.0f, 5.0f);
  for (std::size_t k = 0; k < poses.size(); ++k) {
    SKV::CachedVars cv = Cached();
    cv.vel = Vector3(speed(random), speed(random), speed(random));
    cv.m_pushForce = Vector3(speed(random), 0.0f, speed(random));
    cv.thrustPower = 2.2f;
    cv.bufferBoxCenter = SKV::Ship::bufferBoxCenter;
    cv.m_backwardsBufferAmount = k < 3 ? static_cast<float>(k) * 0.5f : blend(random);
    SKV::CachedVars full = cv, sides = cv;
    r.ship->m_rotation = poses[k];
    SKV::Buffer_ShipLogic::Buffer(*r.ship, full);
    const Vector3 leftCentre = r.ship->m_bufferLineLeft->center, leftDirection = r.ship->m_bufferLineLeft->Direction;
    const Vector3 rightCentre = r.ship->m_bufferLineRight->center,
                  rightDirection = r.ship->m_bufferLineRight->Direction;
    for (auto* rear : {&r.ship->m_bufferLineRearLeft, &r.ship->m_bufferLineRearRight})
      (*rear)->center = (*rear)->Direction = kept;
    r.ship->m_bufferLineLeft->center = r.ship->m_bufferLineRight->Direction = kept;
    SKV::Buffer_ShipLogic::Buffer(*r.ship, sides, SKV::Buffer_ShipLogic::Lines::Sides);
    ASSERT_TRUE(SameBits(r.ship->m_bufferLineLeft->center, leftCentre)) << "pose " << k;
    ASSERT_TRUE(SameBits(r.ship->m_bufferLineLeft->Direction, leftDirection)) << "pose " << k;
    ASSERT_TRUE(SameBits(r.ship->m_bufferLineRight->center, rightCentre)) << "pose " << k;
    ASSERT_TRUE(SameBits(r.ship->m_bufferLineRight->Direction, rightDirection)) << "pose " << k;
    ASSERT_TRUE(SameBits(sides.vel, full.vel)) << "pose " << k;
    ASSERT_TRUE(SameBits(sides.m_thrustPower, full.m_thrustPower)) << "pose " << k;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(sides.m_maxSpeed), std::bit_cast<std::uint32_t>(full.m_maxSpeed))
        << "pose " << k;
    for (auto* rear : {&r.ship->m_bufferLineRearLeft, &r.ship->m_bufferLineRearRight}) {
      EXPECT_EQ((*rear)->center, kept);
      EXPECT_EQ((*rear)->Direction, kept);
    }
  }
}

TEST_F(StepFunctions, ThrustAgainstDragWithTheCatchUpAskedOnceMatchesAskingAtEveryStep) {
  // The run asks the catch-up once; every acceleration must match asking it again, moving or
  // not, and a memo must not answer for another racer (none here: a multiplier of 1).
  std::mt19937 random(5);
  std::uniform_real_distribution<float> speed(-12.0f, 12.0f), power(0.0f, 2.5f), yaw(-720.0f, 720.0f);
  const SKV::Ship::ShipData& d = r.data();
  SKV::Generic_ShipLogic::DragMultiplier drag;
  std::vector<float> multipliers;
  for (float average : {0.0f, 30.0f, -30.0f, 7.5f}) {
    races->AvgPlaceDistance = average;
    drag.Forget();
    for (int k = 0; k < 300; ++k) {
      Vector3 vel(speed(random), speed(random) * 0.1f, speed(random));
      if (k == 0) vel = Vector3::zero;
      if (k == 1) vel = Vector3(0.0f, -0.0f, 1e-7f);
      if (k == 2) vel = Vector3(0.0f, 0.0f, 1e-3f);
      SKV::NetworkedShip* racer = k % 7 == 3 ? nullptr : r.racer;
      const float p = power(random), y = yaw(random);
      float multiplier = 1.0f;
      const Vector3 every =
          SKV::Generic_ShipLogic::Acceleration(vel, p, d.thrustScale, d.linearDrag, y, racer, multiplier);
      const Vector3 once = SKV::Generic_ShipLogic::Acceleration(vel, p, d.thrustScale, d.linearDrag, y, racer, drag);
      ASSERT_TRUE(SameBits(once, every)) << "average " << average << ", case " << k;
      Vector3 stepped = vel, steppedOnce = vel;
      SKV::Generic_ShipLogic::ShipAcceleration(stepped, p, d.thrustScale, d.linearDrag, Vector3(0.0f, y, 0.0f),
                                               racer, d.gravity);
      SKV::Generic_ShipLogic::ShipAcceleration(steppedOnce, p, d.thrustScale, d.linearDrag,
                                               Vector3(0.0f, y, 0.0f), racer, d.gravity, drag);
      ASSERT_TRUE(SameBits(steppedOnce, stepped)) << "average " << average << ", case " << k;
      if (racer && k > 2) multipliers.push_back(multiplier);
    }
  }
  std::sort(multipliers.begin(), multipliers.end());
  multipliers.erase(std::unique(multipliers.begin(), multipliers.end()), multipliers.end());
  EXPECT_GE(multipliers.size(), 3u) << "the race's distances must move the catch-up";
}

TEST_F(StepFunctions, MoveShipStepsTheWholeVelocityAndClearsTheContactBits) {
  Vector3 pos(1.0f, 1.0f, 1.0f), old;
  std::uint8_t flags = 6;
  SKV::Generic_ShipLogic::MoveShip(pos, old, flags, Vector3(0.5f, 0.25f, -1.0f));
  EXPECT_EQ(old, Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(pos, Vector3(1.5f, 1.25f, 0.0f));
  EXPECT_EQ(flags, 0);
}

TEST_F(StepFunctions, ShipCollisionSeedsTheOthersEstimateAtStepZeroAndPlacesItAhead) {
  RacerOptions options;
  options.start = false;
  Racer b = MakeRacer("B", Vector3(0.0f, 1.0f, 3.0f), 0.0f, options);
  b.racer->movementVelocity = Vector3(0.0f, 0.0f, 0.1f);
  Vector3 vel(0.0f, 0.0f, 0.3f);
  int hit = -1;
  SKV::ShipCollide_ShipLogic::ShipCollision(true, vel, hit, r.racer, 0);
  EXPECT_EQ(b.racer->VelocityForPrediction, Vector3(0.0f, 0.0f, 0.1f));
  EXPECT_EQ(vel, Vector3(0.0f, 0.0f, 0.3f)) << "3 units away: no contact";

  // Ahead and moving the same way, its estimate takes it on by the step number: at step
  // 10 it is 1 unit further, so a ship simulated to 3.5 is 0.5 from it.
  r.ship->m_pos = Vector3(0.0f, 1.0f, 3.5f);
  b.racer->VelocityForPrediction = Vector3(0.0f, 0.0f, 0.05f);
  SKV::ShipCollide_ShipLogic::ShipCollision(true, vel, hit, r.racer, 10);
  EXPECT_NE(vel, Vector3(0.0f, 0.0f, 0.3f)) << "the shared response replaced the simulated velocity";
  EXPECT_EQ(hit, -1) << "the step does not report whom it hit";
  // Not started, or contact off: nothing.
  Vector3 untouched(0.0f, 0.0f, 0.3f);
  SKV::ShipCollide_ShipLogic::ShipCollision(false, untouched, hit, r.racer, 10);
  EXPECT_EQ(untouched, Vector3(0.0f, 0.0f, 0.3f));
}

TEST_F(StepFunctions, ShipCollisionAgainstRacersFoundOnceStepsAsTheSearchAtEveryStep) {
  // Random knots of racers around a ship driving through them: a run that finds the others
  // once must give every step's velocities to the bit, contacts included.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spread(-2.5f, 2.5f), speed(-0.2f, 0.2f);
  std::vector<Racer> others;
  for (int k = 0; k < 5; ++k)
    others.push_back(MakeRacer("Other" + std::to_string(k), Vector3(0.0f, 1.0f, 0.0f), 0.0f));
  struct Step {
    Vector3 vel;
    std::vector<Vector3> estimates;
  };
  auto same = [](Vector3 a, Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
  };
  int contacts = 0;
  std::vector<SKV::ShipCollide_ShipLogic::Other> found;
  for (int scene = 0; scene < 40; ++scene) {
    const Vector3 start(spread(random), 1.0f, spread(random) - 3.0f);
    const Vector3 startVel(speed(random), 0.0f, 0.1f + std::abs(speed(random)));
    std::vector<Vector3> moving;
    for (Racer& o : others) {
      o.object->transform().SetPosition(Vector3(spread(random), 1.0f, spread(random)));
      moving.push_back(Vector3(speed(random), 0.0f, speed(random)));
    }
    auto run = [&](bool findOnce) {
      r.ship->m_pos = start;
      Vector3 vel = startVel;
      for (std::size_t k = 0; k < others.size(); ++k) {
        others[k].racer->movementVelocity = moving[k];
        others[k].racer->VelocityForPrediction = Vector3::zero;
      }
      if (findOnce) SKV::ShipCollide_ShipLogic::FindOthers(r.racer, found);
      std::vector<Step> steps;
      for (int frame = 0; frame < 60; ++frame) {
        int hit = -1;
        if (findOnce)
          SKV::ShipCollide_ShipLogic::ShipCollision(true, vel, hit, r.racer, frame, found);
        else
          SKV::ShipCollide_ShipLogic::ShipCollision(true, vel, hit, r.racer, frame);
        r.ship->m_pos += vel;
        Step step{vel, {}};
        for (const Racer& o : others) step.estimates.push_back(o.racer->VelocityForPrediction);
        steps.push_back(step);
      }
      return steps;
    };
    const std::vector<Step> everyStep = run(false), once = run(true);
    ASSERT_EQ(found.size(), others.size()) << "every other loaded racer, the ship itself left out";
    for (std::size_t s = 0; s < everyStep.size(); ++s) {
      ASSERT_TRUE(same(once[s].vel, everyStep[s].vel)) << "scene " << scene << ", step " << s;
      for (std::size_t k = 0; k < others.size(); ++k)
        ASSERT_TRUE(same(once[s].estimates[k], everyStep[s].estimates[k])) << "scene " << scene << ", step " << s;
      if (s > 0 && !same(everyStep[s].vel, everyStep[s - 1].vel)) ++contacts;
    }
  }
  EXPECT_GT(contacts, 10) << "the scenes must bring the ships into contact";
}

TEST(BoosterThrust, AddsEachFiringBoostersShareAndNothingForACutEngine) {
  struct Case {
    const char* what;
    float modifier, power, wall, leftRight;
    float yaw, thrust, bestWall, bestEngine;
  };
  const Case cases[] = {
      {"plain", 1.0f, 1.1f, 0.0f, 1.0f, 5.5f, 1.1f, 0.0f, 1.1f},
      {"right booster", 1.0f, 1.1f, 0.0f, -1.0f, -5.5f, 1.1f, 0.0f, 1.1f},
      {"wall thrust", 1.0f, 1.0f, 0.8f, 1.0f, 5.2f, 1.8f, 0.8f, 1.1f},
      {"charge zone", 2.0f, 1.0f, 0.0f, 1.0f, 10.0f, 2.0f, 0.0f, 2.2f},
      {"no power: best engine untouched", 1.0f, 0.0f, 0.4f, 1.0f, 0.1f, 0.4f, 0.4f, 0.0f},
      {"engine cut", 0.0f, 1.1f, 0.8f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SKV::Thrusters::FlameData d;
    d.engineModifier = c.modifier;
    d.current = c.power;
    d.lastCheckBoost = c.wall;
    d.leftRightFactor = c.leftRight;
    d.influceFactor = 1.0f;
    d.absMax = 1.1f;
    float rotAccel = 0.0f, rotAccel2 = 0.0f, bestWall = 0.0f, bestEngine = 0.0f, thrust = 0.0f;
    SKV::BoostUpdates_ShipLogic::AddThrust(d, 4.0f, 1.0f, rotAccel, rotAccel2, bestWall, bestEngine, thrust);
    EXPECT_NEAR(rotAccel, c.yaw, 1e-5f);
    EXPECT_NEAR(rotAccel2, std::clamp(c.yaw, -3.0f, 3.0f), 1e-5f);
    EXPECT_NEAR(thrust, c.thrust, 1e-5f);
    EXPECT_NEAR(bestWall, c.bestWall, 1e-6f);
    EXPECT_NEAR(bestEngine, c.bestEngine, 1e-6f);
  }
}

TEST_F(StepFunctions, BoostUpdateAheadMarksCutoutsAndBoostsAndAddsTheThrust) {
  SKV::CachedVars cv = Cached();
  cv.m_boostValues[0].engineModifier = 0.0f;
  cv.m_boostValues[1].engineModifier = 2.0f;
  cv.m_boostValues[1].current = 1.0f;
  cv.thrustDisableTime = 0.5f;
  cv.thrustersDisabledWallsOnly = true;
  float maxRotAccel = 1.0f;
  SKV::BoostUpdates_ShipLogic::BoostUpdate(*r.ship, cv.thrustDisableTime, cv.thrustersDisabledWallsOnly,
                                           cv.wallBoostDisabled, cv.m_boostValues, cv.inBoost, cv.inCutout,
                                           cv.rotAccel, cv.rotAccel2, maxRotAccel, cv.bestThrustPower,
                                           cv.bestEnginePower, cv.thrustPower);
  EXPECT_TRUE(cv.inCutout);
  EXPECT_TRUE(cv.inBoost);
  EXPECT_TRUE(cv.wallBoostDisabled) << "no visuals needed ahead";
  EXPECT_FLOAT_EQ(r.thrusters->ThrustersOn[0], 0.0f);
  EXPECT_FLOAT_EQ(cv.thrustPower, 2.0f);
  EXPECT_FLOAT_EQ(cv.rotAccel, -10.0f);
  EXPECT_FLOAT_EQ(cv.bestEnginePower, 2.2f);
}

}  // namespace
}  // namespace RaceTests
