// The look-ahead: what the owner of a ship predicts and publishes, how the points travel,
// and how every other device moves its copy of the ship along them.

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "RaceTestSupport.hpp"
#include "game/core/util/BytePacking.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"

namespace RaceTests {
namespace {

using SKV::NetworkedShip;
using SKV::PredictiveInterpolation;

struct Point {
  Vector3 position;
  float yaw;
  float offset;
  int hit;
};

class LookAhead : public RaceFixture {
 protected:
  // Everything the run reports, straight from the callback.
  std::vector<Point> Predict(Racer& r, float duration = 1.0f) {
    std::vector<Point> points;
    r.racer->clientPrediction->CreateAndSendSimulations(
        *r.ship, duration, [&](Vector3 p, float yaw, float offset, int hit, bool) { points.push_back({p, yaw, offset, hit}); });
    return points;
  }

  // A started ship whose boosters give nothing: it keeps the velocity it is given, less a
  // little drag.
  Racer Coaster(const std::string& name, Vector3 position, Vector3 velocity) {
    RacerOptions options;
    options.spawned = true;
    Racer r = MakeRacer(name, position, 0.0f, options);
    for (auto& booster : r.thrusters->m_boostValues) booster.absMax = booster.current = 0.0f;
    r.state().vel = velocity;
    return r;
  }

  // A thin solid strip beside a ship's +z path at half its capsule's radius, from z0 to
  // z1: the look-ahead's front-right probe (the radius long, 45 degrees ahead) meets it
  // that far ahead of the ship while the ship passes.
  void Strip(const Racer& r, float z0, float z1) {
    const float x = 0.5f * r.controller->radius();
    MakeWall({Vector2(x, z0), Vector2(x, z1)});
  }

  // The owner's packed arrays as they stand in its replicated state.
  static std::array<std::uint8_t, NetworkedShip::kPackedPointBytes> PointBytes(NetworkedShip& owner) {
    std::array<std::uint8_t, NetworkedShip::kPackedPointBytes> bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = owner.NET_SimulatedPoints().Get(static_cast<int>(k));
    return bytes;
  }
  static std::array<std::uint8_t, NetworkedShip::kPackedRotationBytes> YawBytes(NetworkedShip& owner) {
    std::array<std::uint8_t, NetworkedShip::kPackedRotationBytes> bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k)
      bytes[k] = owner.NET_SimulatedRotations().Get(static_cast<int>(k));
    return bytes;
  }

  // What replication does: the owner's published arrays reach the other device, which
  // hears of each change. The times arrive on the remote's clock, which reads 0 where the
  // owner's set began.
  void Replicate(NetworkedShip& owner, NetworkedShip& remote) {
    remote.PredictedPoints().m_simulatedCount = owner.totalSimulations();
    for (int k = 0; k < NetworkedShip::kSimulatedSlots; ++k)
      remote.PredictedPoints().m_simulatedCols[static_cast<std::size_t>(k)] = owner.SimulatedCol().Get(k);
    remote.ReceiveSimulatedRotations(YawBytes(owner));
    std::array<float, NetworkedShip::kSimulatedSlots> times{};
    for (int k = 0; k < NetworkedShip::kSimulatedSlots; ++k)
      times[static_cast<std::size_t>(k)] = owner.NET_SimulatedTimestamps().Get(k) - base;
    remote.ReceiveSimulatedTimestamps(times);
    remote.ReceiveSimulatedPoints(PointBytes(owner));
  }

  // A ship owned by this device, with its replicated state.
  Racer Owner(const std::string& name, Vector3 position) {
    RacerOptions options;
    options.spawned = true;
    return MakeRacer(name, position, 0.0f, options);
  }

  // A ship shown on this device and owned by another.
  Racer Remote(const std::string& name, Vector3 position) {
    network->networked = true;
    Racer r = MakeRacer(name, position);
    r.racer->SetNetworkState(true, false);
    return r;
  }

  // Points published by a ship owned elsewhere, one every 0.2 s of shared time from `base`.
  void Publish(NetworkedShip& owner, const std::vector<Vector3>& points, const std::vector<float>& yaws) {
    owner.SettotalSimulations(0);
    base = owner.SimulationTime() + owner.SimulationTickLength();
    for (std::size_t i = 0; i < points.size(); ++i)
      owner.AddSimulatedPoint(points[i], yaws[i], 0.2f * static_cast<float>(i), -1, true);
  }

