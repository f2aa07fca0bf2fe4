// The look-ahead's step functions: the same rules as the live frame at a fixed 1/60 s, on
// the cached state they are handed.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "RaceTestSupport.hpp"
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"
#include "game/race/assists/BufferForce_PlayerAssist.hpp"
#include "game/race/steps/Buffer_ShipLogic.hpp"
#include "game/race/steps/CachedVars.hpp"
#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/LookAheadWorld.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/steps/Rotate_ShipLogic.hpp"
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"
#include "game/race/steps/ShipCollide_ShipLogic.hpp"

namespace RaceTests {
namespace {

// Compares each axis on its own within an absolute tolerance, so a failure names the axis that is
// off. Callers widen the tolerance where sines and larger products add rounding.
void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares the stored bits instead of the values: 0.0 and -0.0 count as different here, though ==
// on floats calls them equal. The tests that claim a match to the bit rely on this.
bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

class StepFunctions : public RaceFixture {
 protected:
  // One frame runs before a test body starts, so what Cached() and Recorded() copy comes from a
  // ship that has already been through a live step.
  StepFunctions() {
    r = MakeRacer("Ahead", Vector3(0.0f, 1.0f, 0.0f));
    Tick();
  }

  // The look-ahead's level collision on `cv`, in the racer's world.
  bool LevelCollide(SKV::CachedVars& cv) {
    // The world is built anew on each call, so whatever it looks up or remembers belongs to that
    // one call. Tests may change the state or the walls between two calls.
    SKV::LookAheadWorld world(*r.ship, r.racer);
    return SKV::LevelCollide_ShipLogic::LevelCollide(cv.state, cv.tuning, world);
  }
  // A zeroed state where the ship stands, with the ship's own tuning.
  SKV::CachedVars Cached() {
    // Only the parts copied below come from the live ship. Everything else in the state keeps its
    // default, so speed, timers and flags left by the constructor's frame do not leak into the
    // expected numbers.
    const SKV::CachedVars recorded = Recorded(r);
    SKV::CachedVars cv;
    cv.tuning = recorded.tuning;
    cv.state.pos = recorded.state.pos;
    cv.state.rotation = recorded.state.rotation;
    cv.state.bufferLines = recorded.state.bufferLines;
    // The booster values come from the thrusters themselves, so the tests can index boosters 0 and
    // 1 and override single fields such as engineModifier.
    cv.state.m_boostValues = r.thrusters->m_boostValues;
    cv.tuning.bufferForce = r.data().bufferForce;
    cv.tuning.bufferForceMinSpeed = r.data().bufferForceMinSpeed;
    cv.tuning.bufferForceMaxSpeed = r.data().bufferForceMaxSpeed;
    cv.tuning.bufferBoxScale = r.ship->bufferScale;
    cv.tuning.m_backwardsBufferAmount = r.ship->m_backwardsBufferAmount;
    cv.state.initEngine = true;
    // Starts true so that the wall response test can see it being cleared; with a false start its
    // EXPECT_FALSE would hold without any response.
    cv.state.m_disableThrusters = true;
    cv.state.collisionDelay = 1.0f;  // the wall response stays out unless a test wants it
    return cv;
  }
  // The look-ahead's own record, filled from the racer's ship as a run starts.
  static SKV::CachedVars Recorded(Racer& racer) {
    // InitCachedVars overwrites the record kept by the racer's clientPrediction. The return is by
    // value, so a copy taken earlier is not changed by a later call.
    racer.racer->clientPrediction->InitCachedVars(*racer.ship);
    return racer.racer->clientPrediction->cv;
  }

