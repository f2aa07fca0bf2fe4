// Slipstream: points left behind moving racers, taken from behind while firing a booster,
// the push by race position, the turn towards the leader, arming after 3 s and the bonus
// boost on leaving.

#include "ZoneTestSupport.hpp"
#include "game/presentation/recording/RecordingCameraAddons.hpp"
#include "game/presentation/recording/RecordingParticleSystem.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/slipstream/SlipstreamParticle.hpp"
#include "game/race/slipstream/SlipstreamPooler.hpp"

namespace ZoneTests {
namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::ShipSlipstream;
using SKV::SlipstreamParticle;

TEST(SlipstreamStrength, ShipsBehindTheAverageGainMoreAndShipsAheadArePushedBack) {
  struct Case {
    float average, own, scalar, expected;
  };
  const Case cases[] = {
      {500, 500, 100, 1.5f / 100},           // level: the point's force alone
      {500, 300, 100, (3 + 1.5f) / 100},     // a scalar or more behind
      {500, 700, 100, (-3 + 1.5f) / 100},    // a scalar or more ahead: negative, a push back
      {500, 450, 100, (1.5f + 1.5f) / 100},  // half a scalar behind
      {500, 900, 0, 1.5f / 100},             // no distance scale: level
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ShipSlipstream::SlipstreamStrength(1.5f, c.average, c.own, c.scalar, 2, 4), c.expected, 1e-6f)
        << c.own << " scalar " << c.scalar;
}

class Slipstream : public ZoneFixture {
 protected:
  // Racers that stand where the test puts them (not started, so their own physics does not
  // move them) with the velocity the test gives them.
  Racer Standing(const std::string& name, Vector3 position, bool player = false) {
    RaceTests::RacerOptions options;
    options.start = false;
    options.player = player;
    Racer r = MakeRacer(name, position, 0.0f, options);
    r.object->GetComponent<ShipSlipstream>()->prefab = kPoint;
    return r;
  }
  static ShipSlipstream& Of(const Racer& r) { return *r.object->GetComponent<ShipSlipstream>(); }
  static int ActivePoints(const Racer& r) {
    const auto* pool = r.object->GetComponent<SKV::SlipstreamPooler>();
    int n = 0;
    if (pool)
      for (const auto& point : pool->myParticles)
        if (point && point->active) ++n;
    return n;
  }
  // Moves the racer by `step` along z with that velocity, then runs a frame.
  void Drive(Racer& r, float step) {
    r.object->transform().SetPosition(r.object->transform().position() + Vector3(0, 0, step));
    r.state().vel = Vector3(0, 0, step);
    Tick();
  }