  // Where the last published set began on the shared clock.
  float base = 0.0f;

  // Advances the shared clock and the remote ship by one frame.
  void Frame(Racer& remote) {
    remote.racer->SetSimulationTime(remote.racer->SimulationTime() + kStep);
    Tick();
    remote.racer->clientPrediction->InterpolateClientSimulation();
  }
};

// --- the owner's run -----------------------------------------------------------------------------

TEST_F(LookAhead, AContactFreeSecondReportsFivePointsAtTheForcedSteps) {
  Racer r = Coaster("Free", Vector3(0, 1, 0), Vector3(0, 0, 1));
  const auto points = Predict(r);
  ASSERT_EQ(points.size(), 5u);
  const float offsets[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
  const int hits[] = {0, -1, -1, -1, -1};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(points[i].offset, offsets[i]) << i;
    EXPECT_EQ(points[i].hit, hits[i]) << i;
  }
  EXPECT_EQ(points[0].position, Vector3(0, 1, 0));
  // Step 12 has moved the ship 12 steps of (about) one unit.
  EXPECT_NEAR(points[1].position.z, 12.0f, 0.2f);
  EXPECT_LT(points[1].position.z, points[2].position.z);

  // Through the racer: five slots, timed on the shared clock plus one network tick.
  const float now = r.racer->SimulationTime(), tick = r.racer->SimulationTickLength();
  EXPECT_GT(tick, 0.0f);
  r.racer->CreateAndSendSimulations();
  EXPECT_EQ(r.racer->totalSimulations(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(r.racer->NET_SimulatedTimestamps().Get(i), now + tick + offsets[i], 1e-4f) << i;
    EXPECT_EQ(r.racer->SimulatedCol().Get(i), hits[i]) << i;
  }
}

TEST_F(LookAhead, ContactsCloserThanAFrameOrTwoToTheLastReportedOneAreLeftOut) {
  // At step i the probes leave from where i - 1 steps of one unit took the ship: strips
  // beside z = 2, 3 and 6 meet them at steps 3, 4 and 7 only.
  Racer r = Coaster("Contacts", Vector3(0, 1, 0), Vector3(0, 0, 1));
  const float ahead = 0.5f * r.controller->radius();
  for (float z : {2.0f, 3.0f, 6.0f}) Strip(r, z + ahead - 0.25f, z + ahead + 0.25f);
  const auto points = Predict(r);
  std::vector<float> offsets;
  for (const Point& p : points) offsets.push_back(p.offset);
  const std::vector<float> expected = {0.0f, 3 / 60.0f, 7 / 60.0f, 0.2f, 0.4f, 0.6f, 0.8f};
  ASSERT_EQ(offsets.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(offsets[i], expected[i], 1e-6f) << i;
}

TEST_F(LookAhead, ARunAlongAWallStopsPublishingAtNinePoints) {
  Racer r = Coaster("Grinder", Vector3(0, 1, 0), Vector3(0, 0, 1));
  Strip(r, -5.0f, 100.0f);
  const auto points = Predict(r);
  EXPECT_GT(points.size(), 9u) << "a contact every third step, and the forced ones";
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].offset, points[i - 1].offset);

  const float start = r.racer->SimulationTime() + r.racer->SimulationTickLength();
  r.racer->CreateAndSendSimulations();
  EXPECT_EQ(r.racer->totalSimulations(), 9);
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(r.racer->NET_SimulatedTimestamps().Get(i) - start, points[static_cast<std::size_t>(i)].offset, 1e-4f)
        << i;
  // The tenth slot was never written: it still travels as the packing of zero.
  std::array<Vector3, NetworkedShip::kSimulatedSlots> unpacked{};
  ASSERT_TRUE(SKV::BytePacking::UnpackVector3s(PointBytes(*r.racer), 400, 2, unpacked));
  EXPECT_EQ(unpacked[9], Vector3::zero);
}

TEST_F(LookAhead, TheShipsPoseAndBufferLinesEndAsTheyWere) {
  RacerOptions options;
  options.thrustingLines = true;
  Racer r = MakeRacer("Pose", Vector3(3, 1, -4), 30.0f, options);
  MakeWall({Vector2(-20, 10), Vector2(20, 10)});
  Tick(20);  // under way, turning lines and all
  r.input->LeftBoost(true);
  r.input->SetLeft(true);
  Tick(5);
  const Vector3 pos = r.ship->m_state.pos, rot = r.ship->m_state.rotation, vel = r.state().vel;
  auto lines = [&] {
    std::vector<Vector3> v;
    for (auto* line : {&r.ship->m_bufferLineLeft, &r.ship->m_bufferLineRight, &r.ship->m_bufferLineRearLeft,
                       &r.ship->m_bufferLineRearRight}) {
      v.push_back((*line)->center);
      v.push_back((*line)->Direction);
    }
    return v;
  };
  const auto before = lines();
  const auto points = Predict(r);
  ASSERT_GE(points.size(), 5u);
  EXPECT_NE(points.back().position, pos) << "the run went somewhere";
  EXPECT_EQ(r.ship->m_state.pos, pos);
  EXPECT_EQ(r.ship->m_state.rotation, rot);
  EXPECT_EQ(r.state().vel, vel) << "the run works on its copy";
  EXPECT_EQ(lines(), before);
}

TEST_F(LookAhead, ARunLeavesNothingBehindThatChangesTheNextOne) {
  // Along a wall, so the contact steps and the wall response act too: a second run from
  // the same ship reports the same points to the bit.
  Racer r = Coaster("Twice", Vector3(0, 1, 0), Vector3(0, 0, 1));
  Strip(r, -5.0f, 100.0f);
  const auto first = Predict(r), second = Predict(r);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), 5u) << "the wall must add contact points";
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(first[k].position, second[k].position) << "point " << k;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first[k].yaw), std::bit_cast<std::uint32_t>(second[k].yaw)) << k;
    EXPECT_EQ(first[k].offset, second[k].offset) << "point " << k;
  }
}

