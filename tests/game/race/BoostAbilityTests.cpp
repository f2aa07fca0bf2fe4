// The boost ability: charges over time and by race position, the boost's kick, push and
// spending, immunity, remote copies, the race screen's button; the grind score and its
// catch-up; the floating score label.

#include "ZoneTestSupport.hpp"
#include "game/presentation/recording/RecordingChangeShipMaterial.hpp"
#include "game/presentation/recording/RecordingMobileVibration.hpp"
#include "game/presentation/recording/RecordingShip_Shake.hpp"
#include "game/presentation/recording/RecordingTrailRenderer.hpp"
#include "game/race/assists/BoostScore_PlayerAssist.hpp"
#include "game/race/ship/BoostTimer.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace ZoneTests {
namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::BoostAbility_PlayerAssist;
using SKV::BoostScore_PlayerAssist;
using SKV::BoostTimer;
using SKV::EGameplayState;

// Puts racers at known race distances, so that charging and pushing by position come out as fixed
// numbers. The expectations rest on three figures: a frame is 1/60 s, a whole charge is 10, and a
// boost lasts 2.5 s, or 150 frames.
class BoostAbility : public ZoneFixture {
 protected:
  // A player in the race state, with a known distance scale; alone on the track, the player
  // is the leader and the average: the race manager measures them where the player is.
  Racer RacingPlayer(float charge, bool spawned = false) {
    Racer r = MakePlayer("Player", {0, 1, 0}, spawned);
    races->DistanceScalar = 100.0f;
    races->FirstPlaceDistance = races->AvgPlaceDistance = 500.0f;
    PathTests::SetRaceDistance(r.racer->placement, 500.0f);
    states->ChangeState(EGameplayState::Play);
    // Written last, so that nothing done while the race is being set up can change the charge a
    // test asked for.
    r.boost->boostCharge = charge;
    return r;
  }

  // Racers far off to one side at these race distances: the field the race manager measures.
  std::vector<Racer> Rivals(const std::vector<float>& distances) {
    std::vector<Racer> rivals;
    for (std::size_t i = 0; i < distances.size(); ++i) {
      rivals.push_back(MakeRacer("Rival " + std::to_string(i), {300.0f + 50.0f * static_cast<float>(i), 1, 300}));
      PathTests::SetRaceDistance(rivals.back().racer->placement, distances[i]);
    }
    return rivals;
  }

  // Frames until the boost ends, with the charge at that moment.
  int FramesOfBoost(Racer& r, float& chargeAtEnd) {
    // Stays at -1 if the end event does not fire, which no caller accepts as a result.
    chargeAtEnd = -1.0f;
    // The charge is read inside the event because recharging may add to it again before Tick
    // returns. The event is static and the handler holds references to locals, so it must be
    // removed before this method returns.
    auto handle =
        BoostAbility_PlayerAssist::OnPlayerBoostEnded.Add([&] { chargeAtEnd = r.boost->boostCharge; });
    int frames = 0;
    while (r.boost->boostActive && frames < 400) {
      Tick();
      ++frames;
    }
    BoostAbility_PlayerAssist::OnPlayerBoostEnded.Remove(handle);
    return frames;
  }
};

TEST_F(BoostAbility, ChargesAreWholeBoostAmountsUpToTheMaximum) {
  Racer r = MakePlayer();
  BoostAbility_PlayerAssist& b = *r.boost;
  EXPECT_EQ(b.maxCharges, 2) << "a racer in the scene holds two";
  b.boostCharge = 0.0f;
  // Two charges of 10 make the ceiling, so 25 is cut to 20; -3 below is raised to 0 in the same
  // way.
  b.SetCharge(25.0f, false);
  EXPECT_FLOAT_EQ(b.boostCharge, 20.0f);
  EXPECT_TRUE(b.IsFullCapacity());
  EXPECT_EQ(b.Charges(), 2);
  b.SetCharge(-3.0f, false);
  EXPECT_FLOAT_EQ(b.boostCharge, 0.0f);
  // The overload without an amount adds a whole charge. Under the lock the first call goes from 0
  // to 10 and the second finds no room.
  b.m_isLockedToOneCharge = true;
  b.AddCharge(true);
  b.AddCharge(true);
  EXPECT_FLOAT_EQ(b.boostCharge, 10.0f);
  b.m_isLockedToOneCharge = false;
  // Forcing gets past a running boost but not past canChargeBoost. From here the charge stays at
  // 10 through two refusals, then the forced call during the boost takes it to 15.
  b.canChargeBoost = false;
  b.AddCharge(5.0f, true);
  EXPECT_FLOAT_EQ(b.boostCharge, 10.0f) << "charging switched off refuses even a forced charge";
  b.canChargeBoost = true;
  b.boostActive = true;
  b.AddCharge(5.0f, false);
  EXPECT_FLOAT_EQ(b.boostCharge, 10.0f) << "refused while boosting";
  b.AddCharge(5.0f, true);
  EXPECT_FLOAT_EQ(b.boostCharge, 15.0f) << "unless forced";
}

