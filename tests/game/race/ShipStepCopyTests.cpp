// Where a step's state meets the ship: what a step changes goes onto the ship and comes back
// from it whole, and the thrusters' part joins the ship's own state for a step and goes back
// after it, so the live frame and the look-ahead lose nothing.

#include <bit>
#include <cstdint>

#include "RaceTestSupport.hpp"
#include "game/race/steps/ShipStepCopy.hpp"
#include "game/race/steps/ShipStepState.hpp"

namespace RaceTests {
namespace {

class ShipStepCopyTest : public RaceFixture {};

// Every float of the state a different value, none of them 0 or 1.
SKV::ShipStepState Scribbled(std::size_t boosters) {
  // The counter is raised before it is returned, so the first value handed out is 2.75 and the
  // next 3.0. Quarter steps of this size are exact in a float, so no two draws can round to the
  // same number.
  float next = 2.5f;
  auto v = [&next] { return next += 0.25f; };
  // The order in which the three arguments are evaluated is unspecified, so x need not get the
  // lowest value. The tests therefore compare with the written state and expect no literal
  // component.
  auto v3 = [&v] { return Vector3(v(), v(), v()); };
  SKV::ShipStepState s;
  for (Vector3* p : {&s.pos, &s.rotation, &s.oldPos, &s.vel, &s.m_pushForce, &s.m_thrustPower, &s.m_hitForce})
    *p = v3();
  // The seven vectors above use 21 draws, up to 7.75, so rotVelicity starts at 8.0.
  for (float* p : {&s.rotVelicity, &s.rotAccel, &s.rotAccel2, &s.m_rotationModifier, &s.thrustPower,
                   &s.resetEngineTime, &s.thrustDisableTime, &s.shakeTimer, &s.collisionDelay, &s.m_wallDelay,
                   &s.lastWallThrustPower, &s.m_currentThrustPower, &s.m_maxSpeed})
    *p = v();
  for (float& sample : s.thrustData) sample = v();
  s.m_pushCount = 7.0f;
  for (auto& line : s.bufferLines) line = {v3(), v3()};
  for (float& on : s.ThrustersOn) on = v();
  // inCutout is left out here, as bestThrustPower is above: the round trip is not meant to carry
  // either, and the copy test checks both apart.
  s.initEngine = s.thrustersDisabledWallsOnly = s.inBoost = s.wallBoostDisabled = true;
  s.m_disableThrusters = s.m_wasInBoost = s.m_wasInCutout = true;
  s.m_HitWallFlags = 0x5a;
  s.m_boostValues.resize(boosters);
  for (auto& d : s.m_boostValues) {
    d.current = v();
    d.engineModifier = v();
    d.lastCheckBoost = v();
  }
  return s;
}

// Comparing the bits is stricter than ==: it tells 0.0 from -0.0, and a NaN matches itself when
// its bits are the same.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

TEST_F(ShipStepCopyTest, AStateWrittenOntoAShipIsWhatTheShipFillsAgain) {
  Racer r = MakeRacer("Copy", Vector3(0, 1, 0));
  Tick();
  // The record count comes from the ship's own thrusters, so the size check further down compares
  // like with like.
  SKV::ShipStepState written = Scribbled(r.thrusters->m_boostValues.size());
  SKV::ShipStepCopy::WriteBack(written, *r.ship);
  // The state read into is a fresh one, so a field that Fill skips keeps its default, and one that
  // WriteBack skips comes back with the ship's earlier value instead of the scribbled one.
  SKV::ShipStepState read;
  SKV::ShipStepCopy::Fill(*r.ship, read);

  const struct {
    const char* name;
    // A pointer to member lets one loop check each field and name it on failure. A field added to
    // the state is covered only once it is set in Scribbled and listed here or checked below.
    Vector3 SKV::ShipStepState::*field;
  } vectors[] = {{"pos", &SKV::ShipStepState::pos},           {"rotation", &SKV::ShipStepState::rotation},
                 {"oldPos", &SKV::ShipStepState::oldPos},     {"vel", &SKV::ShipStepState::vel},
                 {"push", &SKV::ShipStepState::m_pushForce},  {"thrust", &SKV::ShipStepState::m_thrustPower},
                 {"hit", &SKV::ShipStepState::m_hitForce}};
  for (const auto& c : vectors) EXPECT_TRUE(Same(read.*c.field, written.*c.field)) << c.name;
  const struct {
    const char* name;
    float SKV::ShipStepState::*field;
  } floats[] = {{"rotVelicity", &SKV::ShipStepState::rotVelicity},
                {"rotAccel", &SKV::ShipStepState::rotAccel},
                {"rotAccel2", &SKV::ShipStepState::rotAccel2},
                {"modifier", &SKV::ShipStepState::m_rotationModifier},
                {"thrustPower", &SKV::ShipStepState::thrustPower},
                {"resetEngineTime", &SKV::ShipStepState::resetEngineTime},
                {"thrustDisableTime", &SKV::ShipStepState::thrustDisableTime},
                {"shakeTimer", &SKV::ShipStepState::shakeTimer},
                {"collisionDelay", &SKV::ShipStepState::collisionDelay},
                {"wallDelay", &SKV::ShipStepState::m_wallDelay},
                {"lastWallThrustPower", &SKV::ShipStepState::lastWallThrustPower},
                {"currentThrustPower", &SKV::ShipStepState::m_currentThrustPower},
                {"maxSpeed", &SKV::ShipStepState::m_maxSpeed},
                {"pushCount", &SKV::ShipStepState::m_pushCount}};
  for (const auto& c : floats) EXPECT_TRUE(Same(read.*c.field, written.*c.field)) << c.name;
  EXPECT_EQ(read.thrustData, written.thrustData);
  EXPECT_EQ(read.ThrustersOn, written.ThrustersOn);
  for (std::size_t k = 0; k < read.bufferLines.size(); ++k) {
    EXPECT_TRUE(Same(read.bufferLines[k].center, written.bufferLines[k].center)) << "line " << k;
    EXPECT_TRUE(Same(read.bufferLines[k].Direction, written.bufferLines[k].Direction)) << "line " << k;
  }
  EXPECT_TRUE(read.initEngine && read.thrustersDisabledWallsOnly && read.inBoost && read.wallBoostDisabled);
  EXPECT_TRUE(read.m_disableThrusters && read.m_wasInBoost && read.m_wasInCutout);
  EXPECT_EQ(read.m_HitWallFlags, written.m_HitWallFlags);
  // This has to stop the test on a mismatch, because the loop indexes the written records by the
  // size of the read ones.
  ASSERT_EQ(read.m_boostValues.size(), written.m_boostValues.size());
  for (std::size_t b = 0; b < read.m_boostValues.size(); ++b) {
    EXPECT_TRUE(Same(read.m_boostValues[b].current, written.m_boostValues[b].current)) << "booster " << b;
    EXPECT_TRUE(Same(read.m_boostValues[b].engineModifier, written.m_boostValues[b].engineModifier)) << b;
    EXPECT_TRUE(Same(read.m_boostValues[b].lastCheckBoost, written.m_boostValues[b].lastCheckBoost)) << b;
  }
  // What the boost step finds afresh in every step does not come back from the ship.
  EXPECT_FALSE(read.inCutout);
  EXPECT_EQ(read.bestThrustPower, 0.0f);
}


TEST_F(ShipStepCopyTest, TheThrustersPartJoinsTheShipsStateForAStepAndGoesBackAfterIt) {
  Racer r = MakeRacer("Borrow", Vector3(0, 1, 0));
  Tick();
  SKV::Thrusters& thrusters = *r.thrusters;
  const std::size_t boosters = r.ship->m_numBoosters;
  // Borrowing depends on this: with fewer records than boosters TakeIn falls back to a copy, as
  // the second half shows.
  ASSERT_EQ(thrusters.m_boostValues.size(), boosters);
  // Set on the thrusters and not on the state, so that finding 0.75 in the state later shows
  // TakeIn brought it over.
  thrusters.m_boostValues[0].current = 0.75f;
  thrusters.inBoost = true;
  SKV::ShipStepState& s = r.state();
  // Stale values, so that false and 0 after TakeIn show a reset and not merely an untouched
  // default.
  s.inCutout = true;
  s.bestThrustPower = 3.0f;

  // Each booster has its record: the step borrows them, and finds cutout and best thrust afresh.
  const auto records = SKV::ShipStepCopy::TakeIn(*r.ship, s, SKV::ShipStepCopy::Records::Borrow);
  EXPECT_EQ(records, SKV::ShipStepCopy::Records::Borrow);
  ASSERT_EQ(s.m_boostValues.size(), boosters);
  EXPECT_EQ(s.m_boostValues[0].current, 0.75f);
  EXPECT_TRUE(s.inBoost);
  EXPECT_FALSE(s.inCutout);
  EXPECT_EQ(s.bestThrustPower, 0.0f);
  s.m_boostValues[0].current = 0.5f;
  s.inBoost = false;
  s.wallBoostDisabled = true;
  // GiveBack needs the mode that TakeIn returned, not the one asked for, since the two can differ.
  SKV::ShipStepCopy::GiveBack(s, *r.ship, records);
  ASSERT_EQ(thrusters.m_boostValues.size(), boosters);
  EXPECT_EQ(thrusters.m_boostValues[0].current, 0.5f);
  EXPECT_FALSE(thrusters.inBoost);
  EXPECT_TRUE(thrusters.wallBoostDisabled);
  EXPECT_TRUE(s.m_boostValues.empty()) << "between steps the records live on the thrusters alone";

  // Thrusters short of a record for each booster: the step works on a copy, which comes back
  // element by element and leaves the ship's state holding none either.
  thrusters.m_boostValues.resize(boosters - 1);
  // Borrow is asked for again but cannot be granted. The ship needs at least two boosters here, or
  // the shortened list would have no record 0 for the checks below.
  const auto copied = SKV::ShipStepCopy::TakeIn(*r.ship, s, SKV::ShipStepCopy::Records::Borrow);
  EXPECT_EQ(copied, SKV::ShipStepCopy::Records::Copy);
  // The state still gets one record for each booster, so a step can index them all although the
  // thrusters hold one fewer.
  ASSERT_EQ(s.m_boostValues.size(), boosters);
  // The 0.5 written in the first half: it went back to the thrusters, and the copy picks it up
  // from there.
  EXPECT_EQ(s.m_boostValues[0].current, 0.5f);
  s.m_boostValues[0].current = 0.25f;
  SKV::ShipStepCopy::GiveBack(s, *r.ship, copied);
  // Giving back a copy does not lengthen the thrusters' list; the extra record the state held is
  // dropped.
  ASSERT_EQ(thrusters.m_boostValues.size(), boosters - 1);
  EXPECT_EQ(thrusters.m_boostValues[0].current, 0.25f);
  EXPECT_TRUE(s.m_boostValues.empty());
}

}  // namespace
}  // namespace RaceTests