TEST_F(LookAhead, CachedStateGoesBackOntoTheShipWhole) {
  Racer r = MakeRacer("Cache", Vector3(1, 1, 1), 45.0f);
  Tick(10);
  auto& cv = r.racer->clientPrediction->cv;
  r.racer->clientPrediction->InitCachedVars(*r.ship);
  EXPECT_EQ(cv.state.vel, r.state().vel);
  EXPECT_EQ(cv.m_posBeforeSim, r.ship->m_state.pos);
  EXPECT_EQ(cv.state.m_boostValues.size(), 2u);
  EXPECT_FLOAT_EQ(cv.state.m_boostValues[0].current, r.thrusters->m_boostValues[0].current);
  EXPECT_FLOAT_EQ(cv.tuning.bufferBoxScale, r.ship->bufferScale);
  EXPECT_FALSE(cv.state.inCutout);

  cv.state.vel = Vector3(2, 0, 3);
  cv.state.rotVelicity = 1.5f;
  cv.m_posBeforeSim = Vector3(7, 1, 8);
  cv.state.m_boostValues[1].current = 0.25f;
  cv.br_dirBeforeSim = Vector3(0, 0, 9);
  cv.tuning._initEngine = false;
  cv.tuning._resetEngineTime = 0.2f;
  r.racer->clientPrediction->ApplyCachedVars(*r.ship);
  EXPECT_EQ(r.state().vel, Vector3(2, 0, 3));
  EXPECT_FLOAT_EQ(r.state().rotVelicity, 1.5f);
  EXPECT_EQ(r.ship->m_state.pos, Vector3(7, 1, 8));
  EXPECT_EQ(r.object->transform().position(), Vector3(7, 1, 8)) << "the body is placed too";
  EXPECT_FLOAT_EQ(r.thrusters->m_boostValues[1].current, 0.25f);
  EXPECT_EQ(r.ship->m_bufferLineRight->Direction, Vector3(0, 0, 9));
  EXPECT_FALSE(r.thrusters->_initEngine);
  EXPECT_FLOAT_EQ(r.thrusters->_resetEngineTime, 0.2f);
}

