// Level collision: the zone counters, the buffer lines that push a fast ship off a wall, and
// the move itself.

#include <cmath>

#include "RaceTestSupport.hpp"
#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"

namespace RaceTests {
namespace {

using LevelCollision = RaceFixture;

// Just out of the capsule's reach (radius 0.3) but within the left buffer lines'.
constexpr float kNearWallX = -0.34f;

TEST_F(LevelCollision, BeforeTheStartTheShipIsNotMovedAndItsZoneCountersHold) {
  RacerOptions options;
  options.start = false;
  Racer r = MakeRacer("Waiting", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  r.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  r.zone->chargeZoneTimer = 5;
  r.zone->inSlowZoneTime = 5;
  Tick(3);
  EXPECT_EQ(r.ship->m_state.pos, Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(r.zone->chargeZoneTimer, 5);
  EXPECT_TRUE(r.controller->enabled()) << "enabled by the first level collision";
}

TEST_F(LevelCollision, ZoneCountersCountDownOncePerFrameToZero) {
  Racer r = MakeRacer("Counting", Vector3(0.0f, 1.0f, 0.0f));
  r.zone->chargeZoneTimer = 5;
  r.zone->inCutoutZoneTime = 2;
  r.zone->inSlowZoneTime = 1;
  r.zone->inWindZoneTime = 3;
  r.zone->inInstantBoostFrame = 4;
  Tick(3);
  EXPECT_EQ(r.zone->chargeZoneTimer, 2);
  EXPECT_EQ(r.zone->inCutoutZoneTime, 0);
  EXPECT_EQ(r.zone->inSlowZoneTime, 0);
  EXPECT_EQ(r.zone->inWindZoneTime, 0);
  EXPECT_EQ(r.zone->inInstantBoostFrame, 1);
}

TEST_F(LevelCollision, TheVerticalVelocityNeverMovesTheShip) {
  Racer r = MakeRacer("Flat", Vector3(0.0f, 1.0f, 0.0f));
  r.state().vel = Vector3(0.0f, 5.0f, 0.0f);
  Tick();
  EXPECT_FLOAT_EQ(r.ship->m_state.pos.y, 1.0f);
  EXPECT_FLOAT_EQ(r.state().vel.y, 0.0f);
}

class BufferPush : public LevelCollision {
 protected:
  // A ship at 10 units per step along a wall on its left.
  Racer FastAlongWall(std::string_view leftTag = Tags::MATERIAL_TYPE_SOLID, float speed = 10.0f) {
    MakeWall({{kNearWallX, -100.0f}, {kNearWallX, 3000.0f}}, leftTag, "Left");
    Racer r = MakeRacer("Fast", Vector3(0.0f, 1.0f, 0.0f));
    Tick(7);  // past the collision delay; nearly no speed yet
    r.object->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    r.ship->m_state.pos = Vector3(0.0f, 1.0f, 0.0f);
    r.state().vel = Vector3(0.0f, 0.0f, speed);
    return r;
  }
};

TEST_F(BufferPush, AFastShipIsPushedOffTheWallWithoutGainingSpeed) {
  Racer r = FastAlongWall();
  float multiplier = 1.0f;
  SKV::BaseSpeed_PlayerAssist::BaseSpeed(multiplier, r.racer);
  const float speedAfterThrust = 10.0f + 2.2f * 0.06f - 100.0f * 0.0018f * multiplier * 0.5f;
  Tick();
  // The rear-left line (the unit blend of left and back by 0.6, 0.825 long) meets the wall
  // furthest along: the push is along its offset from the wall, (0.5547, 0, 0.8321), x
  // (1 / 0.55 + 1)^2 x 1 x 0.2.
  const float s = (1.0f / 0.55f + 1.0f) * (1.0f / 0.55f + 1.0f);
  const Vector3 expected = Vector3(0.4f, 0.0f, 0.6f).normalized() * s * 0.2f;
  EXPECT_NEAR(r.ship->m_state.m_pushForce.x, expected.x, 1e-3f);
  EXPECT_NEAR(r.ship->m_state.m_pushForce.z, expected.z, 1e-3f);
  EXPECT_EQ(r.ship->m_state.m_pushCount, 2);
  EXPECT_NEAR(r.state().vel.magnitude(), speedAfterThrust, 1e-3f);
  EXPECT_GT(r.state().vel.x, 0.5f) << "turned away from the wall";
}

TEST_F(BufferPush, BelowTheMinimumSpeedThereIsNoPush) {
  Racer r = FastAlongWall(Tags::MATERIAL_TYPE_SOLID, 7.9f);
  Tick();
  EXPECT_EQ(r.ship->m_state.m_pushForce, Vector3::zero);
  EXPECT_NEAR(r.state().vel.x, 0.0f, 1e-5f);
}

TEST_F(BufferPush, InsideACutoutZoneTheBufferIsOff) {
  Racer r = FastAlongWall();
  r.zone->inCutoutZoneTime = 5;
  Tick();
  EXPECT_EQ(r.ship->m_state.m_pushForce, Vector3::zero);
  EXPECT_GT(r.ship->m_state.pos.z, 9.0f) << "the ship still moves";
}

TEST_F(BufferPush, OnlyTheLastHitObjectIsTestedForTheSolidTag) {
  // Solid on the right, a boost wall on the left: the left lines cast last.
  MakeWall({{-kNearWallX, -100.0f}, {-kNearWallX, 3000.0f}}, Tags::MATERIAL_TYPE_SOLID, "Right");
  Racer r = FastAlongWall(Tags::MATERIAL_TYPE_WALLBOOST);
  Tick();
  EXPECT_EQ(r.ship->m_state.m_pushForce, Vector3::zero);
}

TEST(BufferPushForce, ScalesWithSpeedAboveTheBandAndPicksTheFirstLongestOffset) {
  using SKV::LevelCollide_ShipLogic;
  const float s = (1.0f / 0.55f + 1.0f) * (1.0f / 0.55f + 1.0f);
  EXPECT_NEAR(s, 7.942f, 1e-3f);
  struct Case {
    const char* what;
    std::array<Vector3, 4> offsets;  // rear left, rear right, left, right
    float speed;
    float count;
    Vector3 expected;
  };
  const Vector3 x(1.0f, 0.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
  const Case cases[] = {
      {"within the band", {{x * 0.2f, {}, {}, {}}}, 20.0f, 1.0f, x * s * 0.2f},
      {"at the top of the band", {{x * 0.2f, {}, {}, {}}}, 30.0f, 1.0f, x * s * 0.2f},
      {"above it: grows linearly", {{x * 0.2f, {}, {}, {}}}, 52.0f, 1.0f, x * s * 0.2f * 2.0f},
      {"depth does not count", {{x * 0.05f, {}, {}, {}}}, 20.0f, 1.0f, x * s * 0.2f},
      {"the longest offset wins", {{x * 0.1f, {}, z * 0.3f, {}}}, 20.0f, 1.0f, z * s * 0.2f},
      {"a tie goes to the earlier", {{{}, x * 0.3f, z * 0.3f, {}}}, 20.0f, 1.0f, x * s * 0.2f},
      {"horizontal only", {{Vector3(0.1f, 0.1f, 0.0f), {}, {}, {}}}, 20.0f, 1.0f, x * s * 0.2f},
      {"a second push this frame is halved", {{x * 0.2f, {}, {}, {}}}, 20.0f, 2.0f, x * s * 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector3 push = LevelCollide_ShipLogic::BufferPush(c.offsets, Vector3(0.0f, 0.0f, c.speed), 0.55f,
                                                            8.0f, 30.0f, 0.2f, c.count);
    EXPECT_NEAR(push.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(push.y, 0.0f, 1e-6f);
    EXPECT_NEAR(push.z, c.expected.z, 1e-4f);
  }
}

}  // namespace
}  // namespace RaceTests