TEST_F(BoostAbility, ABoostNeedsAWholeChargeAndSpendsItOverTwoAndAHalfSeconds) {
  // Just short of a whole charge: the press must do nothing, not start a shorter boost.
  Racer r = RacingPlayer(9.99f);
  r.boost->BoostPressed();
  EXPECT_FALSE(r.boost->boostActive);

  r.boost->boostCharge = 10.0f;
  r.boost->BoostPressed();
  ASSERT_TRUE(r.boost->boostActive);
  // Half of the 150 frames, so half of the 10 is spent. The frames counted afterwards are added to
  // these 75.
  Tick(75);
  EXPECT_NEAR(r.boost->BoostUsePercent(), 0.5f, 0.02f);
  EXPECT_NEAR(r.boost->boostCharge, 5.0f, 0.2f);
  float chargeAtEnd = 0.0f;
  const int frames = 75 + FramesOfBoost(r, chargeAtEnd);
  EXPECT_GE(frames, 149);
  EXPECT_LE(frames, 151);
  EXPECT_EQ(chargeAtEnd, 0.0f);
  EXPECT_EQ(r.boost->boostUseAmount, 0.0f);
}

TEST_F(BoostAbility, ABoostFromTwoChargesEndsAtExactlyOne) {
  Racer r = RacingPlayer(20.0f);
  r.boost->BoostPressed();
  float chargeAtEnd = 0.0f;
  FramesOfBoost(r, chargeAtEnd);
  // Compared exactly: the charge must land on 10 without the rounding that 150 small subtractions
  // would leave.
  EXPECT_EQ(chargeAtEnd, 10.0f);
}

TEST_F(BoostAbility, NothingChargesWhileBoosting) {
  Racer r = RacingPlayer(20.0f);
  races->AvgPlaceDistance = 900.0f;  // far behind: zone and grind charging would be strong
  r.boost->BoostPressed();
  float last = r.boost->boostCharge;
  for (int i = 0; i < 30; ++i) {
    // Renewed before each Tick, as for a ship that stays in a charge zone. Zone and grind both try
    // to charge in each frame, yet the charge must keep falling, by about 10 / 150 a frame, and
    // not merely stop rising.
    r.zone->chargeZoneTimer = 5;
    BoostScore_PlayerAssist::BoostDuringGrind(r.racer, 50.0f, nullptr);
    Tick();
    EXPECT_LT(r.boost->boostCharge, last) << "frame " << i;
    last = r.boost->boostCharge;
  }
}

TEST_F(BoostAbility, OfflineARaceStartsWithTwoChargesAndOnlineWithOne) {
  struct Case {
    bool networked;
    float charge;
  };
  // The flag is set before the racer is made, so the racer lives its whole life in one mode.
  for (const Case c : {Case{false, 20.0f}, Case{true, 10.0f}}) {
    network->networked = c.networked;
    RaceTests::RacerOptions options;
    options.start = false;
    Racer r = MakeRacer(c.networked ? "Online" : "Offline", Vector3(0, 1, 0), 0.0f, options);
    r.racer->networkID = 7;
    states->ChangeState(EGameplayState::Ready);
    // Matches none of the expected values, so the 10 read after the Tick must have been written in
    // the Ready state.
    r.boost->boostCharge = 3.0f;
    Tick();
    EXPECT_FLOAT_EQ(r.boost->boostCharge, 10.0f) << "one charge before the start";
    r.ship->StartRace();
    EXPECT_FLOAT_EQ(r.boost->boostCharge, c.charge) << (c.networked ? "online" : "offline");
    // Takes the racer away and runs a frame, so the second case does not share the track with the
    // first.
    Platform::Object::Destroy(r.object);
    Tick();
  }
}