  Racer r;
};

// Runs the live step first, puts the same start values back, then runs the look-ahead's step on a
// record of them and compares yaw and turning speed.
TEST_F(StepFunctions, RotateTurnsTheShipExactlyAsTheLiveStepDoesAtASixtiethOfASecond) {
  // The live step changes these values, so both runs call this first. Without the second call the
  // copy would start from a ship that has already turned.
  auto set = [&] {
    r.state().rotVelicity = 1.0f;
    r.ship->m_state.m_rotationModifier = 0.3f;
    r.ship->m_state.rotation = Vector3(0.0f, 10.0f, 0.0f);
  };
  set();
  r.ship->m_state.rotAccel = 2.0f;
  r.ship->m_state.rotAccel2 = 2.5f;
  r.ship->ApplyPhysics();
  const float liveVelocity = r.state().rotVelicity;
  const float liveYaw = r.ship->m_state.rotation.y;

  set();
  r.ship->m_state.rotAccel = 2.0f;
  r.ship->m_state.rotAccel2 = 2.5f;
  // The record has to be taken after the start values and both accelerations are set again,
  // because it is a snapshot and does not follow later changes to the ship.
  SKV::CachedVars cv = Recorded(r);
  cv.tuning.rotAccelMultiply = 1.0f;
  SKV::Rotate_ShipLogic::Rotate(cv.state, cv.tuning, kStep);
  EXPECT_NEAR(cv.state.rotVelicity, liveVelocity, 1e-6f);
  EXPECT_NEAR(cv.state.rotation.y, liveYaw, 1e-5f);
  EXPECT_FLOAT_EQ(cv.state.rotAccel2, 2.5f) << "within +-3 x maxRotAccel";
  // The modifier runs down by the step's time: 0.3 - 1/60 is about 0.283.
  EXPECT_NEAR(cv.state.m_rotationModifier, 0.3f - kStep, 1e-7f);
  EXPECT_FLOAT_EQ(r.ship->m_state.rotation.y, 10.0f) << "the step turns its copy, not the ship";
}

TEST_F(StepFunctions, SetupThrustingLinesReshapesOnlyEachBoostersFirstLine) {
  // Copies the booster data before adding a line, so the extra line belongs to this test's object
  // and not to the one Booster() returned.
  auto left = std::make_shared<SKV::FlameDataSO>(*Booster(false, true));
  left->boostLines.push_back({-30.0f, 2.0f, 1.0f});
  Racer two = MakeRacer("Two lines", Vector3(50.0f, 1.0f, 0.0f));
  two.thrusters->m_flameData1 = left;
  // Both boosters' values are emptied and then parsed again, since the left one's data has just
  // been replaced and now holds two lines.
  two.thrusters->m_boostValues.assign(2, {});
  two.thrusters->ParseFlameData(0);
  two.thrusters->ParseFlameData(1);
  // The live frame has to shape both lines before the record is taken: the second line's expected
  // direction is the one this frame leaves.
  Tick();
  SKV::CachedVars cv = Recorded(two);
  SKV::LookAheadWorld world(*two.ship, two.racer);
  cv.state.thrustDisableTime = 0.0f;
  cv.state.thrustersDisabledWallsOnly = false;
  // Reads the input again on each call, so a SetLeft between two calls takes effect in the next
  // step.
  auto setup = [&] {
    SKV::SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(
        cv.state, cv.tuning, world, SKV::SetupThrustingLines_ShipLogic::RunInput::Read(*two.ship));
  };
  // A reference into cv, so each setup() shows through it. It stays valid only while m_boostValues
  // is not reassigned or resized.
  auto& lines = cv.state.m_boostValues[0].boostLines;
  ASSERT_EQ(lines.size(), 2u);
  // Both directions are copied by value before the step, because the lines they come from are
  // changed in place.
  const Vector3 second = lines[1]->Direction;
  const Vector3 first = lines[0]->Direction;
  // The live frame shaped the lines at yaw 0. A quarter turn makes a reshaped line differ clearly
  // from one that was left alone.
  cv.state.rotation.y = 90.0f;
  cv.state.initEngine = true;
  const float power = cv.state.m_boostValues[0].current;
  setup();
  EXPECT_NE(lines[0]->Direction, first);
  EXPECT_EQ(lines[1]->Direction, second) << "the other lines keep the live frame's shape";
  EXPECT_FLOAT_EQ(cv.state.m_boostValues[0].current, power) << "held at its maximum";
  EXPECT_FLOAT_EQ(cv.state.ThrustersOn[0], 1.0f) << "set without visuals";
  // The first line now points back and outward from a yaw of 90: centre (0, 0, 16) turned.
  ExpectVector(lines[0]->center, Vector3(0.0f, 0.0f, 16.0f), 1e-4f);
  EXPECT_LT(lines[0]->Direction.x, -4.0f);

  // Cut, it loses decrease / 60 per step; a full disable drains by the time x the scale.
  two.input->SetLeft(true);
  // The held left input cuts booster 0. A loss of 0.1 in a step of 1/60 s means a decrease of 6
  // per second.
  setup();
  EXPECT_NEAR(cv.state.m_boostValues[0].current, power - 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(cv.state.ThrustersOn[0], 0.0f);
  two.input->SetLeft(false);
  cv.state.thrustDisableTime = 0.4f;
  // thrustersDisabledWallsOnly is still false, so the 0.4 s count as a full disable. The expected
  // power is counted from 1.1, not from what the cut step left: 1.1 - 0.75 x 0.4 = 0.8.
  setup();
  EXPECT_NEAR(cv.state.m_boostValues[0].current, 1.1f - 0.75f * 0.4f, 1e-6f);
}

// Runs 40 steps twice for each input case, once with a single RunInput and once with a fresh one
// per step, and compares each recorded number by its bits.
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
  // The cases mix no, one and both inputs held with several flag values and with stick values of
  // both signs, so that the single read is checked on different paths through the step.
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
      // Each run starts from a new record with the fields below set to fixed values. Anything
      // carried over from the other run would show up as a false difference.
      SKV::CachedVars cv = Recorded(lined);
      SKV::LookAheadWorld world(*lined.ship, lined.racer);
      cv.state.m_boostValues = lined.thrusters->m_boostValues;
      cv.state.resetEngineTime = 0.05f;
      cv.state.initEngine = false;
      cv.state.inBoost = false;
      cv.state.lastWallThrustPower = 0.0f;
      cv.state.thrustDisableTime = 0.0f;
      cv.state.thrustersDisabledWallsOnly = false;
      cv.state.rotation.y = 10.0f;
      const Logic::RunInput input = Logic::RunInput::Read(*lined.ship);
      std::vector<float> steps;
      for (int step = 0; step < 40; ++step) {
        // Turning 7.3 degrees per step takes the yaw from 10 to 302 over the 40 steps, so the
        // first lines are reshaped at many headings.
        cv.state.rotation.y += 7.3f;
        Logic::Network_SetupThrustingLines(cv.state, cv.tuning, world,
                                           once ? input : Logic::RunInput::Read(*lined.ship));
        for (const auto& d : cv.state.m_boostValues) {
          steps.insert(steps.end(), {d.current, d.engineModifier});
          // A booster without lines, or with an empty first entry, adds no line numbers. The runs
          // may then differ in length, which is why the sizes are compared before the values.
          if (const SKV::ColLine* line = d.boostLines.empty() ? nullptr : d.boostLines[0].Get())
            steps.insert(steps.end(), {line->center.x, line->center.z, line->Direction.x, line->Direction.z});
        }
        steps.insert(steps.end(), {cv.state.inBoost ? 1.0f : 0.0f, cv.state.initEngine ? 1.0f : 0.0f, cv.state.resetEngineTime,
                                   cv.state.lastWallThrustPower});
        steps.insert(steps.end(), cv.state.ThrustersOn.begin(), cv.state.ThrustersOn.end());
      }
      return steps;
    };
    const std::vector<float> everyStep = run(false), once = run(true);
    // Has to stop the test on a mismatch: the loop below indexes both vectors with the length of
    // one.
    ASSERT_EQ(once.size(), everyStep.size());
    for (std::size_t k = 0; k < once.size(); ++k)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(once[k]), std::bit_cast<std::uint32_t>(everyStep[k]))
          << "left " << c.left << ", right " << c.right << ", flags " << int{c.flags} << ", value " << k;
    // The first number of a run is booster 0's power after the first step, which is enough to tell
    // whether the cases differ at all.
    firstPowers.push_back(once.front());
  }
  // std::unique drops only neighbouring duplicates, so the values must be sorted first for the
  // distance to be the number of different powers. Equal runs prove little if every case drives
  // the boosters alike.
  std::sort(firstPowers.begin(), firstPowers.end());
  EXPECT_GE(std::unique(firstPowers.begin(), firstPowers.end()) - firstPowers.begin(), 3)
      << "the cases must drive the boosters differently";
}

