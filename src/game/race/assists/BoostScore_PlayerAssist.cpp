/*
 * Rewards wall grinding in two ways: charge for the boost ability while the grind lasts, and a
 * forward push from its score afterwards. Both grow with the distance behind a reference, which is
 * the rubber-band target for bots and the race average for others. The push runs as a routine on
 * the racer that steps one speed value per frame, up to a target and then down until it fades out.
 */
#include "game/race/assists/BoostScore_PlayerAssist.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/assists/CatchUp.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Time;

namespace {

float GameSpeed() {
  const auto* ships = GameManager::Get<Managers::IShipManager>();
  return ships ? ships->GameSpeedScale() : 1.0f;
}

}  // namespace

float BoostScore_PlayerAssist::GrindChargeFactor(float referenceDistance, float ownDistance, float distanceScalar,
                                                 float spanScale, float top) {
  // For a player with the limits 0.1 and 0.3, being level gives 0.2 and a full scalar ahead gives
  // 0.1, so grinding still charges a leader.
  return CatchUp::Map(referenceDistance - ownDistance, distanceScalar, -1.0f, spanScale, 0.1f, top);
}

float BoostScore_PlayerAssist::ScorePushStrength(float score, float referenceDistance, float ownDistance, float span,
                                                 float top) {
  const float r1 = Utilities::ConvertRange(score, 0.0f, 100.0f, 0.0f, 0.2f, true);
  const float r2 = CatchUp::Map(referenceDistance - ownDistance, span, 0.0f, 1.0f, -0.2f, top);
  // A score of 50 adds 0.1, but a level racer contributes -0.2, so the sum is held at 0. A player
  // reaches at most 0.2 + 0.2 = 0.4.
  return Mathf::Max(r1 + r2, 0.0f);
}

bool BoostScore_PlayerAssist::StepScorePush(float& current, bool& decaying, float target, float riseSpeed,
                                            float dt) {
  if (!decaying && Mathf::Abs(current - target) > 1.0f) {
    // The clamped factor prevents overshoot. At strength 4 the rise speed is 200, so a 0.02 s
    // frame jumps straight to the target of 1.4.
    current = Mathf::LerpUnclamped(current, target, Mathf::Clamp01(riseSpeed * dt));
    return true;
  }
  // Latches: once the target is near, later calls can only decay, even though the value then moves
  // away from the target again.
  decaying = true;
  if (current > 1.0f) {
    // From 1.4 with 0.02 s frames each step takes off a tenth: 1.26, 1.134, 1.021, 0.919, and the
    // next call ends the push.
    current = Mathf::LerpUnclamped(current, 0.0f, Mathf::Clamp01(5.0f * dt));
    return true;
  }
  return false;
}

void BoostScore_PlayerAssist::BoostDuringGrind(IRacer* networkedShip, float currentThrust,
                                               IParticleSystem* chargeParticles) {
  if (!networkedShip) return;
  BoostAbility_PlayerAssist* boost = networkedShip->BoostAbility.Get();
  const auto* races = GameManager::Get<Managers::IRaceManager>();
  if (!boost || !races) return;
  const float own = CatchUp::RaceDistance(*networkedShip);
  float r;
  if (const IBotDriver* bot = CatchUp::BotDriver(*networkedShip))
    r = GrindChargeFactor(races->BotGetRaceDistance(bot->RubberbandTarget()), own, races->GetDistanceScalar(),
                          bot->RubberbandSpan(), 0.5f * bot->RubberbandStrength());
  else
    r = GrindChargeFactor(races->AveragePlaceDistance(), own, races->GetDistanceScalar(), 1.0f, 0.3f);
  // The factor 60 turns an amount per frame at 60 frames a second into a rate: thrust 1 at factor
  // 0.2 charges 0.24 per second. Unforced, so nothing is added while a boost runs.
  boost->SetCharge(boost->boostCharge + currentThrust * 0.02f * r * Time::deltaTime() * 60.0f * GameSpeed(), false);
}

void BoostScore_PlayerAssist::BoostAfterScore(IRacer* networkedShip, float score) {
  if (!networkedShip || score < 0.0f || !networkedShip->gameObject().activeInHierarchy()) return;
  const auto* races = GameManager::Get<Managers::IRaceManager>();
  const float own = CatchUp::RaceDistance(*networkedShip);
  const float scalar = races ? races->GetDistanceScalar() : 0.0f;
  float strength;
  if (const IBotDriver* bot = CatchUp::BotDriver(*networkedShip))
    strength = ScorePushStrength(score, races ? races->BotGetRaceDistance(bot->RubberbandTarget()) : own, own,
                                 scalar * bot->RubberbandSpan(), 0.6f * bot->RubberbandStrength());
  else
    strength = ScorePushStrength(score, races ? races->AveragePlaceDistance() : own, own, scalar, 0.2f);
  // A push whose target lies within 1 of rest ends before its first step (the usual case
  // for players); starting the routine would only allocate its frame.
  if (!(Mathf::Abs(0.35f * strength) > 1.0f)) return;
  // Getting here takes a strength above about 2.86, while a player's limit is 0.4; a bot needs a
  // rubber-band strength above roughly 4.4.
  networkedShip->StartCoroutine(ScorePush(networkedShip, strength));
}

// The racer is passed as a Ref and resolved again each frame, because it or its ship may disappear
// while the routine waits; the push then ends.
Platform::Routine BoostScore_PlayerAssist::ScorePush(Platform::Ref<IRacer> racer, float strength) {
  const float target = 0.35f * strength;
  const float riseSpeed = 50.0f * strength;
  float current = 0.0f;
  bool decaying = false;
  for (;;) {
    const float dt = Time::deltaTime();
    if (!StepScorePush(current, decaying, target, riseSpeed, dt)) co_return;
    IRacer* ship = racer.Get();
    Ship* control = ship ? ship->shipControl.Get() : nullptr;
    if (!control) co_return;
    // The value acts as an acceleration, so the speed gained does not depend on the frame rate
    // alone but on how long the push lasts.
    control->m_state.vel += control->transform().forward() * current * dt;
    co_await Platform::WaitForNextFrame{};
  }
}

}  // namespace SKV