TEST_F(BoostAbility, TheLeaderRechargesSlowlyAndShipsBehindFaster) {
  Racer r = RacingPlayer(0.0f);
  Tick();
  // The Tick before let the race manager measure the field; what it charged is discarded, and the
  // next 60 frames are exactly one second.
  r.boost->boostCharge = 0.0f;
  Tick(60);
  EXPECT_NEAR(r.boost->boostCharge, 0.05f, 1e-3f) << "the leader: 0.05 per second";

  // 1.25 scalars behind the leader, level with the average (out of zones).
  std::vector<Racer> rivals = Rivals({625.0f, 375.0f});
  r.boost->boostCharge = 0.0f;
  Tick(60);
  EXPECT_NEAR(races->FirstPlaceDistance, 625.0f, 1e-3f);
  // (500 + 625 + 375) / 3 = 500. The second rival balances the leader, so the distance to first
  // place changes while the average stays level with the player.
  EXPECT_NEAR(races->AvgPlaceDistance, 500.0f, 1e-3f);
  EXPECT_NEAR(r.boost->boostCharge, 0.5f, 1e-2f);

  // The game speed scales it.
  ships->GameSpeed = 2.0f;
  r.boost->boostCharge = 0.0f;
  Tick(60);
  EXPECT_NEAR(r.boost->boostCharge, 1.0f, 2e-2f);
}

TEST_F(BoostAbility, AChargeZoneChargesBetweenOnePointTwoAndTwoPointSixPerSecond) {
  struct Case {
    std::vector<float> rivals;
    float average, expected;
  };
  // The averages include the player at 500: (500 + 1300) / 2 = 900, (500 + 100) / 2 = 300, (500 +
  // 600) / 2 = 550. Level with the average the zone gives 2.0 a second, and half a scalar behind
  // gives 2.5. Four scalars behind stops at the upper limit of 2.6, and two ahead stops at 1.2.
  const Case cases[] = {{{}, 500.0f, 2.0f}, {{1300.0f}, 900.0f, 2.6f}, {{100.0f}, 300.0f, 1.2f}, {{600.0f}, 550.0f, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("average " + std::to_string(c.average));
    // Empties the list of ships from the case before, so that the measured average belongs to this
    // case's field.
    ships->LoadedShips.clear();
    Racer r = RacingPlayer(0.0f);
    std::vector<Racer> rivals = Rivals(c.rivals);
    Tick();
    ASSERT_NEAR(races->AvgPlaceDistance, c.average, 1e-3f);
    // Beside the zone, the passive recharge by the distance to the leader.
    const float passive = r.boost->boostRechargeRate *
                          BoostAbility_PlayerAssist::PassiveRechargeFactor(races->FirstPlaceDistance, 500.0f, 100.0f);
    // Zeroed after the measuring Tick. The passive recharge runs beside the zone during the 60
    // frames, which is why it is added to the expected value.
    r.boost->boostCharge = 0.0f;
    for (int i = 0; i < 60; ++i) {
      r.zone->chargeZoneTimer = 5;
      Tick();
    }
    EXPECT_NEAR(r.boost->boostCharge, c.expected + passive, 0.03f);
    // The rivals must go as well as the player, or they would still count toward the next average.
    for (Racer& rival : rivals) Platform::GameObject::Destroy(*rival.object);
    Platform::GameObject::Destroy(*r.object);
    Tick();
  }
}

TEST_F(BoostAbility, TheKickTurnsHalfwayToTheHeadingAtLeastAtTheStartSpeed) {
  Racer r = RacingPlayer(10.0f);
  r.object->transform().SetEulerAngles(Vector3::zero);
  r.state().vel = Vector3(0.05f, 0.0f, 0.0f);  // sliding sideways
  r.boost->BoostPressed();
  // Halfway between the sideways direction (1, 0, 0) and the heading (0, 0, 1) lies (0.5, 0, 0.5),
  // which is used without being normalised. The old speed of 0.05 is below the start speed, so
  // 0.13 is used.
  EXPECT_NEAR((r.state().vel - Vector3(0.5f, 0.0f, 0.5f) * 0.13f).magnitude(), 0.0f, 1e-6f);

  Racer fast = MakeRacer("Fast", Vector3(30, 1, 0));
  fast.boost->boostCharge = 10.0f;
  fast.object->transform().SetEulerAngles(Vector3::zero);
  // Already faster than 0.13 and in line with the heading, so the midpoint is the same direction
  // and the kick must leave the velocity alone.
  fast.state().vel = Vector3(0.0f, 0.0f, 0.4f);
  fast.boost->BoostPressed();
  EXPECT_NEAR((fast.state().vel - Vector3(0.0f, 0.0f, 0.4f)).magnitude(), 0.0f, 1e-6f);
}

TEST_F(BoostAbility, ThePushGrowsWithTheDistanceToTheReference) {
  struct Case {
    float reference, own, span, scalar, cap, expected;
  };
  // Away from the guarded rows, the push is 0.05 plus the distance behind over twice the span,
  // held between 0.05 and the cap. With a span of 200, 50 behind gives 0.05 + 50 / 400 = 0.175;
  // with 100, 100 behind would give 0.55 and is cut to 0.11.
  const Case cases[] = {
      {500, 500, 100, 100, 0.11f, 0.05f},  // the leader
      {500, 490, 100, 100, 0.11f, 0.1f},   // 10 behind: 0.05 + 10 / 200
      {500, 400, 100, 100, 0.11f, 0.11f},  // far behind: the cap
      {500, 600, 100, 100, 0.11f, 0.05f},  // ahead: never below effect - 0.05
      {500, 450, 200, 100, 0.2f, 0.175f},  // a bot's span: 0.05 + 50 / 400
      {500, 450, 200, 100, 0.15f, 0.15f},  // and its cap
      {500, 400, 0, 0, 0.11f, 0.05f},      // no distance scale: level, not a division by zero
      {500, 400, 0, 100, 0.11f, 0.05f},    // a bot's rubber-band distance of zero
      {500, 490, 100, -50, 0.11f, 0.05f},  // a negative scale divides by itself, as before
  };
  for (const Case& c : cases) {
    const float a = BoostAbility_PlayerAssist::BoostPush(0.1f, c.reference, c.own, c.span, c.scalar, c.cap);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, c.expected, 1e-5f) << "own " << c.own << " span " << c.span << " scalar " << c.scalar;
  }
  // A zero scalar counts as level in the recharge formulas too: being 200 behind gives the same
  // 0.1 as being level, and the zone gives its middle value of 2.0.
  EXPECT_NEAR(BoostAbility_PlayerAssist::PassiveRechargeFactor(500, 500, 0), 0.1f, 1e-6f);
  EXPECT_NEAR(BoostAbility_PlayerAssist::PassiveRechargeFactor(500, 300, 0), 0.1f, 1e-6f);
  EXPECT_NEAR(BoostAbility_PlayerAssist::ChargeZoneRecharge(500, 300, 0), 2.0f, 1e-6f);
}