// Drives at a wall a quarter unit ahead at two speeds. 0.5 squared is 0.25 and gives a plain hit;
// 1.2 squared is 1.44 and adds the penalty bit and the shake.
TEST_F(StepFunctions, AHardHitAheadNeedsASquaredSpeedAboveOne) {
  MakeWall({{-5.0f, 0.25f}, {5.0f, 0.25f}});
  struct Case {
    float speed;
    bool penalty;
  };
  for (const Case c : {Case{0.5f, false}, Case{1.2f, true}}) {
    SCOPED_TRACE(c.speed);
    SKV::CachedVars cv = Cached();
    cv.state.vel = Vector3(0.0f, 0.0f, c.speed);
    EXPECT_TRUE(LevelCollide(cv));
    EXPECT_TRUE(cv.state.m_HitWallFlags & macros->HIT_WALL_MASK);
    EXPECT_EQ((cv.state.m_HitWallFlags & macros->HIT_WALL_PENALTY_MASK) != 0, c.penalty);
    EXPECT_FLOAT_EQ(cv.state.shakeTimer, c.penalty ? 0.5f : 0.0f);
    // The recorded hit force has length 1 at both speeds: it gives the direction of the hit and
    // not its strength.
    EXPECT_EQ(cv.state.m_hitForce, Vector3(0.0f, 0.0f, 1.0f));
    // The disable time grows with the square of the speed: 1.44 / 90 = 0.016 s at 1.2, and 0.25 /
    // 90, about 0.0028 s, at 0.5.
    EXPECT_NEAR(cv.state.thrustDisableTime, c.speed * c.speed / 90.0f, 1e-6f);
    // LevelCollide itself takes one step off the delay; no timer update runs in this test.
    EXPECT_NEAR(cv.state.collisionDelay, 1.0f - kStep, 1e-6f);
    EXPECT_EQ(cv.state.vel, Vector3(0.0f, 0.0f, c.speed)) << "within the collision delay: no response";
  }
  EXPECT_EQ(r.ship->m_state.m_HitWallFlags, 0) << "the live ship's bits are not touched";
}

TEST_F(StepFunctions, TheWallResponseAheadRunsWithoutPresentation) {
  MakeWall({{-5.0f, 0.25f}, {5.0f, 0.25f}});
  SKV::CachedVars cv = Cached();
  // Lifts the delay that Cached() sets, so this contact gets the full response and not only the
  // flags.
  cv.state.collisionDelay = 0.0f;
  cv.state.vel = Vector3(0.0f, 0.0f, 0.5f);
  EXPECT_TRUE(LevelCollide(cv));
  // Head on: the into-wall part goes, friction and knockback need v . n >= 0.02 (0.5 here).
  ExpectVector(cv.state.vel, Vector3(0.0f, 0.0f, -0.15f));
  EXPECT_TRUE(cv.state.thrustersDisabledWallsOnly);
  EXPECT_FALSE(cv.state.m_disableThrusters);
  EXPECT_FLOAT_EQ(cv.state.m_wallDelay, 0.3f);
  // The live ship's collision mark and its sounds stay untouched, so a look-ahead run that meets a
  // wall cannot be seen or heard before the ship really gets there.
  EXPECT_FALSE(r.ship->hasRunCollision);
  EXPECT_EQ(r.audio->calls.Count("WallCollisionSounds"), 0u);
}

TEST_F(StepFunctions, ASpongeAheadBouncesAFastShipBackAtTheMaximum) {
  MakeWall({{-5.0f, 0.25f}, {5.0f, 0.25f}}, Tags::MATERIAL_TYPE_SPONGE, "Sponge");
  SKV::CachedVars cv = Cached();
  cv.state.vel = Vector3(0.0f, 0.0f, 0.3f);
  cv.state.thrustPower = 0.1f;
  // A sponge contact returns false although it changes the velocity, unlike the plain walls above.
  // A caller cannot take false to mean that nothing was touched.
  EXPECT_FALSE(LevelCollide(cv));
  ExpectVector(cv.state.vel, Vector3(0.0f, 0.0f, -6.0f));
  // The first call left the ship moving back at 6, so the approach speed is set again. Only
  // thrustPower then differs between the two cases: 0.1 gives the bounce, 1.0 the damped 0.2.
  cv.state.vel = Vector3(0.0f, 0.0f, 0.3f);
  cv.state.thrustPower = 1.0f;
  LevelCollide(cv);
  // Slower than the step's thrust after the damping: only damped.
  ExpectVector(cv.state.vel, Vector3(0.0f, 0.0f, -0.2f));
}