  const Platform::Template kPoint{
      "SlipstreamPoint", [](Platform::GameObject& root) { root.AddComponent<SlipstreamParticle>(); }};
};

TEST_F(Slipstream, AMovingRacerLeavesAPointEveryUnitAndASlowOneNone) {
  Racer leader = Standing("Leader", Vector3(0, 1, 0));
  Tick(2);
  for (int i = 0; i < 10; ++i) Drive(leader, 0.5f);
  EXPECT_GE(ActivePoints(leader), 4);
  EXPECT_LE(ActivePoints(leader), 5);

  // Points live 0.8 s and are then reused.
  Tick(60);
  EXPECT_EQ(ActivePoints(leader), 0);
  const std::size_t made = leader.object->GetComponent<SKV::SlipstreamPooler>()->myParticles.size();
  for (int i = 0; i < 10; ++i) Drive(leader, 0.5f);
  EXPECT_EQ(leader.object->GetComponent<SKV::SlipstreamPooler>()->myParticles.size(), made);

  Racer slow = Standing("Slow", Vector3(50, 1, 0));
  Tick(2);
  for (int i = 0; i < 40; ++i) Drive(slow, 0.04f);
  EXPECT_EQ(ActivePoints(slow), 0) << "below 0.05 per step no points are left";

  // A jump of two spacings leaves no point.
  Racer jumper = Standing("Jumper", Vector3(-50, 1, 0));
  Tick(2);
  Drive(jumper, 2.5f);
  EXPECT_EQ(ActivePoints(jumper), 0);

  // A racer that has finished its race leaves none.
  Tick(60);
  leader.ship->HasFinishedLevel = true;
  for (int i = 0; i < 10; ++i) Drive(leader, 0.5f);
  EXPECT_EQ(ActivePoints(leader), 0);
}

TEST_F(Slipstream, AFollowerFiringItsBoostersTakesThePointsFromBehind) {
  Racer leader = Standing("Leader", Vector3(0, 1, 0));
  Racer follower = Standing("Follower", Vector3(0, 1, -1.5f));
  Tick(2);
  for (int i = 0; i < 6; ++i) {
    Drive(leader, 0.5f);
    follower.object->transform().SetPosition(leader.object->transform().position() - Vector3(0, 0, 1.5f));
    follower.state().vel = Vector3(0, 0, 0.5f);
  }
  ShipSlipstream& ss = Of(follower);
  EXPECT_TRUE(ss.InSlipstream());
  EXPECT_TRUE(ss.SlipstreamActive());
  EXPECT_EQ(ss.SlipstreamShip(), leader.racer);
  EXPECT_NEAR(ss.SlipstreamBoost(), 1.5f / 100.0f, 1e-5f) << "a lone pair is level with the average";
  EXPECT_FALSE(Of(leader).InSlipstream()) << "the leader does not take its own points";
}

TEST_F(Slipstream, APointIsTakenInTheGroundPlaneFromBehindWithinItsRadius) {
  Racer leader = Standing("Leader", Vector3(0, 1, -20));
  Racer r = Standing("Taker", Vector3(0, 1, -30));
  Tick(2);
  auto& point = Platform::GameObject::Create("Point").AddComponent<SlipstreamParticle>();
  const Vector3 at(0, 1, 0);
  struct Case {
    const char* name;
    Vector3 offset;  // of the ship from the point
    bool taken;
  };
  const Case cases[] = {
      {"behind, on the line", {0, 0, -0.5f}, true},
      {"behind, far below: height does not count", {0, -5, -0.5f}, true},
      {"behind, to the right", {0.3f, 0, -0.5f}, true},
      {"ahead of the point", {0, 0, 0.5f}, false},
      {"level beside it", {0.5f, 0, 0}, false},
      {"behind but outside the radius", {1.0f, 0, -0.6f}, false},
  };
  for (const Case& c : cases) {
    ShipSlipstream& ss = Of(r);
    ss._inASlipstream = 0.0f;
    ss.SlipstreamOffset = 0.0f;
    r.object->transform().SetPosition(at + c.offset);
    r.state().vel = Vector3(0, 0, 0.5f);
    r.racer->movementVelocity = r.state().vel;
    point.InitSlipstream(at, 0.8f, 1.5f, Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f),
                         Vector3(0, 0, 1), leader.racer);
    point.UpdateSlipstream();
    EXPECT_EQ(ss.InSlipstream(), c.taken) << c.name;
    if (c.taken) {
      EXPECT_EQ(ss.SlipstreamShip(), leader.racer) << c.name;
    }
  }
  // The signed place across the point: the ship right of the line has the point on its left.
  r.object->transform().SetPosition(at + Vector3(0.3f, 0, -0.5f));
  point.InitSlipstream(at, 0.8f, 1.5f, Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f), Vector3(0, 0, 1),
                       leader.racer);
  point.UpdateSlipstream();
  EXPECT_NEAR(Of(r).SlipstreamOffset, -0.3f / 1.1f, 1e-5f);

  // A dead point is free for reuse and takes no one.
  Of(r)._inASlipstream = 0.0f;
  point.life = 0.001f;
  point.UpdateSlipstream();
  EXPECT_FALSE(point.Active());
  EXPECT_FALSE(Of(r).InSlipstream());
}

TEST_F(Slipstream, APointsEffectIsStoppedOnReuseAndShowsAtThePointAlongItsDirection) {
  Platform::GameObject& object = Platform::GameObject::Create("Point");
  auto& point = object.AddComponent<SlipstreamParticle>();
  auto& effect = object.AddComponent<SKV::RecordingParticleSystem>();
  point.particles = &effect;
  effect.Play();
  const Vector3 dir = Vector3(1, 1, 0).normalized();
  point.InitSlipstream(Vector3(4, 1, 7), 0.8f, 1.5f, Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f),
                       dir, nullptr);
  EXPECT_FALSE(effect.isPlaying()) << "a reused point starts with its effect stopped";
  Tick();
  EXPECT_EQ(object.transform().position(), Vector3::zero) << "a stopped effect is not moved";

  effect.Play();
  Tick();
  EXPECT_NEAR((object.transform().position() - Vector3(4, 1, 7)).magnitude(), 0.0f, 1e-5f);
  // Turned about z by -atan2(x, y) of its direction: -45 degrees.
  const Vector3 up = object.transform().rotation() * Vector3::up;
  EXPECT_NEAR(up.x, std::sin(45.0f * Platform::Mathf::Deg2Rad), 1e-4f);
  EXPECT_NEAR(up.y, std::cos(45.0f * Platform::Mathf::Deg2Rad), 1e-4f);
}