TEST_F(BoostAbility, AWholeBoostPushesTheShipForward) {
  Racer r = RacingPlayer(10.0f);
  Tick();
  r.object->transform().SetEulerAngles(Vector3::zero);
  races->DistanceScalar = 0.0f;  // the guarded case as the ship meets it
  r.boost->BoostPressed();
  // Taken after BoostPressed, which applies the kick, so the difference below is the push of a
  // single ApplyBoost: 0.05 a second over one frame.
  const Vector3 before = r.state().vel;
  r.boost->ApplyBoost(*r.racer);
  EXPECT_NEAR(r.state().vel.z - before.z, 0.05f * kStep, 1e-6f);
  EXPECT_FALSE(std::isnan(r.state().vel.z));
}

TEST_F(BoostAbility, ImmunityLastsHalfASecondAfterTheBoost) {
  Racer r = RacingPlayer(10.0f);
  r.boost->BoostPressed();
  Tick();
  EXPECT_TRUE(r.boost->BoostImmunity);
  float chargeAtEnd = 0.0f;
  FramesOfBoost(r, chargeAtEnd);
  // Counting starts in the frame where the boost ended. Half a second is 30 frames, and the limits
  // allow for where in a frame the timers are stepped.
  int immuneFrames = 0;
  while (r.boost->BoostImmunity && immuneFrames < 100) {
    r.zone->SlowZoneStayCollision(nullptr);
    EXPECT_EQ(r.zone->inSlowZoneTime, 0) << "slow zones have no hold on an immune ship";
    Tick();
    ++immuneFrames;
  }
  EXPECT_GE(immuneFrames, 28);
  EXPECT_LE(immuneFrames, 31);
  // The same call as in the loop, now without immunity: it takes hold and sets the timer to 5, so
  // the zeros above were due to the immunity.
  r.zone->SlowZoneStayCollision(nullptr);
  EXPECT_EQ(r.zone->inSlowZoneTime, 5);
}

// What a remote copy makes of these values is checked across two devices with the
// networked racer's tests.
TEST_F(BoostAbility, TheOwnerPublishesItsChargeAndItsBoost) {
  // Switched on before the racer is made, so it is spawned into a networked race.
  network->networked = true;
  Racer owner = RacingPlayer(12.0f, true);
  owner.racer->networkID = 1;
  Tick();
  // Published before this frame's recharge.
  EXPECT_NEAR(owner.racer->OvertakeCharge(), owner.boost->boostCharge, 2e-3f) << "the owner publishes its charge";
  EXPECT_FALSE(owner.racer->IsBoostActive());
  owner.boost->BoostPressed();
  Tick();
  EXPECT_TRUE(owner.racer->IsBoostActive());
}

