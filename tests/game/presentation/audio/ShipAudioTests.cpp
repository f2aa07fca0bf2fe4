// The player's engine sounds (thruster states, wall grinding, boost duck), impacts with their
// pulses and voice lines, and the opponents' engine loops.

#include <gtest/gtest.h>

#include "game/presentation/PresentationRaceSupport.hpp"
#include "game/net/visuals/OpponentAudioAttacher.hpp"
#include "game/presentation/PresentationSetup.hpp"
#include "game/presentation/audio/ShipAudio.hpp"
#include "game/presentation/audio/ShipCueTrigger.hpp"
#include "game/presentation/haptics/MobileVibration.hpp"

namespace PresentationTests {
namespace {

using Flags = SKV::Managers::SettingsManager::ESettingFlags;

// Every test starts with a player's ship that carries its sounds, and with gameplay vibration
// switched on so that pulses can be counted. The closing tick gives the new components one frame
// before a test writes to their fields.
class ShipAudioTest : public PresentationRaceFixture {
 protected:
  ShipAudioTest() {
    RaceTests::RacerOptions options;
    options.player = true;
    player = MakeRacer("Player", {0, 1, 0}, 0.0f, options);
    shipAudio = &player.object->AddComponent<SKV::ShipAudio>();
    vibration = &Platform::GameObject::Create("Vibration").AddComponent<SKV::MobileVibration>();
    settings->UpdateToggleSetting(Flags::VibrationGameplayEnabled, true);
    Tick();
  }
  // The values come back by reference. Tests set a maximum through it and later read what the
  // ship's sounds wrote to the same value.
  SKV::RTPCSData& Rtpc() { return audio->GetRTPCSData(); }