// How far the look-ahead strays from what the ship then does with the same input. The
// look-ahead repeats the ship's frame with two differences. (1) The live frame moves by the
// velocity of the frame before and then accelerates; a look-ahead step accelerates and then
// moves. So at step n the look-ahead is ahead by exactly v(n) - v(0), the velocity the ship
// gains meanwhile (per 1/60 s step): on a straight that is the whole divergence, and it is
// asserted to a hundredth of a unit. (2) From step 15 on it drops the boosters' second
// turning term, so a ship held in a turn spins more slowly ahead than it will. The ship's
// velocity lags its heading, so the path bends far less than the nose; the test holds that
// part under a tenth of the distance flown. Remote devices get a new set every seventh
// frame and so mostly follow the first segment (0 to 0.2 s), where (2) has not begun.
TEST_F(LookAhead, DivergenceFromTheLiveShipOverOneSecond) {
  struct Case {
    const char* what;
    bool holdLeft;
    float turnShare;  // of the distance flown, allowed for difference (2)
  };
  const Case cases[] = {{"straight, accelerating", false, 0.0f}, {"turning left throughout", true, 0.1f}};
  for (const Case& c : cases) {
    Racer r = MakeRacer(std::string("Diverge ") + c.what, Vector3(0, 1, -150), 0.0f);
    Tick(30);  // under way
    if (c.holdLeft) {
      r.input->SetLeft(true);
      r.input->LeftBoost(true);
      Tick(3);
    }
    const auto points = Predict(r);
    ASSERT_EQ(points.size(), 5u) << c.what << ": open space, no contacts";
    std::vector<Vector3> live{r.ship->m_state.pos}, velocity{r.state().vel};
    for (int frame = 1; frame <= 48; ++frame) {
      Tick();
      if (frame % 12 != 0) continue;
      live.push_back(r.ship->m_state.pos);
      velocity.push_back(r.state().vel);
    }
    float worst = 0.0f, worstBeyondOrder = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector3 d = points[i].position - live[i];
      const float apart = std::sqrt(d.x * d.x + d.z * d.z);
      const float order = (velocity[i] - velocity[0]).magnitude();
      const float flown = (live[i] - live[0]).magnitude();
      worst = std::max(worst, apart);
      worstBeyondOrder = std::max(worstBeyondOrder, apart - order);
      const bool turnBegun = i * 12 >= 15;
      const float allowed = order + 0.01f + (turnBegun ? c.turnShare * flown : 0.0f);
      EXPECT_LE(apart, allowed) << c.what << " at " << points[i].offset << " s";
    }
    const float path = (live.back() - live.front()).magnitude();
    std::printf("[ look-ahead ] %s: %.2f units apart at most over 0.8 s (%.1f%% of the %.0f flown); "
                "%.2f beyond the step-order offset\n",
                c.what, worst, 100.0f * worst / path, path, worstBeyondOrder);
    Platform::Object::Destroy(r.object);
    Tick();
    ships->LoadedShips.clear();
  }
}

// --- on the wire ---------------------------------------------------------------------------------

TEST_F(LookAhead, PackedPointsAndYawsArriveAsTheOwnerSentThem) {
  Racer owner = Owner("Owner", Vector3(0, 1, 0));
  Racer remote = Remote("Remote", Vector3(50, 1, 0));
  const std::vector<Vector3> sent = {Vector3(123.456f, 0, -7.004f), Vector3(-400, 0.5f, 400),
                                     Vector3(399.99f, -1.25f, 0.015f), Vector3(-0.005f, 0, 2.5f)};
  Publish(*owner.racer, sent, {0.0f, 359.9f, 180.2f, 42.0f});
  Replicate(*owner.racer, *remote.racer);

  EXPECT_EQ(remote.racer->SimulatedCount(), 4);
  EXPECT_EQ(remote.racer->SimulatedPoints()[0], Vector3(123.46f, 0, -7.0f));
  for (std::size_t i = 0; i < sent.size(); ++i)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(remote.racer->SimulatedPoints()[i][c], sent[i][c], 0.005f + 1e-4f) << i << "," << c;
  const int yaws[] = {0, 359, 180, 42};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(remote.racer->SimulatedRotations()[i], yaws[i]);
  for (int i = 0; i < NetworkedShip::kSimulatedSlots; ++i)
    EXPECT_FLOAT_EQ(remote.racer->SimulatedTimestamps()[static_cast<std::size_t>(i)] + base,
                    owner.racer->NET_SimulatedTimestamps().Get(i))
        << i;

  // -400 is 17 zero bits; 400 is 80,000. Slot 1's x is stream bits 51..67, its z 85..101.
  const auto wire = PointBytes(*owner.racer);
  auto field = [&](int first) {
    std::uint32_t v = 0;
    for (int b = 0; b < 17; ++b)
      if (wire[static_cast<std::size_t>((first + b) / 8)] & (1u << ((first + b) % 8)))
        v |= 1u << b;
    return v;
  };
  EXPECT_EQ(field(51), 0u);
  EXPECT_EQ(field(85), 80000u);
  // Past the packed form's last field the bits stay clear.
  EXPECT_EQ(wire[63] & 0xC0, 0);
  EXPECT_EQ(YawBytes(*owner.racer)[11] & 0xFC, 0);
}