TEST_F(BoostAbility, TheLocalPlayersBoostShakesVibratesAndTellsTheScreen) {
  Racer r = RacingPlayer(10.0f);
  // The recorders stand in for camera, shake, vibration, material and trail. They have to be
  // attached before the press, because BoostPressed makes most of these calls itself.
  auto& camera = r.object->AddComponent<SKV::RecordingThrustsCamera>();
  r.ship->m_camera = &camera;
  auto& shake = r.object->AddComponent<SKV::RecordingShip_Shake>();
  r.boost->shipShake = &shake;
  auto& vibration = Platform::GameObject::Create("Vibration").AddComponent<SKV::RecordingMobileVibration>();
  auto& material = r.object->AddComponent<SKV::RecordingChangeShipMaterial>();
  auto& particles = r.object->AddComponent<SKV::RecordingParticleSystem>();
  r.boost->overtakeParticles = &particles;
  auto& line = r.object->AddComponent<SKV::RecordingTrailRenderer>();
  r.boost->boostLines.push_back(&line);
  int triggered = 0;
  auto handle = BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Add([&] { ++triggered; });

  r.boost->BoostPressed();
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(r.audio->calls.Count("BoostActivate"), 1u);
  EXPECT_EQ(r.audio->calls.Count("PlayBoostSound"), 1u);
  ASSERT_NE(camera.calls.Last("PanShake"), nullptr);
  EXPECT_FLOAT_EQ(camera.calls.Last("PanShake")->Number(2), 0.5f);
  EXPECT_FLOAT_EQ(camera.rumbleCamera, 0.85f * 2.5f);
  EXPECT_FLOAT_EQ(camera.speedLineTime, 0.8f * 2.5f);
  ASSERT_NE(shake.calls.Last("ShipShake"), nullptr);
  EXPECT_EQ(shake.calls.Last("ShipShake")->VectorAt(0), Vector3(2.5f, 0.03f, 0.01f));
  EXPECT_EQ(vibration.calls.Count("UIFeedback"), 1u);
  Tick();
  // Unlike the calls above, these three are checked after a frame has run with the boost active,
  // and again once it has ended.
  EXPECT_TRUE(material.boosting);
  EXPECT_TRUE(particles.playing);
  EXPECT_TRUE(line.shown);
  float chargeAtEnd = 0.0f;
  FramesOfBoost(r, chargeAtEnd);
  EXPECT_FALSE(material.boosting);
  EXPECT_FALSE(particles.playing);
  EXPECT_FALSE(line.shown);

  // A bot's boost tells nobody.
  Racer bot = MakeRacer("Bot", Vector3(30, 1, 0));
  bot.boost->boostCharge = 10.0f;
  bot.boost->BoostPressed();
  EXPECT_TRUE(bot.boost->boostActive);
  // The event is static and the handler still attached, so a bot that raised it would have made
  // this 2. The boost sound itself belongs to any ship, while BoostActivate is for the local
  // player.
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(bot.audio->calls.Count("BoostActivate"), 0u);
  EXPECT_EQ(bot.audio->calls.Count("PlayBoostSound"), 1u);
  // The handler refers to a local count, so it must not outlive the test.
  BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Remove(handle);
}

TEST_F(BoostAbility, TheBoostButtonIsBoundOnceAndPulsesByCharges) {
  Racer r = RacingPlayer(10.0f);
  auto& button = Platform::GameObject::Create("BoostButton").AddComponent<Platform::UI::Button>();
  auto& pulse = button.gameObject().AddComponent<SKV::RecordingParticleSystem>();
  r.boost->pulseButtonParticle = &pulse;
  r.boost->InitUI(button);
  // A second call must not bind again, or one press would run the boost handler twice.
  r.boost->InitUI(button);
  EXPECT_TRUE(r.boost->uiInit);
  EXPECT_EQ(button.onClick().Count(), 1u) << "bound once";

  struct Case {
    float charge, rate;
    bool playing;
  };
  // The emission rate is the number of whole charges plus one: 10 gives 2 and 20 gives 3. A charge
  // of 5 is no whole charge, so nothing plays and the rate is not looked at.
  for (const Case c : {Case{5.0f, 0.0f, false}, Case{10.0f, 2.0f, true}, Case{20.0f, 3.0f, true}}) {
    r.boost->boostCharge = c.charge;
    Tick();
    EXPECT_EQ(pulse.playing, c.playing) << c.charge;
    if (c.playing) {
      EXPECT_FLOAT_EQ(pulse.emissionRate, c.rate) << c.charge;
    }
  }
  // Room for a third charge has to be made first, as two is the default limit; the rate then
  // becomes 3 + 1.
  r.boost->maxCharges = 3;
  r.boost->boostCharge = 30.0f;
  Tick();
  EXPECT_FLOAT_EQ(pulse.emissionRate, 4.0f);
  EXPECT_TRUE(r.boost->scaleChargeButton) << "a new charge starts the charge-ready animation";

  // Goes through the button's click event, which proves that the binding made by InitUI leads to
  // the boost.
  button.Press();
  EXPECT_TRUE(r.boost->boostActive);
  Tick();
  // The boost's unspent part is not counted: 30 less most of a charge is two.
  EXPECT_EQ(r.boost->lastCharges, 2);

  // A finished ship hides the button.
  r.ship->HasFinishedLevel = true;
  Tick();
  EXPECT_FALSE(button.gameObject().activeSelf());
  EXPECT_FALSE(pulse.playing);
}

