// The boosters: power, cuts, the thrusting lines' wall thrust and the grind it feeds.

#include <cmath>

#include "RaceTestSupport.hpp"
#include "game/race/ship/BoostTimer.hpp"
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"

namespace RaceTests {
namespace {

// The left booster's line leaves 16 units left of the ship, 4.4 long at full power, 14.4
// degrees outward of straight back: a wall 0.8 beyond its start meets it 3.217 along.
constexpr float kLeftWallX = -16.8f;
// 0.8 / sin 14.4° = 3.217 along the line, so the closeness is 1 - 3.217 / 4.4 = 0.269: 1 at the
// line's start, 0 at its tip. Times 1.1 and 2.3 it gives about 0.68. std::sin is not constexpr in
// standard C++, hence plain const.
const float kWallThrust = (1.0f - 0.8f / std::sin(14.4f * Platform::Mathf::Deg2Rad) / 4.4f) * 1.1f * 2.3f;

class Grinding : public RaceFixture {
 protected:
  // The ship starts at x = 0, which the wall positions in these tests rely on: shifting it changes
  // the 0.8 gap behind kWallThrust.
  Racer MakeGrinder(const std::string& name = "Grinder") {
    RacerOptions options;
    options.thrustingLines = true;
    return MakeRacer(name, Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  }
  // The wall runs parallel to z from -100 to 3000, so flying along it keeps the sideways gap. The
  // tag decides whether a hit counts.
  Platform::MeshCollider& LeftWall(std::string_view tag = Tags::MATERIAL_TYPE_SOLID) {
    return MakeWall({{kLeftWallX, -100.0f}, {kLeftWallX, 3000.0f}}, tag, "Left wall");
  }
};

TEST_F(Grinding, ALineMeetingAWallGivesWallThrustByItsCloseness) {
  LeftWall();
  Racer r = MakeGrinder();
  Tick();
  const auto& left = r.thrusters->m_boostValues[0];
  ASSERT_EQ(left.numLines, 1);
  EXPECT_NEAR(left.lineslastCheckBoost[0], kWallThrust, 0.01f);
  EXPECT_NEAR(left.lastCheckBoost, kWallThrust, 0.01f);
  EXPECT_EQ(left.wallProj[0], Vector3(1.0f, 0.0f, 0.0f)) << "the wall's normal";
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[1].lastCheckBoost, 0.0f);
  // Wall thrust adds to the thrust and, over m_rotateImpact, to the yaw away from the wall.
  EXPECT_NEAR(r.ship->m_state.thrustPower, 2.2f + kWallThrust, 0.01f);
  // The boosters' equal power cancels out in the yaw, which leaves the wall's share: 0.68 / 4 =
  // 0.17.
  EXPECT_NEAR(r.ship->m_state.rotAccel, kWallThrust / 4.0f, 0.01f);
  EXPECT_NEAR(r.state().lastWallThrustPower, 0.0f, 1e-6f) << "summed before this frame's casts";
  Tick();
  EXPECT_NEAR(r.state().lastWallThrustPower, kWallThrust, 0.02f);
}

TEST_F(Grinding, AWallHitWithoutTheSolidOrWallBoostTagIsSkipped) {
  LeftWall("Untagged");
  Racer r = MakeGrinder();
  Tick();
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].lastCheckBoost, 0.0f);
  // 2.2 is the two boosters' 1.1 each, with no wall share added.
  EXPECT_NEAR(r.ship->m_state.thrustPower, 2.2f, 1e-5f);
}

TEST_F(Grinding, ALaterHitInTheBufferMayStillCount) {
  // An untagged wall nearer than the solid one: the ray meets both; only the solid counts.
  MakeWall({{-16.4f, -100.0f}, {-16.4f, 3000.0f}}, "Untagged", "Glass");
  // The nearer wall is met 0.4 / sin 14.4° = 1.61 along. Had it counted, the result would be about
  // 1.6 instead of 0.68, far outside the tolerance. This also covers the second accepted tag.
  LeftWall(Tags::MATERIAL_TYPE_WALLBOOST);
  Racer r = MakeGrinder();
  Tick();
  EXPECT_NEAR(r.thrusters->m_boostValues[0].lastCheckBoost, kWallThrust, 0.01f);
}

TEST_F(Grinding, AGhostShipsLinesCastButFindNoWall) {
  LeftWall();
  Racer r = MakeGrinder();
  // Set before the first frame, so no wall thrust is left over from a frame flown as a normal
  // ship.
  r.ship->m_isGhost = true;
  Tick();
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].lastCheckBoost, 0.0f);
}