TEST_F(LookAhead, APointBeyondTheWireRangeIsHeldAtItsEdge) {
  Racer owner = Owner("Far", Vector3(0, 1, 0));
  Publish(*owner.racer, {Vector3(0, 0, 0), Vector3(650, 0, -1000)}, {0, 0});
  std::array<Vector3, NetworkedShip::kSimulatedSlots> unpacked{};
  ASSERT_TRUE(SKV::BytePacking::UnpackVector3s(PointBytes(*owner.racer), 400, 2, unpacked));
  EXPECT_EQ(unpacked[1], Vector3(400, 0, -400)) << "not wrapped into a wrong value, nor the whole set lost";
  EXPECT_EQ(unpacked[0], Vector3::zero);
}

// --- the other devices ---------------------------------------------------------------------------

TEST_F(LookAhead, ARemoteShipFollowsThePointsAndCarriesOnPastTheLast) {
  Racer owner = Owner("Leader", Vector3(0, 1, 0));
  Racer remote = Remote("Follower", Vector3(0, 1, 0));
  // 10 units per 0.2 s along +x.
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0), Vector3(20, 1, 0), Vector3(30, 1, 0)}, {90, 90, 90, 90});
  auto& prediction = *remote.racer->clientPrediction;
  prediction.ResetInterpolation(Vector3(0, 1, 0), 90);
  remote.racer->SetSimulationTime(0.0f);
  Replicate(*owner.racer, *remote.racer);
  EXPECT_FLOAT_EQ(prediction.firstSimulatedTarget, 0.2f);
  EXPECT_FLOAT_EQ(prediction.interpolateSpeed, 50.0f);
  EXPECT_NEAR(remote.racer->movementVelocity.x, 50.0f / 60.0f, 1e-5f);

  for (int f = 0; f < 36; ++f) Frame(remote);  // 0.6 s: the last point
  EXPECT_EQ(prediction.currentSimulatedEntry, 2);
  EXPECT_NEAR(remote.object->transform().position().x, 30.0f, 1.0f);
  EXPECT_NEAR(remote.object->transform().position().z, 0.0f, 1e-3f);
  for (int f = 0; f < 12; ++f) Frame(remote);  // the points are used up
  EXPECT_EQ(prediction.currentSimulatedEntry, 2);
  EXPECT_NEAR(remote.object->transform().position().x, 40.0f, 1.0f) << "on in the last direction";
}

TEST_F(LookAhead, ARemoteShipBehindItsPointSpeedsUpByTwiceTheGap) {
  Racer owner = Owner("Ahead", Vector3(0, 1, 0));
  Racer remote = Remote("Behind", Vector3(-4, 1, 0));
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0)}, {90, 90});
  remote.racer->clientPrediction->ResetInterpolation(Vector3(-4, 1, 0), 90);
  remote.racer->SetSimulationTime(0.0f);
  Replicate(*owner.racer, *remote.racer);
  // 4 units short of where it should be (the segment's start, at time 0).
  EXPECT_NEAR(remote.racer->clientPrediction->interpolateSpeed, 50.0f + 2.0f * 4.0f, 1e-4f);
}

TEST_F(LookAhead, AYawFrom350To10TurnsThroughNorth) {
  Racer owner = Owner("Turner", Vector3(0, 1, 0));
  Racer remote = Remote("Turned", Vector3(0, 1, 0));
  remote.object->transform().SetEulerAngles(Vector3(0, 350, 0));
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(0, 1, 10)}, {350, 10});
  Replicate(*owner.racer, *remote.racer);
  // +20 degrees over 0.2 s, no mismatch with the ship's own yaw.
  EXPECT_NEAR(remote.racer->clientPrediction->rotateInterpolateSpeed, 100.0f, 1e-2f);
}

