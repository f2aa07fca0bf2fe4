/*
 * Keeps a racer's boost charge, spends it on a forward push and drives the effects and button that
 * show it. A press only sets the state and gives the first kick; the per-frame update then pushes,
 * spends, exchanges state with the network, switches effects and recharges, in that order. The
 * flag for a running boost ties these steps together: it blocks recharging and further presses
 * until a whole charge has been counted as spent. On a networked copy without authority the charge
 * is read from the owner instead.
 */
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/player/EPlayerStats.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/IChangeShipMaterial.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IShip_Shake.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/visuals/ITrailRenderer.hpp"
#include "game/race/assists/CatchUp.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Time;
using Platform::Vector2;
using Platform::Vector3;

// Both events are static, so listeners hear them from any racer's component and get no argument
// saying which one raised them.
Platform::Event<> BoostAbility_PlayerAssist::OnPlayerBoostTriggered;
Platform::Event<> BoostAbility_PlayerAssist::OnPlayerBoostEnded;

// --- formulas --------------------------------------------------------------------------------------

float BoostAbility_PlayerAssist::BoostPush(float boostEffect, float referenceDistance, float ownDistance, float span,
                                           float distanceScalar, float cap) {
  // With an effect of 0.1 the floor is 0.05. A player's cap is 0.11, so at a scalar of 100 the
  // push peaks 12 behind the leader: 0.05 + 12 / 200 = 0.11.
  const float floor = boostEffect - 0.05f;
  // Without a distance scale the span is the scale itself; a zero either way counts as level.
  const float divisor = 2.0f * (distanceScalar > 0.0f ? span : distanceScalar);
  const float k = floor + CatchUp::Ratio(referenceDistance - ownDistance, divisor);
  // The floor is applied last, so it wins even over a cap below it.
  return Mathf::Max(floor, Mathf::Min(cap, k));
}

float BoostAbility_PlayerAssist::PassiveRechargeFactor(float firstDistance, float ownDistance, float distanceScalar) {
  // At a scalar of 100, a ship 50 behind gets 50 / 125 = 0.4, and the full rate needs a gap of
  // 125. The leader's gap of 0 falls to the 0.1 minimum, which keeps its charge growing slowly.
  const float g = CatchUp::Ratio(firstDistance - ownDistance, distanceScalar * 1.25f);
  return Mathf::Max(0.1f, Mathf::Min(1.0f, g));
}

float BoostAbility_PlayerAssist::ChargeZoneRecharge(float averageDistance, float ownDistance, float distanceScalar) {
  // A level ship gains 2 per second, or a charge of 10 in 5 seconds. The upper limit is reached
  // 0.6 of a scalar behind, the lower one 0.8 ahead.
  const float h = CatchUp::Ratio(averageDistance - ownDistance, distanceScalar) + 2.0f;
  return Mathf::Max(1.2f, Mathf::Min(2.6f, h));
}

// --- helpers ---------------------------------------------------------------------------------------

Ship* BoostAbility_PlayerAssist::ShipOf() const {
  const IRacer* racer = networkedShip.Get();
  return racer ? racer->shipControl.Get() : nullptr;
}

bool BoostAbility_PlayerAssist::IsLocalPlayer() const {
  const auto* ships = _shipManager
                          ? _shipManager.Get()
                          : GameManager::Get<Managers::IShipManager>();
  const IRacer* player = ships ? ships->PlayerRacer() : nullptr;
  // The null test on the player matters: without it a missing player racer would match a component
  // that has no racer.
  return player && player == networkedShip.Get();
}