// Uses one state for two calls: with booster 0's engineModifier at 0 the push stays zero, with 1
// the same wall and pose give a push.
TEST_F(StepFunctions, TheSideBufferLinesPushOnlyWhileTheFirstBoostersEngineRuns) {
  MakeWall({{-0.34f, -100.0f}, {-0.34f, 100.0f}});
  SKV::CachedVars cv = Cached();
  cv.state.vel = Vector3(0.0f, 0.0f, 10.0f);
  cv.state.m_boostValues[0].engineModifier = 0.0f;
  LevelCollide(cv);
  EXPECT_EQ(cv.state.m_pushForce, Vector3::zero);

  cv.state.m_boostValues[0].engineModifier = 1.0f;
  LevelCollide(cv);
  // Only the left line reaches the wall: along its offset (0.887, 0, 0.462), x 7.942 x the
  // buffer force as the catch-up adjusts it.
  float force = 0.2f;
  // The test applies the same catch-up adjustment as the step, so the expected push does not
  // depend on where the race places this racer.
  force = SKV::BufferForce_PlayerAssist::BufferForce(force, r.racer);
  const Vector3 d =
      Vector3(std::cos(27.5f * Platform::Mathf::Deg2Rad), 0.0f, std::sin(27.5f * Platform::Mathf::Deg2Rad));
  // The factor 7.942 worked out: 1 / 0.55 + 1 is 2.818, and its square is 7.942.
  const float s = (1.0f / 0.55f + 1.0f) * (1.0f / 0.55f + 1.0f);
  ExpectVector(cv.state.m_pushForce, d * s * force, 1e-3f);
  // The sum stands at 2 with a single line touching, so it is not a plain count of the lines that
  // pushed.
  EXPECT_FLOAT_EQ(cv.state.m_pushCount, 2.0f);
}

TEST_F(StepFunctions, BufferPushesEvenDuringADisableTimeAndShapesTheLinesAsTheLiveShipWould) {
  SKV::CachedVars cv = Cached();
  cv.state.vel = Vector3(0.0f, 0.0f, 1.0f);
  cv.state.m_pushForce = Vector3(0.5f, 0.0f, 0.0f);
  cv.state.thrustDisableTime = 1.0f;
  cv.state.thrustPower = 2.2f;
  cv.tuning.bufferBoxCenter = SKV::Ship::bufferBoxCenter;
  cv.state.rotation = Vector3(0.0f, 90.0f, 0.0f);
  SKV::Buffer_ShipLogic::Buffer(cv.state, cv.tuning);
  // The push turns the velocity but keeps its length. Adding 0.5 sideways to 1 forward and scaling
  // back to length 1 gives x = 0.447, which the next check accepts.
  EXPECT_NEAR(cv.state.vel.magnitude(), 1.0f, 1e-6f);
  EXPECT_GT(cv.state.vel.x, 0.4f);
  EXPECT_FLOAT_EQ(cv.state.thrustData[0], 20.0f);
  EXPECT_FLOAT_EQ(cv.state.m_thrustPower.x, 4.0f);
  EXPECT_FLOAT_EQ(cv.state.m_currentThrustPower, 2.2f);
  // Copies the look-ahead's directions before the live ship shapes its own lines for the
  // comparison.
  const Vector3 aheadLeft = cv.state.bufferLines[SKV::ShipStepState::kLeft].Direction;
  const Vector3 aheadRearRight = cv.state.bufferLines[SKV::ShipStepState::kRearRight].Direction;

  // The live ship is turned through its transform and the copy through state.rotation. Both must
  // stand at the same yaw for the lines to be comparable.
  r.object->transform().SetRotation(Platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  r.ship->UpdateBufferLines();
  ExpectVector(aheadLeft, r.ship->m_bufferLineLeft->Direction);
  ExpectVector(aheadRearRight, r.ship->m_bufferLineRearRight->Direction);
}

TEST_F(StepFunctions, TheLookAheadsSideLinesOnlyStepShapesThemAsTheFullStepToTheBit) {
  // A run casts only the side lines: its step may leave the rear ones alone, but everything
  // else it writes must match the full step exactly, at any pose and blend.
  std::mt19937 random(9);
  // The seed is fixed, so with the same standard library a failing pose number leads to the same
  // pose on the next run. The blend range goes past 0 and 1 on purpose, to cover values outside
  // the usual span.
  std::uniform_real_distribution<float> angle(-400.0f, 400.0f), tilt(-60.0f, 60.0f), speed(-1.5f, 1.5f),
      blend(-0.5f, 1.5f);
  // Hand-picked poses come first: zero, negative zero, quarter and half turns, and steep tilts,
  // where a shortcut in the sine and cosine work would most likely change a sign or a last bit.
  std::vector<Vector3> poses = {Vector3(0.0f, 0.0f, 0.0f),  Vector3(-0.0f, -0.0f, -0.0f),
                                Vector3(0.0f, 90.0f, 0.0f), Vector3(0.0f, 359.0f, 0.0f),
                                Vector3(0.0f, 180.0f, 0.0f), Vector3(90.0f, 45.0f, -90.0f)};
  for (int k = 0; k < 200; ++k) poses.push_back(Vector3(tilt(random), angle(random), tilt(random)));
  // A marker put into the lines beforehand. Finding it afterwards in a rear line proves that line
  // was not written.
  const Vector3 kept(123.0f, -4.0f, 5.0f);
  for (std::size_t k = 0; k < poses.size(); ++k) {
    SKV::CachedVars cv = Cached();
    cv.state.vel = Vector3(speed(random), speed(random), speed(random));
    cv.state.m_pushForce = Vector3(speed(random), 0.0f, speed(random));
    cv.state.thrustPower = 2.2f;
    cv.tuning.bufferBoxCenter = SKV::Ship::bufferBoxCenter;
    // The first three poses use the exact blends 0, 0.5 and 1; the others draw a random one.
    cv.tuning.m_backwardsBufferAmount = k < 3 ? static_cast<float>(k) * 0.5f : blend(random);
    using Lines = SKV::ShipStepState;
    cv.state.rotation = poses[k];
    // Both copies come from one state. Calling Cached() and the random draws a second time would
    // give the two steps different input.
    SKV::CachedVars full = cv, sides = cv;
    SKV::Buffer_ShipLogic::Buffer(full.state, full.tuning);
    for (std::size_t rear : {Lines::kRearLeft, Lines::kRearRight})
      sides.state.bufferLines[rear].center = sides.state.bufferLines[rear].Direction = kept;
    // The side lines are overwritten as well, so they can match the full step only if the short
    // step really writes them.
    sides.state.bufferLines[Lines::kLeft].center = sides.state.bufferLines[Lines::kRight].Direction = kept;
    SKV::Buffer_ShipLogic::Buffer(sides.state, sides.tuning, SKV::Buffer_ShipLogic::Lines::Sides);
    for (std::size_t side : {Lines::kLeft, Lines::kRight}) {
      ASSERT_TRUE(SameBits(sides.state.bufferLines[side].center, full.state.bufferLines[side].center)) << "pose " << k;
      ASSERT_TRUE(SameBits(sides.state.bufferLines[side].Direction, full.state.bufferLines[side].Direction))
          << "pose " << k;
    }
    ASSERT_TRUE(SameBits(sides.state.vel, full.state.vel)) << "pose " << k;
    ASSERT_TRUE(SameBits(sides.state.m_thrustPower, full.state.m_thrustPower)) << "pose " << k;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(sides.state.m_maxSpeed), std::bit_cast<std::uint32_t>(full.state.m_maxSpeed))
        << "pose " << k;
    for (std::size_t rear : {Lines::kRearLeft, Lines::kRearRight}) {
      EXPECT_EQ(sides.state.bufferLines[rear].center, kept);
      EXPECT_EQ(sides.state.bufferLines[rear].Direction, kept);
    }
  }
}