TEST_F(LookAhead, TheOwnersDeviceNeverInterpolatesItsOwnShip) {
  Racer owner = Owner("Mine", Vector3(5, 1, 5));
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0)}, {0, 0});
  owner.racer->clientPrediction->NewInterpolationData();
  owner.racer->clientPrediction->InterpolateClientSimulation();
  EXPECT_EQ(owner.object->transform().position(), Vector3(5, 1, 5));
}

// --- what other devices send is checked ---------------------------------------------------------

TEST_F(LookAhead, ACountBeyondTheArraysIsHeldToThem) {
  Racer owner = Owner("Boaster", Vector3(0, 1, 0));
  Racer remote = Remote("Listener", Vector3(0, 1, 0));
  std::vector<Vector3> points;
  std::vector<float> yaws;
  for (int i = 0; i < 9; ++i) {
    points.push_back(Vector3(10.0f * static_cast<float>(i), 1, 0));
    yaws.push_back(90);
  }
  Publish(*owner.racer, points, yaws);
  owner.racer->SettotalSimulations(1000);  // as another device may claim
  remote.racer->SetSimulationTime(0.0f);
  Replicate(*owner.racer, *remote.racer);
  EXPECT_EQ(remote.racer->SimulatedCount(), NetworkedShip::kSimulatedSlots);
  for (int f = 0; f < 180; ++f) Frame(remote);  // far past every slot
  EXPECT_LE(remote.racer->clientPrediction->currentSimulatedEntry, NetworkedShip::kSimulatedSlots - 2);
  const Vector3 p = remote.object->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));

  remote.racer->PredictedPoints().m_simulatedCount = -3;
  remote.racer->clientPrediction->NewInterpolationData();
  EXPECT_FLOAT_EQ(remote.racer->clientPrediction->firstSimulatedTarget, 0.0f) << "no segment to follow";
}

TEST_F(LookAhead, TimesThatAreNotFiniteOrDoNotIncreaseAreNotFollowed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::array<float, 3> times;
  };
  const Case cases[] = {{"a time that is not a number", {0.0f, nan, 0.4f}},
                        {"an endless time", {0.0f, 0.2f, inf}},
                        {"times that stand still", {0.0f, 0.0f, 0.4f}},
                        {"times that go back", {0.0f, 0.4f, 0.2f}},
                        {"times a microsecond apart", {0.0f, 0.2f, 0.200001f}},
                        {"times far ahead of the shared clock", {0.0f, 0.2f, 60.0f}},
                        {"times long past", {-30.0f, -29.8f, -29.6f}}};
  Racer owner = Owner("Sender", Vector3(0, 1, 0));
  Racer remote = Remote("Receiver", Vector3(0, 1, 0));
  auto& prediction = *remote.racer->clientPrediction;
  for (const Case& c : cases) {
    Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0), Vector3(20, 1, 0)}, {90, 90, 90});
    for (int i = 0; i < 3; ++i) owner.racer->NET_SimulatedTimestamps().Set(i, base + c.times[static_cast<std::size_t>(i)]);
    prediction.ResetInterpolation(Vector3(0, 1, 0), 90);
    remote.object->transform().SetPosition(Vector3(0, 1, 0));
    remote.racer->SetSimulationTime(0.0f);
    console.Clear();
    Replicate(*owner.racer, *remote.racer);
    EXPECT_FLOAT_EQ(prediction.firstSimulatedTarget, 0.0f) << c.what;
    EXPECT_EQ(console.Count(Platform::LogType::Warning, "[PredictiveInterpolation]"), 1u) << c.what;
    for (int f = 0; f < 30; ++f) Frame(remote);
    EXPECT_EQ(remote.object->transform().position(), Vector3(0, 1, 0)) << c.what << ": holds still";
    EXPECT_TRUE(std::isfinite(prediction.interpolateSpeed) && std::isfinite(prediction.rotateInterpolateSpeed))
        << c.what;
  }
  // The next sound set is followed again, also with two points one step apart (a contact
  // just before a forced point).
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0), Vector3(20, 1, 0)}, {90, 90, 90});
  owner.racer->NET_SimulatedTimestamps().Set(1, base + kStep);
  Replicate(*owner.racer, *remote.racer);
  EXPECT_NEAR(prediction.firstSimulatedTarget, kStep, 1e-5f);
}