TEST_F(Grinding, AWallOnlyDisableZeroesWallThrustAndAFullDisableDrainsPower) {
  LeftWall();
  Racer r = MakeGrinder();
  // One normal frame first, so that the disabled frame has wall thrust and full power to take
  // away.
  Tick();
  r.state().thrustDisableTime = 1.0f;
  r.thrusters->thrustersDisabledWallsOnly = true;
  Tick();
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].lastCheckBoost, 0.0f);
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].current, 1.1f) << "power is not drained";

  // The time is set afresh because the previous frame already counted some of it down; the drain
  // below depends on its exact value.
  r.state().thrustDisableTime = 1.0f;
  r.thrusters->thrustersDisabledWallsOnly = false;
  Tick();
  // Up to 1.1, then down by the disable time (1 - 1/60, counted first) x 0.75 x 60 frames'
  // worth of the frame time.
  const float drained = 1.1f - (1.0f - kStep) * 0.75f;
  // 1.1 - 59/60 x 0.75 = 0.3625. The right booster has no wall, yet drains by the same amount.
  EXPECT_NEAR(r.thrusters->m_boostValues[0].current, drained, 1e-5f);
  EXPECT_NEAR(r.thrusters->m_boostValues[1].current, drained, 1e-5f);
}

TEST_F(Grinding, ACutEngineGivesNoThrustNoYawNoWallThrustAndReportsTheCutout) {
  LeftWall();
  Racer r = MakeGrinder();
  Tick();
  // This zeroes the multiplier and leaves the boosters' power in current alone, which is why the
  // ship still counts as boosting further down.
  for (auto& d : r.thrusters->m_boostValues) d.engineModifier = 0.0f;
  r.zone->inCutoutZoneTime = 5;  // a cutout zone's stay, before the frame
  const Vector3 vel = r.state().vel;
  Tick();
  EXPECT_FLOAT_EQ(r.ship->m_state.thrustPower, 0.0f);
  EXPECT_FLOAT_EQ(r.ship->m_state.rotAccel, 0.0f);
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].lastCheckBoost, 0.0f);
  EXPECT_TRUE(r.thrusters->inCutout);
  EXPECT_TRUE(r.ship->m_state.m_wasInCutout);
  EXPECT_TRUE(r.data().wasShipBoosting) << "the boosters still held power";
  EXPECT_LT(r.state().vel.magnitude(), vel.magnitude());
  EXPECT_EQ(r.zone->inCutoutZoneTime, 4) << "counted down once per frame";
  // Out of the zone's hold the engines come back.
  r.zone->inCutoutZoneTime = 0;
  // Nothing in the test sets the modifier back to 1: with the zone count at 0, a single frame
  // restores it.
  Tick();
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].engineModifier, 1.0f);
  EXPECT_FALSE(r.thrusters->inCutout);
}

TEST_F(Grinding, GrindingFeedsTheScoreOncePerFrameAndEndsAsCompletedWhenTheWallGoes) {
  Platform::MeshCollider& left = LeftWall();
  Platform::MeshCollider& right =
      MakeWall({{-kLeftWallX, -100.0f}, {-kLeftWallX, 3000.0f}}, Tags::MATERIAL_TYPE_SOLID, "Right wall");
  Racer r = MakeGrinder();
  std::vector<float> grinds;
  r.thrusters->OnGrindPerformed.Add([&](float amount) { grinds.push_back(amount); });
  SKV::BoostTimer::BoostTimerManager& timer = *r.ship->m_boostTimer;
  Tick();
  EXPECT_GT(r.thrusters->m_boostValues[1].lastCheckBoost, 0.0f) << "both boosters grind";
  EXPECT_FALSE(timer.m_boostOver);
  float expected = 0.0f;  // the first frame adds the last step's thrust: none yet
  for (int frame = 0; frame < 5; ++frame) {
    // Read before the Tick, because a frame scores the thrust left by the step before it. Reading
    // it afterwards would put the sum one frame ahead. Two grinding boosters still add a single
    // quarter of the thrust.
    expected += r.ship->m_state.m_currentThrustPower * 0.25f;
    Tick();
    EXPECT_NEAR(timer.m_boostAmount, expected, 1e-4f) << "one addition per frame";
  }
  EXPECT_TRUE(grinds.empty());

  Platform::Object::Destroy(&left.gameObject());
  Platform::Object::Destroy(&right.gameObject());
  Tick();  // the walls go at the end of this frame, which still grinds
  // Taken after the last grinding frame, since the event must report the full sum, including that
  // frame's addition.
  const float score = timer.m_boostAmount;
  EXPECT_GT(score, expected);
  Tick();
  ASSERT_EQ(grinds.size(), 1u);
  EXPECT_FLOAT_EQ(grinds[0], score);
  EXPECT_TRUE(timer.m_boostOver);
  // Further frames without a wall must not raise the event again.
  Tick(3);
  EXPECT_EQ(grinds.size(), 1u) << "ended once";
}