TEST_F(StepFunctions, ThrustAgainstDragWithTheCatchUpAskedOnceMatchesAskingAtEveryStep) {
  // The run asks the catch-up once; every acceleration must match asking it again, moving or
  // not, and a memo must not answer for another racer (none here: a multiplier of 1).
  std::mt19937 random(5);
  std::uniform_real_distribution<float> speed(-12.0f, 12.0f), power(0.0f, 2.5f), yaw(-720.0f, 720.0f);
  const SKV::Ship::ShipData& d = r.data();
  // Lives outside both loops, so its remembered answer carries over from case to case. That reuse
  // is what the test checks.
  SKV::Generic_ShipLogic::DragMultiplier drag;
  std::vector<float> multipliers;
  for (float average : {0.0f, 30.0f, -30.0f, 7.5f}) {
    races->AvgPlaceDistance = average;
    // The remembered multiplier belongs to the previous average. Without this call the new average
    // would be compared against a stale answer.
    drag.Forget();
    for (int k = 0; k < 300; ++k) {
      Vector3 vel(speed(random), speed(random) * 0.1f, speed(random));
      // The first three cases are no motion, a speed close to zero with a negative zero in it, and
      // a very small speed: the places where dividing by the length or taking a direction is
      // delicate.
      if (k == 0) vel = Vector3::zero;
      if (k == 1) vel = Vector3(0.0f, -0.0f, 1e-7f);
      if (k == 2) vel = Vector3(0.0f, 0.0f, 1e-3f);
      // Every seventh case has no racer, between cases that do. The memo must answer 1 there and
      // still be right for the racer in the next case.
      SKV::NetworkedShip* racer = k % 7 == 3 ? nullptr : r.racer;
      const float p = power(random), y = yaw(random);
      float multiplier = 1.0f;
      // This overload asks the catch-up on each call and hands the multiplier back through its
      // last argument; the next one keeps it in drag.
      const Vector3 every =
          SKV::Generic_ShipLogic::Acceleration(vel, p, d.thrustScale, d.linearDrag, y, racer, multiplier);
      const Vector3 once = SKV::Generic_ShipLogic::Acceleration(vel, p, d.thrustScale, d.linearDrag, y, racer, drag);
      ASSERT_TRUE(SameBits(once, every)) << "average " << average << ", case " << k;
      // The look-ahead's step on plain data, asking its world once per run.
      SKV::LookAheadWorld world(*r.ship, racer);
      SKV::ShipStepState stepped;
      stepped.vel = vel;
      stepped.thrustPower = p;
      stepped.rotation = Vector3(0.0f, y, 0.0f);
      SKV::ShipTuning tuning;
      tuning.thrustScale = d.thrustScale;
      tuning.linearDrag = d.linearDrag;
      SKV::Generic_ShipLogic::ShipAcceleration(stepped, tuning, world);
      // ShipAcceleration adds to the velocity, so the result must equal the start velocity plus
      // the acceleration, rounded in the same way.
      ASSERT_TRUE(SameBits(stepped.vel, vel + every)) << "average " << average << ", case " << k;
      // Leaves out the three near-still cases and those without a racer, so only multipliers found
      // for a moving racer are counted.
      if (racer && k > 2) multipliers.push_back(multiplier);
    }
  }
  std::sort(multipliers.begin(), multipliers.end());
  multipliers.erase(std::unique(multipliers.begin(), multipliers.end()), multipliers.end());
  // Four averages must give at least three different multipliers. If the catch-up stayed at one
  // value, a memo that was not cleared would pass unnoticed.
  EXPECT_GE(multipliers.size(), 3u) << "the race's distances must move the catch-up";
}