TEST_F(BoostAbility, OnlyTheLocalPlayerKeepsTheButton) {
  [[maybe_unused]] Racer player = RacingPlayer(10.0f);  // the local player is on the track
  Racer bot = MakeRacer("Bot", Vector3(30, 1, 0));
  auto& button = Platform::GameObject::Create("BoostButton").AddComponent<Platform::UI::Button>();
  // Accepted for the moment; the bot lets go of the button in its next frame, so the result is
  // read after the Tick.
  bot.boost->InitUI(button);
  Tick();
  EXPECT_FALSE(bot.boost->uiInit);
  EXPECT_TRUE(button.onClick().Empty()) << "the binding is dropped";
}

// --- the grind score -------------------------------------------------------------------------------

using GrindScore = BoostAbility;

TEST_F(GrindScore, AGrindThatResumesWithinTheCooldownKeepsItsScore) {
  Racer r = RacingPlayer(0.0f);
  // This manager is stepped by hand, apart from the one the ship owns, so each call below is one
  // 1/60 s step.
  BoostTimer::BoostTimerManager manager(r.racer, Vector3::zero);
  manager.Init();
  manager.AddBoostAmount(4.0f);
  manager.UpdateBoostTimerManager();
  EXPECT_FLOAT_EQ(manager.m_boostAmount, 4.0f);
  EXPECT_FALSE(manager.isBoosting);

  // Grinding for half a second turns on isBoosting.
  Tick();
  // 30 steps make the half second that isBoosting waits for; the single update above was too
  // short.
  for (int i = 0; i < 30; ++i) manager.UpdateBoostTimerManager();
  EXPECT_TRUE(manager.isBoosting);

  // Over for a few frames, then on again: the score stays.
  manager.m_boostOver = true;
  // Five steps, 0.083 s, stay within the cooldown, while the seven further down, 0.117 s, run past
  // it.
  for (int i = 0; i < 5; ++i) manager.UpdateBoostTimerManager();
  EXPECT_FALSE(manager.isBoosting);
  EXPECT_FLOAT_EQ(manager.m_boostAmount, 4.0f);
  manager.m_boostOver = false;
  manager.UpdateBoostTimerManager();
  // Resuming refills the cooldown, so the next interruption has its full length and does not
  // inherit the five steps already used.
  EXPECT_FLOAT_EQ(manager.m_cooldownTimer, BoostTimer::COOLDOWN_TIME);

  // Over for longer than the cooldown: the score is gone.
  manager.m_boostOver = true;
  for (int i = 0; i < 7; ++i) manager.UpdateBoostTimerManager();
  EXPECT_EQ(manager.m_boostAmount, 0.0f);
  EXPECT_FLOAT_EQ(manager.m_timer, BoostTimer::START_TIME);

  manager.AddBoostAmount(9.0f);
  manager.SetFailed();
  EXPECT_EQ(manager.m_boostAmount, 0.0f);
  // With no labels in the list, both an index below it and the first index must give null, not
  // read out of range.
  EXPECT_EQ(manager.GetBoostIt(-1), nullptr);
  EXPECT_EQ(manager.GetBoostIt(0), nullptr);
}

