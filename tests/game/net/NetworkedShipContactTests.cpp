// Ship-to-ship contact across devices: who bounces which ship, and the stun.

#include "NetTestSupport.hpp"
#include "game/race/steps/ShipVShipCollisions.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"

namespace NetTests {
namespace {

class Contact : public NetFixture {
 protected:
  // Two ships side by side, closing on each other and started.
  static void Ready(ProbeRacer* racer, Vector3 velocity) {
    // The velocity goes into the ship's state and into the racer's own field, so both agree when
    // the contact is worked out.
    SKV::Ship* ship = racer->MyShip();
    ship->m_shipData.shipStarted = true;
    ship->m_state.vel = velocity;
    racer->movementVelocity = velocity;
  }
  static Vector3 Vel(const ProbeRacer* racer) { return racer->MyShip()->m_state.vel; }
  // What the ship simulation raises for a ship within reach.
  void Touch(int device, ProbeRacer* mine, ProbeRacer* other) {
    // The parameter hides the fixture's function of the same name, hence the explicit this.
    this->device(device).Run([&] { mine->MyShip()->shipCollidedEvent.Invoke(other); });
  }
};

// The contact is raised on device 0 alone. The player has to bounce in both cases, whereas the
// other ship changes velocity there only if that device simulates it.
TEST_F(Contact, EachDeviceBouncesTheShipsItSimulatesAndOnlyThose) {
  // The boss's device with a player and a bot; a remote player's ship as the boss sees it.
  ProbeRacer* player = Spawn(0, {0, 1, 0});
  ProbeRacer* bot = Spawn(0, {0.4f, 1, 0});
  ProbeRacer* remote = Spawn(1, {-0.4f, 1, 0});
  ProbeRacer* remoteHere = CopyOn(0, remote);
  ASSERT_NE(remoteHere, nullptr);

  const struct {
    const char* what;
    ProbeRacer* other;
    bool otherBounced;
  } cases[] = {{"two ships of this device", bot, true}, {"another device's ship", remoteHere, false}};
  for (const auto& c : cases) {
    // Both ships are set up anew for each case because the previous contact changed the player's
    // velocity. The other ship is also moved to the player's right, where -0.5 makes it close in;
    // the remote one was spawned on the left.
    device(0).Run([&] {
      Ready(player, {0.5f, 0, 0});
      Ready(c.other, {-0.5f, 0, 0});
      c.other->transform().SetPosition(player->transform().position() + Vector3(0.4f, 0, 0));
    });
    Touch(0, player, c.other);
    EXPECT_NE(Vel(player), Vector3(0.5f, 0, 0)) << c.what;
    EXPECT_EQ(Vel(c.other) != Vector3(-0.5f, 0, 0), c.otherBounced) << c.what;
  }
}

TEST_F(Contact, OfflineBothShipsBounceOnceForOneContact) {
  // The switch to offline comes before the racers exist, and they are instantiated directly
  // instead of being spawned through the session runner.
  Network(0)->networked = false;
  auto make = [&](Vector3 at) {
    return device(0).Run([&] {
      auto* racer = Platform::Object::Instantiate(RacerTemplate(), at, Platform::Quaternion::identity)
                        ->GetComponent<ProbeRacer>();
      return racer;
    });
  };
  ProbeRacer* player = make({0, 1, 0});
  ProbeRacer* bot = make({0.4f, 1, 0});
  Vector3 expectedPlayer;
  device(0).Run([&] {
    Ready(player, {0.5f, 0, 0});
    Ready(bot, {-0.5f, 0, 0});
    // The contact response's answer for the player's ship, bounced once.
    expectedPlayer = SKV::ShipVShipCollisions::Collide(player, bot, true);
  });
  // The ships are not set up again after the expected answer was computed, so the comparison
  // relies on Collide leaving their velocities alone. The player has to end with exactly that
  // answer, and the bot has to bounce in the same contact.
  Touch(0, player, bot);
  EXPECT_EQ(Vel(player), expectedPlayer);
  EXPECT_NE(Vel(bot), Vector3(-0.5f, 0, 0));
}

TEST_F(Contact, NoBounceBeforeTheStartAgainstItselfOrOffAShipThatIgnoresContacts) {
  ProbeRacer* player = Spawn(0, {0, 1, 0});
  ProbeRacer* bot = Spawn(0, {0.4f, 1, 0});
  // Each row breaks one condition for a bounce and leaves the others met, so a failure points at a
  // single check.
  const struct {
    const char* what;
    bool started;
    bool botIgnores;
    bool self;
  } cases[] = {{"not started", false, false, false}, {"other ignores", true, true, false}, {"itself", true, false, true}};
  for (const auto& c : cases) {
    device(0).Run([&] {
      Ready(player, {0.5f, 0, 0});
      Ready(bot, {-0.5f, 0, 0});
      // This has to follow Ready, which sets shipStarted to true for both ships. The ignore flag
      // is written in each pass as well, so the second row does not leak into the third.
      player->MyShip()->m_shipData.shipStarted = c.started;
      bot->MyShip()->m_ignoreCollisions = c.botIgnores;
    });
    Touch(0, player, c.self ? player : bot);
    EXPECT_EQ(Vel(player), Vector3(0.5f, 0, 0)) << c.what;
    EXPECT_EQ(Vel(bot), Vector3(-0.5f, 0, 0)) << c.what;
  }
}

// The thrust cut ends up as the larger of the running and the new time: 2.0 stays over 0.5, and
// 0.5 gives way to 2.0. Velocity and rotation are taken over in either case, even when the time is
// not.
TEST_F(Contact, AStunNeverShortensTheThrustCutThatIsRunning) {
  ProbeRacer* racer = Spawn(0);
  const struct {
    float running, duration, expected;
  } cases[] = {{2.0f, 0.5f, 2.0f}, {0.5f, 2.0f, 2.0f}, {0.0f, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    device(0).Run([&] {
      racer->MyShip()->m_state.thrustDisableTime = c.running;
      racer->Stunned({3, 0, -1}, 4.5f, c.duration);
    });
    const SKV::ShipStepState& data = racer->MyShip()->m_state;
    EXPECT_EQ(data.thrustDisableTime, c.expected) << c.running << " then " << c.duration;
    EXPECT_EQ(data.vel, Vector3(3, 0, -1));
    EXPECT_EQ(data.rotVelicity, 4.5f);
  }
}

TEST_F(Contact, AReportedHitIsPredictedHereUntilTheHitShipsOwnerConfirmsIt) {
  ProbeRacer* player = Spawn(0, {0, 1, 0});
  ProbeRacer* bot = Spawn(0, {3, 1, 0});
  ProbeRacer* victim = Spawn(1, {6, 1, 0});
  ProbeRacer* victimHere = CopyOn(0, victim);
  ASSERT_NE(victimHere, nullptr);
  // The player and the bot are both simulated on device 0. The loop waits for the first prediction
  // to end before the second hit, so the flag seen for the bot was raised by the bot's own hit.
  for (ProbeRacer* hitter : {player, bot}) {
    device(0).Run([&] { hitter->HitShip(victimHere, {0.5f, 0, 0}, 1); });
    // No step runs between the call and this check, so the prediction has to start inside HitShip
    // itself, without waiting for an answer.
    EXPECT_TRUE(victimHere->PredictedPoints().useLocalCollisionPoints) << "predicted here at once";
    EXPECT_TRUE(victimHere->PredictedPoints().localCollisionSimulatedPoints.empty());
    EXPECT_TRUE(Until([&] { return !victimHere->PredictedPoints().useLocalCollisionPoints; }))
        << (hitter == player ? "the player's hit" : "the bot's hit") << " is confirmed by the victim's owner";
  }
}

TEST_F(Contact, OfflineNoHitIsReported) {
  Network(0)->networked = false;
  ProbeRacer* player = Spawn(0, {0, 1, 0});
  ProbeRacer* other = Spawn(0, {3, 1, 0});
  device(0).Run([&] { player->HitShip(other, {0.5f, 0, 0}, 1); });
  // Online the flag is up as soon as HitShip returns, so it can be checked here without running
  // any steps.
  EXPECT_FALSE(other->PredictedPoints().useLocalCollisionPoints);
}

TEST_F(Contact, TheBoostButtonFlagIsSetByItsOwnerWhoeverCalls) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // The call is made on the copy, yet the value has to appear on the owner as well as on the copy.
  // The second call takes it back the same way, which shows that the flag can be cleared remotely
  // too.
  device(1).Run([&] { copy->Rpc_UseBoostButton(); });
  EXPECT_TRUE(Until([&] { return owner->HasBoosted() && copy->HasBoosted(); }));
  device(1).Run([&] { copy->Rpc_NotUsedBoostButton(); });
  EXPECT_TRUE(Until([&] { return !owner->HasBoosted() && !copy->HasBoosted(); }));
  EXPECT_FALSE(console.Contains(Platform::LogType::Error, "HasBoosted"));
}

TEST_F(Contact, TheBossStunsAShipOnItsOwnersDevice) {
  ProbeRacer* victim = Spawn(1);
  ProbeRacer* victimHere = CopyOn(0, victim);
  ASSERT_NE(victimHere, nullptr);
  // Clearing the time first means that a positive value can come only from the stun. The wait asks
  // for more than zero instead of 1.5, so it does not depend on how much has already run down.
  device(1).Run([&] { victim->MyShip()->m_state.thrustDisableTime = 0.0f; });
  device(0).Run([&] { victimHere->Rpc_Stun({2, 0, 0}, 3.0f, 1.5f); });
  ASSERT_TRUE(Until([&] { return victim->MyShip()->m_state.thrustDisableTime > 0.0f; }));
  EXPECT_EQ(victim->MyShip()->m_state.rotVelicity, 3.0f);
}

}  // namespace
}  // namespace NetTests