TEST_F(StepFunctions, MoveShipStepsTheWholeVelocityAndClearsTheContactBits) {
  SKV::ShipStepState state;
  state.pos = Vector3(1.0f, 1.0f, 1.0f);
  state.vel = Vector3(0.5f, 0.25f, -1.0f);
  state.m_HitWallFlags = 6;
  // Velocity is distance per step and is not scaled by time: 1 + 0.5 = 1.5, 1 + 0.25 = 1.25, 1 - 1
  // = 0. The old position is kept before the move.
  SKV::Generic_ShipLogic::MoveShip(state);
  EXPECT_EQ(state.oldPos, Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(state.pos, Vector3(1.5f, 1.25f, 0.0f));
  EXPECT_EQ(state.m_HitWallFlags, 0);
}

TEST_F(StepFunctions, ShipCollisionSeedsTheOthersEstimateAtStepZeroAndPlacesItAhead) {
  RacerOptions options;
  options.start = false;
  Racer b = MakeRacer("B", Vector3(0.0f, 1.0f, 3.0f), 0.0f, options);
  // Step 0 copies this velocity into VelocityForPrediction, the estimate that later steps read and
  // change.
  b.racer->movementVelocity = Vector3(0.0f, 0.0f, 0.1f);
  SKV::CachedVars cv = Cached();
  cv.tuning.m_shipCollision = true;
  cv.state.vel = Vector3(0.0f, 0.0f, 0.3f);
  SKV::LookAheadWorld world(*r.ship, r.racer);
  SKV::ShipCollide_ShipLogic::ShipCollision(cv.state, cv.tuning, world, 0);
  EXPECT_EQ(b.racer->VelocityForPrediction, Vector3(0.0f, 0.0f, 0.1f));
  EXPECT_EQ(cv.state.vel, Vector3(0.0f, 0.0f, 0.3f)) << "3 units away: no contact";

  // Ahead and moving the same way, its estimate takes it on by the step number: at step
  // 10 it is 1 unit further, so a ship simulated to 3.5 is 0.5 from it.
  cv.state.pos = Vector3(0.0f, 1.0f, 3.5f);
  // Sets the estimate by hand, as a step other than 0 uses the one it finds.
  b.racer->VelocityForPrediction = Vector3(0.0f, 0.0f, 0.05f);
  SKV::ShipCollide_ShipLogic::ShipCollision(cv.state, cv.tuning, world, 10);
  EXPECT_NE(cv.state.vel, Vector3(0.0f, 0.0f, 0.3f)) << "the shared response replaced the simulated velocity";
  // Not started, or contact off: nothing.
  for (const bool started : {false, true}) {
    // Copies the state that has just made contact, so the pose would collide again. Each pass then
    // has only one reason not to: the ship has not started, or contact is switched off.
    SKV::CachedVars off = cv;
    off.state.vel = Vector3(0.0f, 0.0f, 0.3f);
    off.tuning.shipStarted = started;
    off.tuning.m_shipCollision = !started;
    SKV::ShipCollide_ShipLogic::ShipCollision(off.state, off.tuning, world, 10);
    EXPECT_EQ(off.state.vel, Vector3(0.0f, 0.0f, 0.3f)) << "started " << started;
  }
}

TEST_F(StepFunctions, ShipCollisionAgainstRacersFoundOnceStepsAsTheSearchAtEveryStep) {
  // Random knots of racers around a ship driving through them: a run that finds the others
  // once must give every step's velocities to the bit, contacts included.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spread(-2.5f, 2.5f), speed(-0.2f, 0.2f);
  std::vector<Racer> others;
  for (int k = 0; k < 5; ++k)
    others.push_back(MakeRacer("Other" + std::to_string(k), Vector3(0.0f, 1.0f, 0.0f), 0.0f));
  // What one step leaves behind: the ship's velocity and each other racer's estimate, since a
  // contact may change both.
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
  for (int scene = 0; scene < 40; ++scene) {
    // The ship starts between 0.5 and 5.5 behind the middle of the knot and drives forward at 0.1
    // to 0.3 per step. Undisturbed, 60 steps cover 6 to 18 units, enough to reach the others.
    const Vector3 start(spread(random), 1.0f, spread(random) - 3.0f);
    const Vector3 startVel(speed(random), 0.0f, 0.1f + std::abs(speed(random)));
    std::vector<Vector3> moving;
    for (Racer& o : others) {
      o.object->transform().SetPosition(Vector3(spread(random), 1.0f, spread(random)));
      moving.push_back(Vector3(speed(random), 0.0f, speed(random)));
    }
    std::size_t found = 0;
    auto run = [&](bool findOnce) {
      SKV::CachedVars cv = Cached();
      cv.tuning.m_shipCollision = true;
      cv.state.pos = start;
      cv.state.vel = startVel;
      Vector3& vel = cv.state.vel;
      // Both runs use the same racer objects, and the steps write their estimates. Without this
      // reset the second run would begin with what the first one left.
      for (std::size_t k = 0; k < others.size(); ++k) {
        others[k].racer->movementVelocity = moving[k];
        others[k].racer->VelocityForPrediction = Vector3::zero;
      }
      SKV::LookAheadWorld once(*r.ship, r.racer);
      if (findOnce) found = once.OtherCount();
      std::vector<Step> steps;
      for (int frame = 0; frame < 60; ++frame) {
        if (findOnce) {
          SKV::ShipCollide_ShipLogic::ShipCollision(cv.state, cv.tuning, once, frame);
        } else {
          // A new world per step searches for the others again each time, which is the reference
          // the single search must match.
          SKV::LookAheadWorld fresh(*r.ship, r.racer);
          SKV::ShipCollide_ShipLogic::ShipCollision(cv.state, cv.tuning, fresh, frame);
        }
        // Moves by the whole velocity, as MoveShip does, so the next step meets the others from a
        // new place.
        cv.state.pos += vel;
        Step step{vel, {}};
        for (const Racer& o : others) step.estimates.push_back(o.racer->VelocityForPrediction);
        steps.push_back(step);
      }
      return steps;
    };
    const std::vector<Step> everyStep = run(false), once = run(true);
    ASSERT_EQ(found, others.size()) << "every other loaded racer, the ship itself left out";
    for (std::size_t s = 0; s < everyStep.size(); ++s) {
      ASSERT_TRUE(same(once[s].vel, everyStep[s].vel)) << "scene " << scene << ", step " << s;
      for (std::size_t k = 0; k < others.size(); ++k)
        ASSERT_TRUE(same(once[s].estimates[k], everyStep[s].estimates[k])) << "scene " << scene << ", step " << s;
      // In this loop only ShipCollision changes the velocity, so a change from one step to the
      // next counts as a contact. A contact in step 0 is not counted.
      if (s > 0 && !same(everyStep[s].vel, everyStep[s - 1].vel)) ++contacts;
    }
  }
  // Without contacts both runs would trivially agree, so the scenes must produce more than ten
  // changes of velocity.
  EXPECT_GT(contacts, 10) << "the scenes must bring the ships into contact";
}

TEST_F(StepFunctions, TheStepsOnACopiedStateReadNothingOfTheLiveShip) {
  // Two copies of one record stepped alike, the live ship moved, turned, sped up and its
  // lines and flags changed in between: the copies must end the same to the bit, and the
  // ship as it was left. (The contact steps, which cast from the ship's own pose, are not
  // among them.)
  r.state().vel = Vector3(0.2f, 0.0f, 0.4f);
  r.ship->m_state.rotAccel = 1.5f;
  r.ship->m_state.rotAccel2 = -0.5f;
  r.ship->m_state.m_rotationModifier = 0.2f;
  const SKV::CachedVars recorded = Recorded(r);
  // Takes the record by value, so both runs start from the same state and leave the original for
  // the later comparison.
  auto run = [&](SKV::CachedVars cv) {
    SKV::LookAheadWorld world(*r.ship, r.racer);
    const auto input = SKV::SetupThrustingLines_ShipLogic::RunInput::Read(*r.ship);
    // Makes 29 steps in a fixed order. BoostUpdate has to come before Rotate and ShipAcceleration,
    // which use the turning and thrust it works out, and MoveShip comes last so that it moves by
    // the finished velocity.
    for (int i = 1; i < 30; ++i) {
      SKV::Generic_ShipLogic::UpdateTimers(cv.state, cv.dt);
      SKV::Generic_ShipLogic::ResetPhysicsVariables(cv.state);
      SKV::SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(cv.state, cv.tuning, world, input);
      SKV::BoostUpdates_ShipLogic::BoostUpdate(cv.state, cv.tuning);
      SKV::Rotate_ShipLogic::Rotate(cv.state, cv.tuning, cv.dt);
      SKV::Generic_ShipLogic::ShipAcceleration(cv.state, cv.tuning, world);
      SKV::Buffer_ShipLogic::Buffer(cv.state, cv.tuning);
      SKV::Generic_ShipLogic::MoveShip(cv.state);
    }
    return cv.state;
  };
  const SKV::ShipStepState first = run(recorded);

  const Vector3 elsewhere(40.0f, 1.0f, -7.0f), turned(5.0f, 200.0f, -3.0f);
  r.ship->m_state.pos = elsewhere;
  r.ship->m_state.rotation = turned;
  r.state().vel = Vector3(3.0f, 0.0f, -1.0f);
  r.state().rotVelicity = 4.0f;
  r.ship->m_state.rotAccel = 9.0f;
  // Values far from anything the steps would produce, so that a step reading the live ship would
  // throw the second run visibly off.
  r.ship->m_state.thrustData.fill(99.0f);
  r.thrusters->ThrustersOn = {0.0f, 0.0f};
  for (auto* line : {&r.ship->m_bufferLineLeft, &r.ship->m_bufferLineRight, &r.ship->m_bufferLineRearLeft,
                     &r.ship->m_bufferLineRearRight})
    (*line)->center = (*line)->Direction = Vector3(7.0f, 7.0f, 7.0f);
  const SKV::ShipStepState second = run(recorded);

  // Guards against an empty result: two copies that stood still would also be equal.
  EXPECT_NE(first.pos, recorded.state.pos) << "the copies went somewhere";
  for (const auto& [a, b, what] : {std::tuple{first.pos, second.pos, "position"},
                                   std::tuple{first.rotation, second.rotation, "rotation"},
                                   std::tuple{first.vel, second.vel, "velocity"},
                                   std::tuple{first.m_thrustPower, second.m_thrustPower, "averaged speed"}})
    EXPECT_TRUE(SameBits(a, b)) << what;
  for (std::size_t k = 0; k < first.bufferLines.size(); ++k) {
    EXPECT_TRUE(SameBits(first.bufferLines[k].center, second.bufferLines[k].center)) << "line " << k;
    EXPECT_TRUE(SameBits(first.bufferLines[k].Direction, second.bufferLines[k].Direction)) << "line " << k;
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(first.rotVelicity), std::bit_cast<std::uint32_t>(second.rotVelicity));
  EXPECT_EQ(first.thrustData, second.thrustData);
  EXPECT_EQ(first.ThrustersOn, second.ThrustersOn);
  ASSERT_EQ(first.m_boostValues.size(), second.m_boostValues.size());
  for (std::size_t b = 0; b < first.m_boostValues.size(); ++b)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first.m_boostValues[b].current),
              std::bit_cast<std::uint32_t>(second.m_boostValues[b].current));
  // The live ship must still hold what the test wrote before the second run, which shows that the
  // steps do not write back to it either.
  EXPECT_EQ(r.ship->m_state.pos, elsewhere);
  EXPECT_EQ(r.ship->m_state.rotation, turned);
  EXPECT_EQ(r.thrusters->ThrustersOn, (std::array<float, 2>{0.0f, 0.0f}));
}