// Times as a hostile device may write them, without the shared clock's offset: increasing
// denormals would make the segment's speed endless and the ship's place no number.
TEST_F(LookAhead, DenormalTimesFromAPeerMoveNothing) {
  Racer owner = Owner("Forger", Vector3(0, 1, 0));
  Racer remote = Remote("Forged at", Vector3(0, 1, 0));
  auto& prediction = *remote.racer->clientPrediction;
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(300, 1, 0), Vector3(-300, 1, 0)}, {90, 90, 90});
  prediction.ResetInterpolation(Vector3(0, 1, 0), 90);
  remote.object->transform().SetPosition(Vector3(0, 1, 0));
  remote.racer->SetSimulationTime(0.0f);
  Replicate(*owner.racer, *remote.racer);
  std::array<float, NetworkedShip::kSimulatedSlots> times{};
  const float denormal = std::numeric_limits<float>::denorm_min();
  for (int k = 0; k < 3; ++k) times[static_cast<std::size_t>(k)] = denormal * static_cast<float>(k + 1);
  console.Clear();
  remote.racer->ReceiveSimulatedTimestamps(times);
  remote.racer->ReceiveSimulatedPoints(PointBytes(*owner.racer));
  EXPECT_FLOAT_EQ(prediction.firstSimulatedTarget, 0.0f);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "closer together than a step"));
  for (int f = 0; f < 30; ++f) Frame(remote);
  EXPECT_EQ(remote.object->transform().position(), Vector3(0, 1, 0));
  EXPECT_EQ(remote.racer->movementVelocity, Vector3::zero);
}

TEST_F(LookAhead, PackedFieldsBeyondTheirRangeMakeNoSetToFollow) {
  Racer owner = Owner("Garbler", Vector3(0, 1, 0));
  Racer remote = Remote("Victim of garbage", Vector3(0, 1, 0));
  Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0)}, {90, 90});
  // Every field 131,071: beyond 80,000.
  for (std::size_t k = 0; k < NetworkedShip::kPackedPointBytes; ++k)
    owner.racer->NET_SimulatedPoints().Set(static_cast<int>(k), 0xFF);
  Replicate(*owner.racer, *remote.racer);
  EXPECT_FLOAT_EQ(remote.racer->clientPrediction->firstSimulatedTarget, 0.0f);
  EXPECT_GE(console.Count(Platform::LogType::Warning, "out of range"), 1u);
}

TEST_F(LookAhead, AReportedHitIsReplayedOnlyWhereTheShipsWereInReach) {
  Racer owner = Owner("Rammer", Vector3(0, 1, 0));
  owner.racer->networkID = 7;
  Racer remote = Remote("Rammer as seen here", Vector3(0, 1, 0));
  remote.racer->networkID = 7;
  Racer victim = MakeRacer("Mine to steer", Vector3(10.3f, 1, 0));
  victim.racer->networkID = 3;
  victim.racer->SetNetworkState(true, true);
  int replayed = 0;
  victim.ship->shipCollidedEvent.Add([&](SKV::IRacer* by) {
    EXPECT_EQ(by, remote.racer);
    ++replayed;
  });

  struct Case {
    const char* what;
    Vector3 victimAt;
    int expected;
  };
  const Case cases[] = {{"within the contact distance", Vector3(10.3f, 1, 0.5f), 1},
                        {"across the track", Vector3(10.0f, 1, 30.0f), 0}};
  for (const Case& c : cases) {
    Publish(*owner.racer, {Vector3(0, 1, 0), Vector3(10, 1, 0), Vector3(20, 1, 0)}, {90, 90, 90});
    owner.racer->SimulatedCol().Set(1, 3);  // the owner says point 1 hits ship 3
    victim.ship->m_state.pos = c.victimAt;
    remote.racer->SetSimulationTime(0.0f);
    replayed = 0;
    Replicate(*owner.racer, *remote.racer);
    for (int f = 0; f < 13; ++f) {
      remote.racer->SetSimulationTime(remote.racer->SimulationTime() + kStep);
      remote.racer->clientPrediction->InterpolateClientSimulation();
    }
    EXPECT_EQ(remote.racer->clientPrediction->currentSimulatedEntry, 1) << c.what;
    EXPECT_EQ(replayed, c.expected) << c.what;
  }
  EXPECT_EQ(console.Count(Platform::LogType::Warning, "not replayed"), 1u);
}

}  // namespace
}  // namespace RaceTests