TEST_F(Slipstream, ARemoteCopyTakesThePointsAndArmsButOnlyTheOwnerPushes) {
  Racer remote = Standing("Remote", Vector3(0, 1, 0));
  Tick(2);
  network->networked = true;
  remote.racer->SetNetworkState(true, false);
  ShipSlipstream& ss = Of(remote);
  for (int i = 0; i < 200; ++i) {
    remote.state().vel = Vector3(0, 0, 0.5f);
    remote.racer->movementVelocity = remote.state().vel;
    ss.AddSlipstreamBoost(50.0f, Vector3(1, 0, 0), remote.object->transform().position(), nullptr, 0.0f);
    Tick();
    ASSERT_NEAR(remote.state().vel.x, 0.0f, 1e-6f) << "frame " << i;
  }
  EXPECT_TRUE(ss.SlipstreamActive());
  EXPECT_TRUE(ss.ReadyToBoost()) << "arming runs on every device";
}

TEST_F(Slipstream, NoSlipstreamWithoutABoosterFiringOrBelowTheSpeed) {
  Racer leader = Standing("Leader", Vector3(0, 1, 0));
  Racer coasting = Standing("Coasting", Vector3(3, 1, -1.5f));
  coasting.ship->m_pause = true;  // a paused ship's flags stay as they are: none
  coasting.input->m_boostFlags = 0;
  Tick(2);
  for (int i = 0; i < 6; ++i) {
    Drive(leader, 0.5f);
    coasting.object->transform().SetPosition(leader.object->transform().position() - Vector3(0, 0, 1.5f));
    coasting.state().vel = Vector3(0, 0, 0.5f);
  }
  EXPECT_FALSE(Of(coasting).InSlipstream());

  ShipSlipstream& ss = Of(coasting);
  coasting.racer->movementVelocity = Vector3(0, 0, 0.07f);
  ss.AddSlipstreamBoost(1.5f, Vector3(0, 0, 1), Vector3::zero, leader.racer, 0.0f);
  EXPECT_FALSE(ss.InSlipstream()) << "slower than 0.08 per step";
}

TEST_F(Slipstream, ThePushFollowsTheLineAndTheLastPlaceGetsItAll) {
  Racer leader = Standing("Leader", Vector3(0, 1, 0));
  Racer last = Standing("Last", Vector3(10, 1, 0));
  Tick(2);
  last.racer->placement.m_place = 2;
  leader.racer->placement.m_place = 1;
  for (Racer* r : {&leader, &last}) {
    r->racer->movementVelocity = Vector3(0, 0, 0.5f);
    Of(*r).AddSlipstreamBoost(50.0f, Vector3(0, 0, 1), Vector3::zero, nullptr, 0.0f);
    r->state().vel = Vector3::zero;
  }
  Tick();
  const float strength = Of(last).SlipstreamBoost();
  ASSERT_GT(strength, 0.0f);
  EXPECT_NEAR(last.state().vel.z, strength * kStep, 1e-5f) << "the last place: the full push";
  EXPECT_NEAR(leader.state().vel.z, strength * 0.6f * kStep, 1e-5f) << "everyone else: 60 %";
  // The timer runs out: 0.4 s at least, then the push is gone.
  Tick(30);
  EXPECT_FALSE(Of(last).SlipstreamActive());
  EXPECT_EQ(Of(last).SlipstreamBoost(), 0.0f);
}