// Feeds single boosters to AddThrust. With these arguments engine power counts five times towards
// the yaw and wall thrust a quarter: power 1.0 with wall 0.8 gives 5 + 0.2 = 5.2, while the thrust
// is the plain sum 1.8.
TEST(BoosterThrust, AddsEachFiringBoostersShareAndNothingForACutEngine) {
  struct Case {
    const char* what;
    float modifier, power, wall, leftRight;
    float yaw, thrust, bestWall, bestEngine;
  };
  // leftRight gives the yaw its sign, and the modifier scales the result: 2 doubles yaw 5 to 10
  // and the best engine 1.1 to 2.2. A modifier of 0 drops the wall thrust as well, so all the
  // results stay zero.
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
    // The results are running sums and maxima that the caller owns. Starting them at zero makes
    // each one show this booster's share alone.
    float rotAccel = 0.0f, rotAccel2 = 0.0f, bestWall = 0.0f, bestEngine = 0.0f, thrust = 0.0f;
    SKV::BoostUpdates_ShipLogic::AddThrust(d, 4.0f, 1.0f, rotAccel, rotAccel2, bestWall, bestEngine, thrust);
    EXPECT_NEAR(rotAccel, c.yaw, 1e-5f);
    // The second acceleration is held within three times the maximum of 1: 5.5 becomes 3, -5.5
    // becomes -3 and 0.1 passes unchanged.
    EXPECT_NEAR(rotAccel2, std::clamp(c.yaw, -3.0f, 3.0f), 1e-5f);
    EXPECT_NEAR(thrust, c.thrust, 1e-5f);
    EXPECT_NEAR(bestWall, c.bestWall, 1e-6f);
    EXPECT_NEAR(bestEngine, c.bestEngine, 1e-6f);
  }
}