TEST_F(GrindScore, GrindingChargesTheBoostByRacePosition) {
  struct Case {
    float reference, own, spanScale, top, expected;
  };
  // The factor runs from 0.1 to the top value. For the last row the range reaches from one scalar
  // ahead to three behind, so one behind is (1 + 1) / 4 = halfway: 0.1 + 0.5 x 0.4 = 0.3.
  const Case cases[] = {
      {500, 500, 1, 0.3f, 0.2f},  // level: the middle of [0.1, 0.3]
      {500, 600, 1, 0.3f, 0.1f},  // ahead
      {500, 300, 1, 0.3f, 0.3f},  // behind
      {500, 400, 3, 0.5f, 0.3f},  // a bot, spread over one scalar ahead to three behind
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BoostScore_PlayerAssist::GrindChargeFactor(c.reference, c.own, 100, c.spanScale, c.top),
                c.expected, 1e-5f);

  Racer r = RacingPlayer(0.0f);
  Tick();
  r.boost->boostCharge = 0.0f;
  BoostScore_PlayerAssist::BoostDuringGrind(r.racer, 10.0f, nullptr);
  // thrust x 0.02 x 0.2 x one frame at 60 frames per second.
  EXPECT_NEAR(r.boost->boostCharge, 10.0f * 0.02f * 0.2f, 1e-5f);
}

TEST_F(GrindScore, AScorePushStaysOffForPlayersAndPushesStronglyRubberBandedBots) {
  EXPECT_NEAR(BoostScore_PlayerAssist::ScorePushStrength(100, 600, 500, 100, 0.2f), 0.4f, 1e-5f);
  EXPECT_NEAR(BoostScore_PlayerAssist::ScorePushStrength(0, 400, 500, 100, 0.2f), 0.0f, 1e-5f);
  EXPECT_NEAR(BoostScore_PlayerAssist::ScorePushStrength(150, 500, 500, 0, 0.2f), 0.0f, 1e-5f)
      << "no distance scale: level with the reference, the bottom of the range";

  Racer player = RacingPlayer(0.0f);
  Tick();
  player.object->transform().SetEulerAngles(Vector3::zero);
  // Starts from rest, so any push at all would show in the comparison below.
  player.state().vel = Vector3::zero;
  BoostScore_PlayerAssist::BoostAfterScore(player.racer, 500.0f);
  EXPECT_EQ(player.state().vel, Vector3::zero) << "a player's target is below 1: the push ends at once";

  // A strong push rises to its target, then decays to 1 and ends.
  float current = 0.0f;
  bool decaying = false;
  int frames = 0;
  float peak = 0.0f;
  // current and decaying carry the state from step to step, and the return value says whether the
  // push goes on. The peak has to be caught inside the loop, because current has fallen back to 1
  // or less by the end.
  while (BoostScore_PlayerAssist::StepScorePush(current, decaying, 3.5f, 50.0f, kStep) && frames < 1000) {
    peak = std::max(peak, current);
    ++frames;
  }
  EXPECT_GT(peak, 2.5f);
  EXPECT_LE(current, 1.0f);
  EXPECT_LT(frames, 100);

  Racer bot = MakeRacer("Bot", Vector3(40, 1, 0));
  bot.racer->IsBot = true;
  bot.ship->SetAI(true);  // offline the racer mirrors the ship's AI flag
  bot.driver->RubberbandScale = 20.0f;
  bot.driver->RubberbandingType = 2;
  PathTests::SetRaceDistance(bot.racer->placement, 300.0f);
  bot.object->transform().SetEulerAngles(Vector3::zero);
  Tick();
  // Cleared after the Tick that measures the field and may set the bot moving, so the speed found
  // below comes from the score push.
  bot.state().vel = Vector3::zero;
  BoostScore_PlayerAssist::BoostAfterScore(bot.racer, 100.0f);
  EXPECT_GT(bot.state().vel.z, 0.0f) << "the push starts in the frame the grind ends";
}

TEST_F(GrindScore, AGrindEndingInTheShipsOwnFrameKeepsItsScorePush) {
  // Two bots alike but for a grind that ends in this frame: the push the score starts
  // moves the ending one before its physics step, and the frame keeps it. Far behind the
  // player, they are pushed hard.
  [[maybe_unused]] Racer player = RacingPlayer(0.0f);  // the field needs its player
  auto makeBot = [&](const std::string& name, float x) {
    Racer bot = MakeRacer(name, Vector3(x, 1, 0));
    bot.racer->IsBot = true;
    bot.ship->SetAI(true);
    bot.driver->RubberbandScale = 20.0f;
    bot.driver->RubberbandingType = 2;
    PathTests::SetRaceDistance(bot.racer->placement, 300.0f);
    bot.object->transform().SetEulerAngles(Vector3::zero);
    return bot;
  };
  Racer ending = makeBot("Ending", 40.0f), plain = makeBot("Plain", -40.0f);
  Tick();
  // Both bots enter the frame at the same speed, so what moves them alike cancels out and the
  // difference is the work of the score.
  for (Racer* bot : {&ending, &plain}) bot->state().vel = Vector3(0.0f, 0.0f, 0.1f);
  ending.ship->m_boostTimer->m_boostOver = false;  // grinding in the last frame
  ending.ship->m_boostTimer->m_boostAmount = 100.0f;
  // The control bot's grind was over already, so the frame sees no grind ending and starts no
  // push.
  plain.ship->m_boostTimer->m_boostOver = true;
  Tick();
  EXPECT_GT(ending.state().vel.z, plain.state().vel.z + 0.01f);
}