TEST_F(Slipstream, ThreeSecondsArmTheBoostLeavingFiresItAndTimeOutsideUnwinds) {
  Racer leader = Standing("Leader", Vector3(0, 1, 0));
  Racer r = Standing("Player", Vector3(0, 1, -3), true);
  auto& addons = Platform::GameObject::Create("CameraAddons").AddComponent<SKV::RecordingCameraAddons>();
  Tick(2);
  ShipSlipstream& ss = Of(r);
  int performed = 0, armedFrames = 0, fired = 0;
  ss.OnSlipstreamBoostPerformed.Add([&] { ++performed; });
  auto handle = ShipSlipstream::OnSlipstreamRemainTrigger.Add([&](SKV::IRacer* ship, bool armed) {
    if (ship != r.racer) return;
    armed ? ++armedFrames : ++fired;
  });
  auto feed = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // The racer's velocity follows the ship's every frame.
      r.state().vel = Vector3(0, 0, 0.5f);
      r.racer->movementVelocity = r.state().vel;
      ss.AddSlipstreamBoost(1.5f, Vector3(0, 0, 1), r.object->transform().position(), leader.racer, 0.0f);
      Tick();
    }
  };

  // Two seconds in, then half a second without points: the first 0.1 s still counts as
  // inside, the next 0.25 s holds the time and the last 0.15 s unwinds it. One more second
  // in: not yet armed.
  feed(120);
  Tick(30);
  EXPECT_NEAR(ss._slipstreamBoostTimer1, 2.0f + 0.1f - 0.15f, 0.05f);
  EXPECT_FALSE(ss.InSlipstream());
  feed(60);
  EXPECT_FALSE(ss.ReadyToBoost());
  feed(20);
  EXPECT_TRUE(ss.ReadyToBoost());
  EXPECT_GT(armedFrames, 0);
  EXPECT_EQ(performed, 0);

  // Leaving fires at once, with the bonus boost and the player's camera effects.
  Tick(7);
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(ss.ReadyToBoost());
  EXPECT_EQ(ss._slipstreamBoostTimer1, 0.0f);
  EXPECT_EQ(addons.calls.Count("WhirlpoolShake"), 1u);
  EXPECT_EQ(addons.calls.Count("PositionOffset"), 1u);
  EXPECT_EQ(addons.calls.Count("FovOffest"), 1u);
  EXPECT_GT(ss._bonusSlipstreamBoost, 0.0f);
  r.state().vel = Vector3(0, 0, 0.1f);
  r.object->transform().SetEulerAngles(Vector3::zero);
  Tick();
  EXPECT_GT(r.state().vel.z, 0.1f) << "the bonus pushes along travel and heading";
  Tick(60);
  EXPECT_LE(ss._bonusSlipstreamBoost, 0.0f);
  ShipSlipstream::OnSlipstreamRemainTrigger.Remove(handle);
}

TEST_F(Slipstream, OnceArmedOnlyCloseOfItsSourceKeepsThePushGoing) {
  Racer leader = Standing("Leader", Vector3(0, 1, 0));
  Racer other = Standing("Other", Vector3(20, 1, 0));
  Racer r = Standing("Follower", Vector3(0, 1, -3));
  Tick(2);
  ShipSlipstream& ss = Of(r);
  r.racer->movementVelocity = Vector3(0, 0, 0.5f);
  ss._readyToBoost = true;
  ss._readyToBoostShip = leader.racer;
  ss._minDist = 1.1f;
  const Vector3 at = r.object->transform().position();

  ss.AddSlipstreamBoost(1.5f, Vector3(0, 0, 1), at + Vector3(0, 0, 2), leader.racer, 0.0f);
  EXPECT_FALSE(ss.InSlipstream()) << "a point of the arming ship 2 units away";
  ss.AddSlipstreamBoost(1.5f, Vector3(0, 0, 1), at + Vector3(0, 0, 1), leader.racer, 0.0f);
  EXPECT_TRUE(ss.InSlipstream());
  ss._inASlipstream = 0.0f;
  ss.AddSlipstreamBoost(1.5f, Vector3(0, 0, 1), at + Vector3(0, 0, 5), other.racer, 0.0f);
  EXPECT_TRUE(ss.InSlipstream()) << "any distance for another source";
}

TEST_F(Slipstream, AShipCloseBehindItsSourceTurnsByTheSourcesSideAndKeepsItsSpeed) {
  Racer leader = Standing("Leader", Vector3(0.5f, 1, 1));
  Racer r = Standing("Follower", Vector3(0, 1, 0));
  Tick(2);
  ShipSlipstream& ss = Of(r);
  leader.racer->movementVelocity = Vector3(0, 0, 0.5f);
  r.racer->movementVelocity = Vector3(0, 0, 0.5f);
  ss.AddSlipstreamBoost(1.5f, Vector3(0, 0, 1), Vector3(0.5f, 1, 0.5f), leader.racer, 0.0f);
  r.state().vel = Vector3(0, 0, 0.5f);
  leader.state().vel = Vector3(0, 0, 0.5f);
  Tick();
  // The source is to the right, so the angle is negative: about the up axis that turns the
  // velocity towards -x.
  EXPECT_LT(r.state().vel.x, 0.0f);
  const float near = 100.0f * std::sqrt(0.5f * 0.5f + 1.0f) / 150.0f;
  const float degrees = kStep * (1.0f - std::min(near, 1.0f)) * 10.0f;
  EXPECT_NEAR(r.state().vel.x, -0.5f * std::sin(degrees * Platform::Mathf::Deg2Rad), 1e-4f);
  EXPECT_NEAR(r.state().vel.magnitude(), 0.5f, 1e-3f) << "turned, not sped up";
}

}  // namespace
}  // namespace ZoneTests