TEST_F(Grinding, AGrindEndingInAFrameWithAWallContactFails) {
  Racer r = MakeGrinder();
  Tick();
  SKV::BoostTimer::BoostTimerManager& timer = *r.ship->m_boostTimer;
  // No wall exists in this test, so a grind marked by hand as running has to end at the next
  // update.
  timer.m_boostOver = false;  // grinding in the last frame
  timer.m_boostAmount = 5.0f;
  // Starts at -1 so that a missing event can't be mistaken for a reported score of 0.
  float reported = -1.0f;
  r.thrusters->OnGrindPerformed.Add([&](float amount) { reported = amount; });
  r.ship->m_state.m_HitWallFlags = macros->HIT_WALL_MASK;
  // Called directly instead of through Tick, so the update sees the wall flags exactly as set on
  // the line before. The event still carries the 5 points; the timer's own amount is cleared.
  r.thrusters->BoostUpdate();
  EXPECT_FLOAT_EQ(reported, 5.0f);
  EXPECT_FLOAT_EQ(timer.m_boostAmount, 0.0f) << "a failed grind loses its score";
  EXPECT_FLOAT_EQ(timer.m_timer, SKV::BoostTimer::START_TIME);
}

TEST_F(Grinding, TheThrustDisableTimeClearsTheWallOnlyFlagOnceAsItCrossesZero) {
  Racer r = MakeGrinder();
  // 0.02 - 1/60 = 0.0033 is still above zero after the first frame; the second takes it to
  // -0.0133, and that crossing clears the flag.
  r.state().thrustDisableTime = 0.02f;
  r.thrusters->thrustersDisabledWallsOnly = true;
  Tick();
  EXPECT_TRUE(r.thrusters->thrustersDisabledWallsOnly);
  Tick();
  EXPECT_LT(r.state().thrustDisableTime, 0.0f) << "left slightly negative";
  EXPECT_FALSE(r.thrusters->thrustersDisabledWallsOnly);
  // With the time already below zero there is no crossing left, so a flag raised now stays up.
  r.thrusters->thrustersDisabledWallsOnly = true;
  Tick();
  EXPECT_TRUE(r.thrusters->thrustersDisabledWallsOnly) << "cleared exactly once";
  EXPECT_LT(r.state().thrustDisableTime, 0.0f);
}

TEST_F(Grinding, TheBuffersBestLineSumsItsLinesAndTheFirstBestWins) {
  SKV::Thrusters::FlameData d;
  d.lineslastCheckBoost = {0.0f, 0.4f, 0.4f, 0.1f};
  EXPECT_EQ(SKV::BoostUpdates_ShipLogic::SumLines(d), 1);
  EXPECT_FLOAT_EQ(d.lastCheckBoost, 0.9f);
  d.lineslastCheckBoost = {0.0f, 0.0f};
  // With no line above zero there is no best one, and -1 says so.
  EXPECT_EQ(SKV::BoostUpdates_ShipLogic::SumLines(d), -1);
}

}  // namespace
}  // namespace RaceTests

namespace RaceTests {
namespace {

TEST_F(Grinding, AStoppedEngineRestartsAfterItsCountdown) {
  Racer r = MakeGrinder();
  Tick();
  for (auto& d : r.thrusters->m_boostValues) d.engineModifier = 0.0f;
  r.thrusters->_initEngine = false;
  r.thrusters->SetEngineInitTime(0.06f);
  // Three frames leave 0.06 - 0.05 = 0.01; the fourth goes to about -0.007 and starts the engine.
  Tick(3);  // 0.06 - 3/60 is not yet below 0
  EXPECT_FALSE(r.thrusters->InitEngine());
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].engineModifier, 0.0f) << "the engine stays cut meanwhile";
  EXPECT_FLOAT_EQ(r.ship->m_state.thrustPower, 0.0f);
  Tick();
  EXPECT_TRUE(r.thrusters->InitEngine());
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[0].engineModifier, 1.0f);
  // The 123 is not taken over, because the engine is running again by now.
  r.thrusters->SetResetEngineTime(123.0f);
  EXPECT_FLOAT_EQ(r.thrusters->ResetEngineTime(), 0.5f) << "while the engine runs the countdown rests at 0.5";
}

}  // namespace
}  // namespace RaceTests