// --- the floating label ----------------------------------------------------------------------------

using GrindLabel = ZoneFixture;

TEST_F(GrindLabel, ALabelWithoutTextRemovesItself) {
  auto& label = Platform::GameObject::Create("Label").AddComponent<BoostTimer>();
  // The Ref turns false when its object is destroyed, so it can be tested afterwards; the label
  // reference must not be used after the Tick.
  Platform::Ref<Platform::GameObject> object(label.gameObject());
  label.Init();
  Tick();
  EXPECT_FALSE(object);
}

TEST_F(GrindLabel, ALabelShowsItsScoreCompletesAndFinishes) {
  Platform::GameObject& object = Platform::GameObject::Create("Label");
  auto& text = object.AddComponent<Platform::TextMesh>();
  auto& label = object.AddComponent<BoostTimer>();
  label.Init();
  EXPECT_EQ(label.state(), BoostTimer::BoostState::BOOST_STATE_BOOSTING);
  EXPECT_FLOAT_EQ(label.timer(), BoostTimer::LINGER_TIME);

  label.SetBoostAmount(123.7f);
  // The fraction is dropped, not rounded: 123.7 shows as 123. The next score is cut to 9999, which
  // keeps the number at four digits.
  EXPECT_EQ(text.text, "123?");
  label.SetBoostAmount(123456.0f);
  EXPECT_EQ(text.text, "9999?");
  label.playerPosition = Vector3(3, 4, 5);
  // Returns false while the label still has time to run. The same call moves the label to
  // playerPosition and sets its scale.
  EXPECT_FALSE(label.UpdateBoostTimer());
  EXPECT_EQ(object.transform().position(), Vector3(3, 4, 5));
  EXPECT_NEAR(label.scale(), BoostTimer::BOOST_END_SCALE, 1e-4f) << "the score is past the maximum";
  Tick();
  EXPECT_FALSE(text.rendererEnabled) << "hidden every frame";

  label.SetComplete();
  EXPECT_EQ(label.state(), BoostTimer::BoostState::BOOST_STATE_COMPLETE_COOLDOWN);
  // Completing enlarges the scale the label had reached by half, here the end scale.
  EXPECT_NEAR(label.scale(), BoostTimer::BOOST_END_SCALE * 1.5f, 1e-3f);
  label.SetFailed();
  EXPECT_EQ(label.state(), BoostTimer::BoostState::BOOST_STATE_COMPLETE_COOLDOWN) << "only from boosting";

  // After completion the label no longer sits at playerPosition but drifts along this motion,
  // starting from x = 3.
  label.playerMotion = Vector3(1, 0, 0);
  int frames = 0;
  while (!label.UpdateBoostTimer() && frames < 400) {
    Tick();
    ++frames;
  }
  EXPECT_EQ(label.state(), BoostTimer::BoostState::BOOST_STATE_COMPLETE);
  EXPECT_EQ(text.color, Platform::Color::green);
  // 3.1 s at 60 frames a second is 186 frames, give or take three; the loop's limit of 400 ends it
  // if the label does not finish.
  EXPECT_NEAR(frames, (0.1f + 3.0f) * 60.0f, 3.0f);
  EXPECT_GT(object.transform().position().x, 3.0f) << "it slid on along the last motion";
}

TEST_F(GrindLabel, AFailedLabelTurnsRedAndLingers) {
  Platform::GameObject& object = Platform::GameObject::Create("Label");
  auto& text = object.AddComponent<Platform::TextMesh>();
  auto& label = object.AddComponent<BoostTimer>();
  label.Init();
  label.SetFailed();
  EXPECT_EQ(text.color, Platform::Color::red);
  // No score was set, so the enlargement by half starts from the smallest scale.
  EXPECT_FLOAT_EQ(label.scale(), BoostTimer::BOOST_START_SCALE * 1.5f);
  // A failure is not final: while the label lingers, a resumed grind takes it back to boosting and
  // to white.
  label.SetBoosting();
  EXPECT_EQ(label.state(), BoostTimer::BoostState::BOOST_STATE_BOOSTING);
  EXPECT_EQ(text.color, Platform::Color::white);
}

}  // namespace
}  // namespace ZoneTests