TEST_F(StepFunctions, BoostUpdateAheadMarksCutoutsAndBoostsAndAddsTheThrust) {
  SKV::CachedVars cv = Cached();
  // Booster 0 is cut and booster 1 runs at double strength, so a single call has to mark a cutout
  // and a boost together.
  cv.state.m_boostValues[0].engineModifier = 0.0f;
  cv.state.m_boostValues[1].engineModifier = 2.0f;
  cv.state.m_boostValues[1].current = 1.0f;
  cv.state.thrustDisableTime = 0.5f;
  // With walls only, the 0.5 s of disable time switch off the wall thrust but leave booster 1's
  // engine firing.
  cv.state.thrustersDisabledWallsOnly = true;
  cv.state.ThrustersOn = {1.0f, 1.0f};
  cv.tuning.maxRotAccel = 1.0f;
  SKV::BoostUpdates_ShipLogic::BoostUpdate(cv.state, cv.tuning);
  EXPECT_TRUE(cv.state.inCutout);
  EXPECT_TRUE(cv.state.inBoost);
  EXPECT_TRUE(cv.state.wallBoostDisabled) << "no visuals needed ahead";
  EXPECT_FLOAT_EQ(cv.state.ThrustersOn[0], 0.0f);
  EXPECT_FLOAT_EQ(cv.state.ThrustersOn[1], 1.0f);
  // Only booster 1 adds: 1.0 x 2 = 2 thrust. It pushes to the negative side, so the yaw is -(2 x
  // 5) = -10, and the best engine is its maximum 1.1 doubled.
  EXPECT_FLOAT_EQ(cv.state.thrustPower, 2.0f);
  EXPECT_FLOAT_EQ(cv.state.rotAccel, -10.0f);
  EXPECT_FLOAT_EQ(cv.state.bestEnginePower, 2.2f);
}

}  // namespace
}  // namespace RaceTests