bool BoostAbility_PlayerAssist::IsNetworked() const {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

Managers::IRaceManager* BoostAbility_PlayerAssist::Races() {
  // The lookup repeats on each call until a manager is found, so one that was absent during Awake
  // is still picked up.
  if (!_raceManager)
    _raceManager = GameManager::Get<Managers::IRaceManager>();
  return _raceManager;
}

float BoostAbility_PlayerAssist::GameSpeed() const {
  const auto* ships = _shipManager
                          ? _shipManager.Get()
                          : GameManager::Get<Managers::IShipManager>();
  return ships ? ships->GameSpeedScale() : 1.0f;
}

// --- life cycle ------------------------------------------------------------------------------------

void BoostAbility_PlayerAssist::Awake() {
  _shipManager = GameManager::Get<Managers::IShipManager>();
  _stateManager = GameManager::StateManager();
  _raceManager = GameManager::Get<Managers::IRaceManager>();
  networkedShip = GetComponent<IRacer>();
  shipShake = GetComponent<IShip_Shake>();
  // Replaces the field's default of 3, which sets the full capacity to 2 x 10 = 20.
  maxCharges = 2;
}

void BoostAbility_PlayerAssist::OnDestroy() {
  // Removes the click handler so that a button still alive after this component does not keep it.
  if (Platform::UI::Button* button = boostButton.Get()) button->onClick().Remove(m_buttonHandle);
}

void BoostAbility_PlayerAssist::Update() {
  if (uiInit) UpdateUI();
  IRacer* racer = networkedShip.Get();
  if (!racer) return;
  // SetBoostCharge and the subtraction in UseBoost bypass the clamp in SetCharge, so a negative
  // charge is caught here.
  boostCharge = Mathf::Max(0.0f, boostCharge);

  const auto* states = _stateManager ? _stateManager.Get() : GameManager::Get<Managers::StateManager>();
  if (states && (states->InNotStartedState() || states->InReadyState())) {
    // Before the start every racer waits with exactly one charge.
    boostActive = false;
    boostCharge = boostAmount;
    racer->IsBoostActive_Offline = false;
  } else if (states && (states->InPlayState() || states->InSpectateState() || states->InPlacementState())) {
    if (boostActive || hasBoosted) {
      // The push comes before the spending because UseBoost may end the boost, and the final frame
      // should still be pushed.
      ApplyBoost(*racer);
      UseBoost();
    }
    // Copied after UseBoost, so a boost that ended this frame is already reported as off.
    racer->IsBoostActive_Offline = boostActive;

    if (IsNetworked()) {
      // Leaves the whole update, so a racer with id 0 also skips the effects, the recharge and the
      // shake below.
      if (racer->networkID == 0) return;
      if (!racer->HasStateAuthority()) {
        // A remote copy shows what its owner publishes.
        racer->IsBoostActive_Offline = racer->IsBoostActive();
        // Overwrites the local value each frame, including whatever ChargeBoost added on this copy
        // in the frame before.
        boostCharge = racer->OvertakeCharge();
        // The drop marker is set up again when the owner's flag flips, since BoostPressed, which
        // does it for a local boost, may not have run here.
        if (racer->IsBoostActive() != boostWasActive) {
          boostWasActive = racer->IsBoostActive();
          dropRate = boostAmount / static_cast<float>(dropNum);
          pastDropCharge = boostCharge + dropRate;
        }
      } else {
        racer->SetIsBoostActive(racer->IsBoostActive_Offline);
        // Published before ChargeBoost runs below, so this frame's recharge goes out with the next
        // update.
        racer->SetOvertakeCharge(boostCharge);
      }
    }

    if (boostActive) {
      BoostImmunity = true;
      // wasBoosting remembers the previous frame, so the start effects run once per boost and the
      // stop effects once after it.
      if (!wasBoosting) {
        wasBoosting = true;
        UpdateBoostMats(true);
        IParticleSystem* particles = overtakeParticles.Get();
        if (particles && !particles->isPlaying()) {
          particles->Play(true);
          UpdateBoostLines(true);
        }
      }
      // The marker steps down each time a third of a charge is gone. From 20 it starts near 23.33
      // and moves to about 20, 16.67 and 13.33.
      if (pastDropCharge - boostCharge >= dropRate) pastDropCharge = boostCharge;
    } else {
      UpdateBoostLines(false);
      if (wasBoosting) {
        if (IParticleSystem* particles = overtakeParticles.Get()) particles->Stop(true);
        UpdateBoostMats(false);
        wasBoosting = false;
        // Armed in the first frame after the boost; the countdown just below takes its first step
        // in that same frame.
        boostImmuneTimer = kImmunityAfterBoost;
      }
      if (BoostImmunity) {
        boostImmuneTimer -= Time::deltaTime();
        if (boostImmuneTimer <= 0.0f) BoostImmunity = false;
      }
    }
    ChargeBoost();
  }

  // Runs in every race state, also before the start, unless one of the early returns above was
  // taken.
  if (IShip_Shake* shake = shipShake.Get()) shake->UpdateShake();
}

// --- charge ----------------------------------------------------------------------------------------

void BoostAbility_PlayerAssist::SetCharge(float newCharge, bool force) {
  // Forcing gets past a running boost but not past canChargeBoost.
  if ((boostActive && !force) || !canChargeBoost) return;
  boostCharge = Mathf::Clamp(newCharge, 0.0f, boostAmount * static_cast<float>(maxCharges));
  // The lock also cuts a charge already held: 15 becomes 10 at the next accepted call, even if
  // that call adds nothing.
  if (m_isLockedToOneCharge) boostCharge = Mathf::Min(boostCharge, boostAmount);
}

void BoostAbility_PlayerAssist::ChargeBoost() {
  if (boostActive || !canChargeBoost) return;
  IRacer* racer = networkedShip.Get();
  Managers::IRaceManager* races = Races();
  if (!racer || !races) return;
  const float own = CatchUp::RaceDistance(*racer);
  // Recharging follows the game speed, while UseBoost and ApplyBoost use the plain frame time.
  const float dt = Time::deltaTime() * GameSpeed();
  // A full racer skips only the passive part. A locked racer holding 10 of 20 is not full by this
  // test, so the limit in SetCharge is what stops it.
  if (!IsFullCapacity()) {
    const float g = PassiveRechargeFactor(races->LeaderPlaceDistance(), own, races->GetDistanceScalar());
    SetCharge(boostCharge + boostRechargeRate * g * dt, false);
  }
  const Ship* ship = ShipOf();
  const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr;
  if (zone && zone->chargeZoneTimer > 0) {
    const float h = ChargeZoneRecharge(races->AveragePlaceDistance(), own, races->GetDistanceScalar());
    // Adds to the passive gain of the same frame. For a leader level with the average that is 0.05
    // + 2 per second at normal game speed.
    SetCharge(boostCharge + h * dt, false);
  }
}

// --- the boost -------------------------------------------------------------------------------------

void BoostAbility_PlayerAssist::BoostPressed() {
  // Checked before anything changes, so a refused press leaves no trace in sound, statistics or
  // speed.
  if (boostActive || boostCharge < boostAmount) return;
  boostUseAmount = 0.0f;
  boostActivateCharge = boostCharge;
  Ship* ship = ShipOf();
  IShipAudio* audio = ship ? ship->ShipAudio() : nullptr;

  // Camera, shake, vibration, statistics and the start event belong to the player on this device;
  // the kick and the boost sound further down apply to every racer.
  if (IsLocalPlayer()) {
    if (audio) audio->BoostActivate();
    if (IThrustsCamera* camera = ship ? ship->m_camera.Get() : nullptr) {
      camera->PanShake(Vector2(0.0f, 1.0f), 0.5f, 15);
      // Both values scale with the duration: at 2.5 they are 2.125 and 2.0.
      camera->rumbleCamera = 0.85f * boostDuration;
      camera->speedLineTime = 0.8f * boostDuration;
    }
    if (IShip_Shake* shake = shipShake.Get()) shake->ShipShake(boostDuration, 0.03f, 0.01f);
    OnPlayerBoostTriggered.Invoke();
    if (IMobileVibration* vibration = IMobileVibration::Find()) vibration->UIFeedback();
    if (auto* profile = GameManager::Get<Managers::ProfileManager>()) profile->UpdateStat(Managers::EPlayerStats::Boosts, 1.0f, false);
  }

  if (ship) {
    // The kick: at least the minimum start speed, turned halfway to the ship's heading. The
    // blend is not re-normalised, so the speed drops where travel and heading differ.
    Vector3& vel = ship->m_state.vel;
    // The speed is read before the velocity is replaced. With travel and heading at right angles
    // the blend has length 0.707, so 0.2 becomes about 0.141, and the result can end up below the
    // minimum start speed.
    const float s = Mathf::Max(boostMinStartSpeed, vel.magnitude());
    const Vector3 d = vel.normalized();
    const Vector3 f = ship->transform().forward();
    vel = (d + (f - d) * 0.5f) * s;
  }

  if (audio) audio->PlayBoostSound();
  hasBoosted = false;
  // From here on Update pushes and spends each frame until UseBoost clears the flag.
  boostActive = true;
  canScaleButton = true;
  dropRate = boostAmount / static_cast<float>(dropNum);
  pastDropCharge = boostCharge + dropRate;
  elapsedTime = 0.0f;
}

void BoostAbility_PlayerAssist::ApplyBoost(IRacer& racer) {
  Ship* ship = racer.shipControl.Get();
  Managers::IRaceManager* races = Races();
  if (!ship) return;
  const float e = boostEffect;
  // The player's cap. A bot replaces it below: strength 0 gives 0.10 and strength 1 gives 0.15.
  float reference = 0.0f, span = 0.0f, cap = e + 0.01f;
  const float scalar = races ? races->GetDistanceScalar() : 0.0f;
  const float own = CatchUp::RaceDistance(racer);
  if (const IBotDriver* bot = CatchUp::BotDriver(racer)) {
    reference = races ? races->BotGetRaceDistance(bot->RubberbandTarget()) : own;
    span = scalar * bot->RubberbandSpan();
    cap = e + 0.05f * bot->RubberbandStrength();
  } else {
    // Without a race manager the reference equals the racer's own distance, so the gap is 0 and
    // the push stays at its floor.
    reference = races ? races->LeaderPlaceDistance() : own;
    span = scalar;
  }
  const float a = BoostPush(e, reference, own, span, scalar, cap);
  // Uses the heading of this frame, so steering during a boost bends the push. The floor of 0.05
  // adds about 0.125 to the speed over 2.5 seconds.
  ship->m_state.vel += ship->transform().forward() * a * Time::deltaTime();
}

void BoostAbility_PlayerAssist::UseBoost() {
  // Spends 10 / 2.5 = 4 per second, so one charge lasts exactly the boost's duration.
  const float u = Time::deltaTime() * boostAmount / boostDuration;
  boostCharge -= u;
  boostUseAmount += u;
  // The end depends on the amount spent, not on the charge left, so a forced SetCharge in
  // mid-boost does not change its length.
  if (boostUseAmount < boostAmount) return;

  // The last frame's overshoot is given back, and a charge within a hundredth of a whole one
  // is made whole, so a boost from 20 ends at exactly 10.
  const float overshoot = boostUseAmount - boostAmount;
  // With frames of 0.03 s each step is 0.12; the 84th brings the total to 10.08, and 0.08 goes
  // back.
  if (overshoot > 0.0f) boostCharge += overshoot;
  const float whole = std::round(boostCharge);
  if (Mathf::Abs(boostCharge - whole) <= 0.01f) boostCharge = whole;
  // Cleared before the event is raised, so its listeners already see the boost as over.
  boostActive = hasBoosted = false;
  boostActivateCharge = boostUseAmount = 0.0f;
  OnPlayerBoostEnded.Invoke();
  if (IsLocalPlayer() && boostCharge < boostAmount)
    if (IParticleSystem* pulse = pulseButtonParticle.Get()) pulse->Stop(true);
}

// --- the race screen's button ----------------------------------------------------------------------

void BoostAbility_PlayerAssist::InitUI(Platform::UI::Button& button) {
  if (boostButton.Get() == &button) return;
  if (Platform::UI::Button* old = boostButton.Get()) old->onClick().Remove(m_buttonHandle);
  uiInit = true;
  boostButton = &button;
  // Makes the next UpdateUI activate the new button, whatever the state of the old one was.
  m_buttonShown = false;
  Platform::Ref<BoostAbility_PlayerAssist> self(this);
  m_buttonHandle = button.onClick().Add([self] {
    if (BoostAbility_PlayerAssist* ability = self.Get()) ability->BoostPressed();
  });
}

void BoostAbility_PlayerAssist::UpdateUI() {
  Platform::UI::Button* button = boostButton.Get();
  // When the button is gone or the racer is no longer the local player, the binding is dropped and
  // Update stops calling this until InitUI binds again.
  if (!button || !IsLocalPlayer()) {
    if (button) button->onClick().Remove(m_buttonHandle);
    uiInit = false;
    boostButton.Reset();
    return;
  }
  const Ship* ship = ShipOf();
  // A missing ship counts as not finished, so the button stays up.
  if (!ship || !ship->HasShipFinished()) {
    if (!m_buttonShown) button->gameObject().SetActive(true);
    m_buttonShown = true;
    PulseButton();
    UseBoostVisuals(true);
  } else {
    button->gameObject().SetActive(false);
    m_buttonShown = false;
    if (IParticleSystem* pulse = pulseButtonParticle.Get()) pulse->Stop(true);
  }
}

void BoostAbility_PlayerAssist::PulseButton() {
  // A running boost's unspent part is not a charge the player still holds.
  const float unspent = boostActive ? boostAmount * (1.0f - BoostUsePercent()) : 0.0f;
  // Pressing at 20 leaves 15 halfway through; taking off the unspent 5 gives 10, so the count
  // stays at 1 throughout the boost instead of dropping at its end.
  const auto c = static_cast<std::int32_t>(Mathf::Floor((boostCharge - unspent) / boostAmount));
  if (IParticleSystem* pulse = pulseButtonParticle.Get()) {
    if (c < 1) {
      pulse->Stop(true);
    } else {
      pulse->SetEmissionRate(c == 1 ? 2.0f : c == 2 ? 3.0f : 4.0f);
      if (!pulse->isPlaying()) pulse->Play(true);
    }
  }
  const bool pressRunning = canScaleButton;
  // A charge gained while the press animation runs starts no ready animation, and none follows
  // later, because lastCharges is updated regardless.
  if (c != lastCharges && !pressRunning && c > lastCharges) {
    scaleChargeButton = true;
    buttonElapsedTime = 0.0f;
  }
  if (scaleChargeButton) {
    // Doubling the time spreads the half-second animation over the curve from 0 to 1.
    chargeReadyScale = chargeReadyCurve.Evaluate(buttonElapsedTime * 2.0f);
    buttonElapsedTime += Time::deltaTime();
    if (buttonElapsedTime >= kButtonAnimationTime) scaleChargeButton = false;
  }
  lastCharges = c;
}

void BoostAbility_PlayerAssist::UseBoostVisuals(bool hasCharge) {
  if (!canScaleButton) return;
  pressScale = buttonPressCurve.Evaluate(elapsedTime * 2.0f);
  elapsedTime += Time::deltaTime();
  if (elapsedTime >= kButtonAnimationTime) canScaleButton = false;
}

void BoostAbility_PlayerAssist::InitScaler() {
  // Replays the press animation from its beginning without starting a boost.
  canScaleButton = true;
  elapsedTime = 0.0f;
}

void BoostAbility_PlayerAssist::UpdateBoostMats(bool boost) {
  const IRacer* racer = networkedShip.Get();
  if (!racer) return;
  // Searches the racer's children, and Update calls it just when a boost begins or ends, unlike
  // the trails, which are hidden again in each idle frame.
  for (IChangeShipMaterial* material : racer->gameObject().GetComponentsInChildren<IChangeShipMaterial>(true))
    material->SetBoosting(boost);
}

void BoostAbility_PlayerAssist::UpdateBoostLines(bool visible) {
  for (const Platform::Ref<ITrailRenderer>& line : boostLines)
    if (ITrailRenderer* trail = line.Get()) trail->SetVisible(visible);
}

}  // namespace SKV