  RaceTests::Racer player;
  SKV::ShipAudio* shipAudio = nullptr;
  SKV::MobileVibration* vibration = nullptr;
};

TEST_F(ShipAudioTest, ThrustersExactlyOnSetTheThrustAmount) {
  struct Case {
    float left, right, amount;
    SKV::ThrusterState state;
  } cases[] = {{1.0f, 1.0f, 1.0f, SKV::ThrusterState::NORMAL},
               {1.0f, 0.0f, 0.5f, SKV::ThrusterState::NORMAL},
               {0.99f, 0.99f, 0.0f, SKV::ThrusterState::OFF},
               {0.0f, 1.0f, 0.5f, SKV::ThrusterState::NORMAL}};
  for (const Case& c : cases) {
    player.thrusters->ThrustersOn = {c.left, c.right};
    shipAudio->PlayPlayerEngineSounds(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Rtpc().ThrustAmount().Rtpc_Value(), c.amount) << c.left << " " << c.right;
    EXPECT_EQ(shipAudio->thrustState, c.state) << c.left << " " << c.right;
    EXPECT_EQ(shipAudio->isPlayingThrusterLP, c.state != SKV::ThrusterState::OFF);
  }
}

// The wall sounds follow changes between one call and the next, so each half of the test first
// makes a call with grinding on and then one with it off.
TEST_F(ShipAudioTest, GrindingEndedDuringABoostPlaysNoRelease) {
  auto* visuals = &MakeModel(player);
  shipAudio->UpdateShipVisualsRef(visuals);
  visuals->wallGrinding = true;
  shipAudio->PlayPlayerEngineSounds(2.0f, 1.0f);
  EXPECT_EQ(shipAudio->wallWhineOn->PlayCount(), 1);
  // The boost starts and the grinding ends before the same call, so that call sees both at once
  // and must leave the release sound out.
  player.boost->SetBoostActive(true);
  visuals->wallGrinding = false;
  shipAudio->PlayPlayerEngineSounds(2.0f, 1.0f);
  Tick();
  EXPECT_EQ(shipAudio->wallWhineOff->PlayCount(), 0);

  // The same sequence without a boost does play the release. This shows that the zero above came
  // from the boost and not from a sound that never plays.
  visuals->wallGrinding = true;
  player.boost->SetBoostActive(false);
  shipAudio->PlayPlayerEngineSounds(2.0f, 1.0f);
  visuals->wallGrinding = false;
  shipAudio->PlayPlayerEngineSounds(2.0f, 1.0f);
  Tick();
  EXPECT_EQ(shipAudio->wallWhineOff->PlayCount(), 1);
}

// The duck is let go 1.6 seconds after a boost starts, and a new boost has to restart that wait. A
// leftover release from the first boost would end the duck in the middle of the second.
TEST_F(ShipAudioTest, ASecondBoostHoldsTheDuckUntilItsOwnRelease) {
  Rtpc().BaseEngineBoostDuck().m_valueMaxValue = 1.0f;
  player.boost->SetBoostActive(true);
  shipAudio->PlayPlayerEngineSounds(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(Rtpc().BaseEngineBoostDuck().m_targetRTPCValue, 1.0f);
  player.boost->SetBoostActive(false);
  shipAudio->PlayPlayerEngineSounds(1.0f, 1.0f);
  Tick(60);  // a second later the next boost starts
  player.boost->SetBoostActive(true);
  shipAudio->PlayPlayerEngineSounds(1.0f, 1.0f);
  // At 60 ticks a second this reaches 2.0 seconds after the first boost but only 1.0 after the
  // second, so a release still timed from the first would already have shown. The 37 ticks that
  // follow make 97, or about 1.62 seconds after the second.
  Tick(60);  // 1.6 s after the first: still held
  EXPECT_FLOAT_EQ(Rtpc().BaseEngineBoostDuck().m_targetRTPCValue, 1.0f);
  Tick(37);  // 1.6 s after the second
  EXPECT_FLOAT_EQ(Rtpc().BaseEngineBoostDuck().m_targetRTPCValue, 0.0f);
}

// While the hit timer runs, a new impact gives no pulse, yet the voice line is still asked for.
// The first hit, at strength 3, gives a medium pulse and sets the timer to its maximum.
TEST_F(ShipAudioTest, AShipHitDuringTheHitTimerPlaysNoImpactButStillFlinches) {
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  auto other = MakeRacer("Other", {5, 1, 0});
  player.racer->movementVelocity = {1.0f, 0.0f, 0.0f};
  other.racer->movementVelocity = {3.0f, 0.0f, 0.0f};

  shipAudio->ShipCollisionPlayerSounds(player.racer, other.racer, 3.0f);
  EXPECT_EQ(Platform::Haptics::Count(Platform::HapticImpulse::Medium), 1);
  EXPECT_FLOAT_EQ(shipAudio->hitWallTimer, shipAudio->hitWallMaxTime);

  Tick(5);  // the timer still runs
  // Clearing the time of the last pulse leaves the hit timer as the only thing that can hold the
  // next one back.
  vibration->lastCallTime = -1.0f;
  // The velocities are set again so that the second hit has the same closing speed as the first,
  // whatever the frames in between did to the ships.
  player.racer->movementVelocity = {1.0f, 0.0f, 0.0f};
  other.racer->movementVelocity = {3.0f, 0.0f, 0.0f};
  // A strength of 5 would give a heavy pulse if the timer had run out, so a heavy count of zero
  // means the impact was held back.
  shipAudio->ShipCollisionPlayerSounds(player.racer, other.racer, 5.0f);
  EXPECT_EQ(Platform::Haptics::Count(Platform::HapticImpulse::Heavy), 0);
  // No voice line is set up here. The warning is the evidence that the flinch was requested.
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "No Flinch voice line"));
}

TEST_F(ShipAudioTest, ImpactStrengthPicksThePulse) {
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  auto other = MakeRacer("Other", {5, 1, 0});
  struct Case {
    float mag;
    Platform::HapticImpulse pulse;
  } cases[] = {{1.0f, Platform::HapticImpulse::Light},
               {2.5f, Platform::HapticImpulse::Medium},
               {5.0f, Platform::HapticImpulse::Heavy}};
  for (const Case& c : cases) {
    // Both limits are cleared before each case, the hit timer and the time of the last pulse.
    // Otherwise the first impact would silence the ones after it.
    shipAudio->hitWallTimer = 0.0f;
    vibration->lastCallTime = -1.0f;
    // The counter runs on from case to case, so the check is on the increase.
    const int before = Platform::Haptics::Count(c.pulse);
    shipAudio->ShipCollisionPlayerSounds(player.racer, other.racer, c.mag);
    EXPECT_EQ(Platform::Haptics::Count(c.pulse), before + 1) << c.mag;
  }
}

// The kick of 3 is held to the maximum of 2 and is there at once, while the target is already 0 so
// that it starts to fall. Ten ticks are about 0.17 of the 0.5 seconds it takes, so the value must
// then lie strictly between the two.
TEST_F(ShipAudioTest, TheImpactKickJumpsAndDecays) {
  shipAudio->useImpactPitchModifier = true;
  Rtpc().StateImpact().m_valueMaxValue = 2.0f;
  Rtpc().StateImpact().m_valueDecreaseTime = 0.5f;
  shipAudio->triggerImpactVehicleEngine(3.0f);
  EXPECT_FLOAT_EQ(Rtpc().StateImpact().Rtpc_Value(), 2.0f);
  EXPECT_FLOAT_EQ(Rtpc().StateImpact().m_targetRTPCValue, 0.0f);
  Tick(10);
  const float decaying = Rtpc().StateImpact().Rtpc_Value();
  EXPECT_LT(decaying, 2.0f);
  EXPECT_GT(decaying, 0.0f);
}

// Attaching succeeds both times but adds one component, so callers need not check first. The loops
// then follow the boost and the zone's cut-out from frame to frame without being called by the
// test.
TEST_F(ShipAudioTest, OpponentsGetTheirEngineLoopsOnceThroughTheRacer) {
  SKV::RegisterPresentation();
  auto bot = MakeRacer("Bot", {5, 1, 0});
  ASSERT_TRUE(SKV::OpponentAudioAttacher::AttachTo(*bot.racer));
  ASSERT_TRUE(SKV::OpponentAudioAttacher::AttachTo(*bot.racer));
  EXPECT_EQ(bot.object->GetComponentsInChildren<SKV::OpponentShipAudio>().size(), 1u);
  auto* engineSound = bot.object->GetComponent<SKV::OpponentShipAudio>();
  Tick();
  EXPECT_TRUE(engineSound->isPlayingBaseEngine);
  bot.boost->SetBoostActive(true);
  Tick();
  EXPECT_TRUE(engineSound->isPlayingBoosterEngine);
  bot.boost->SetBoostActive(false);
  Tick();
  EXPECT_FALSE(engineSound->isPlayingBoosterEngine);
  // The flag alone does not stop the engine. The base loop ends once the cut-out's time has
  // reached 0, and the flag is cleared in the same frame.
  bot.zone->hasEngineCutout = true;
  bot.zone->engineCutoutTime = 1.0f;
  Tick();
  EXPECT_TRUE(engineSound->isPlayingBaseEngine);  // a cut-out still running changes nothing
  bot.zone->engineCutoutTime = 0.0f;
  Tick();
  EXPECT_FALSE(engineSound->isPlayingBaseEngine);
  EXPECT_FALSE(bot.zone->hasEngineCutout);
}

TEST_F(ShipAudioTest, AShipThatOutlivesTheRootLetsItsEngineSoundValuesGo) {
  // At quit the root can go first; the ship's pending duck release and its impacts must not
  // reach the values the audio manager held.
  shipAudio->useImpactPitchModifier = true;
  player.boost->SetBoostActive(true);
  shipAudio->PlayPlayerEngineSounds(1.0f, 1.0f);
  // The release time is positive while a release is pending and negative when there is none. The
  // test needs one pending before the root goes.
  ASSERT_GT(shipAudio->BoostDuckReleaseIn(), 0.0f);
  Platform::Object::Destroy(&SKV::GameManager::Instance()->gameObject());
  Tick();
  ASSERT_EQ(SKV::GameManager::Instance(), nullptr);
  // Two seconds are more than the 1.6 that the duck is held, so the release falls due with no
  // audio manager left to receive it.
  Tick(120);  // the release falls due
  EXPECT_LT(shipAudio->BoostDuckReleaseIn(), 0.0f);
  // Nothing is compared after these calls. The test passes if each of them returns with the root
  // gone.
  shipAudio->PlayPlayerEngineSounds(1.0f, 1.0f);
  shipAudio->triggerImpactVehicleEngine(2.0f);
  shipAudio->WallCollisionSounds();
  shipAudio->PlayBoostSound();
}

}  // namespace
}  // namespace PresentationTests
