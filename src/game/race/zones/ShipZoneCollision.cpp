/*
 * Turns a ship's contact with track zones into changes of velocity and booster values, and into
 * sound, particles and camera shakes. Most zones have an enter handler for the one-off effects and
 * a stay handler that applies the force and refreshes a frame counter or timer. Update then runs
 * down the timers in seconds and stops the loops whose zone has been left. Charge zones and
 * instant-boost pads share lastChargeZoneID, so each affects when the other counts as new.
 * Crossing a multi-lap finish line is handled here too, from counting the lap to ending the race
 * for the ship.
 */
#include "game/race/zones/ShipZoneCollision.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/input/InputManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/race/PlayState.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/race/visuals/IColliderMeshReference.hpp"
#include "game/race/visuals/ICameraAddons.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/zones/BoostZoneFlash.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/assists/BoostZone_PlayerAssist.hpp"
#include "game/race/assists/CutoutZone_PlayerAssist.hpp"
#include "game/race/zones/InstantBoostAmount.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/zones/TimedCutoutZone.hpp"
#include "game/race/ship/IPathNode.hpp"
#include "game/core/managers/IRaceRules.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/race/zones/SwitchZone.hpp"
#include "kit/audio/ISoundCueTrigger.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Time;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// These four helpers skip a reference that is unset or whose object is gone, so the handlers can
// call them without testing first.
void Play(const Platform::Ref<Tessarine::Audio::ISoundCueTrigger>& cue) {
  if (auto* trigger = cue.Get()) trigger->Play();
}

void Stop(const Platform::Ref<Tessarine::Audio::ISoundCueTrigger>& cue) {
  if (auto* trigger = cue.Get()) trigger->Stop();
}

void PlayParticles(const Platform::Ref<IParticleSystem>& particles, bool withChildren = true) {
  if (IParticleSystem* system = particles.Get()) system->Play(withChildren);
}

void StopParticles(const Platform::Ref<IParticleSystem>& particles) {
  if (IParticleSystem* system = particles.Get()) system->Stop(true);
}

}  // namespace

// --- life cycle ------------------------------------------------------------------------------------

void ShipZoneCollision::Awake() {
  m_ship = GetComponent<Ship>();
  InstantBoostZone = GetComponent<BoostZone_InstantBoost>();
}

void ShipZoneCollision::Start() {
  _stateManager = GameManager::StateManager();
  _audioManager = Audio();
  _shipManager = GameManager::Get<Managers::IShipManager>();
  _raceManager = GameManager::Get<Managers::IRaceManager>();
}

void ShipZoneCollision::Update() {
  ChargeZoneUpdate();
  if (engineCutoutTime > 0.0f) engineCutoutTime -= Time::deltaTime();
  SlowZoneUpdate();
  CutoutTimeZoneUpdate();
}

// --- helpers ---------------------------------------------------------------------------------------

IRacer* ShipZoneCollision::Racer() const {
  const Ship* ship = m_ship.Get();
  return ship ? ship->networkedShip.Get() : nullptr;
}

// The ship's own ability comes first and the racer's is the fallback. The result is null when
// neither is set, so callers test it before use.
BoostAbility_PlayerAssist* ShipZoneCollision::Boost() const {
  const Ship* ship = m_ship.Get();
  if (!ship) return nullptr;
  if (BoostAbility_PlayerAssist* boost = ship->m_boostAbility.Get()) return boost;
  const IRacer* racer = ship->networkedShip.Get();
  return racer ? racer->BoostAbility.Get() : nullptr;
}

bool ShipZoneCollision::IsLocalPlayer() const {
  // The cache is filled in Start; a call made earlier, or after an empty lookup there, asks
  // GameManager again.
  const auto* ships = _shipManager
                          ? _shipManager.Get()
                          : GameManager::Get<Managers::IShipManager>();
  const IRacer* player = ships ? ships->PlayerRacer() : nullptr;
  // Testing player first keeps two nulls from matching, so a ship without a racer is not taken for
  // the local player.
  return player && player == Racer();
}

Managers::IAudioManager* ShipZoneCollision::Audio() {
  if (!_audioManager)
    _audioManager = GameManager::Get<Managers::IAudioManager>();
  return _audioManager;
}

void ShipZoneCollision::PlaySound(ESoundName sound, Vector3 position) {
  if (Managers::IAudioManager* audio = Audio()) audio->PlaySound(sound, position);
}

// Looks along the velocity for the surface being hit and stores the direction into it in proj. On
// a miss proj keeps its old value, so the stay handlers go on pushing along the last surface
// found.
bool ShipZoneCollision::ProbeSurface(Vector3 oldPos, Vector3 vel, Platform::LayerMask mask, Vector3& proj) {
  const Vector3 direction = vel.normalized();
  // A ship at rest has no direction to look along; the last push direction stays.
  if (direction == Vector3::zero) return false;
  // Collide makes the ray report trigger colliders as well, so a zone's own trigger can be the
  // surface if the mask includes its layer.
  Platform::RaycastHit hit;
  if (!Platform::Physics::Raycast(oldPos, direction, hit, kSurfaceProbeDistance, mask,
                                  Platform::QueryTriggerInteraction::Collide))
    return false;
  // The normal points away from the surface, so its negative points into it. For a ship flying
  // along +x into a wall with normal (-1, 0, 0), proj is (1, 0, 0), and subtracting it from the
  // velocity slows the ship.
  proj = -hit.normal;
  return true;
}

// Drops the vertical part and restores unit length, so a sloping surface pushes as hard as an
// upright one: (0.6, 0.8, 0) becomes (0.6, 0, 0), then (1, 0, 0). A direction that is purely
// vertical has nothing left and gives no push. Flattening a second time changes nothing, so the
// stay handlers can do it at every step.
Vector3 ShipZoneCollision::Flatten(Vector3 proj) {
  proj.y = 0.0f;
  return proj.normalized();
}

// --- charge zones ----------------------------------------------------------------------------------

void ShipZoneCollision::ChargeZoneEnterCollision(Thrusters* thrusters, Platform::GameObject& zone) {
  const std::int32_t id = zone.GetInstanceID();
  // A zone made of several colliders of one object is entered once.
  if (id != lastChargeZoneID) {
    if (thrusters) {
      PlayParticles(thrusters->zoneEnterParticle);
      PlayParticles(thrusters->boostZoneParticle, true);
    }
    // The loop starts only for the local player, only if it is not already playing, and only if
    // there is room for more charge.
    if (IsLocalPlayer() && !isPlayingZoneBoostRecharge) {
      const BoostAbility_PlayerAssist* boost = Boost();
      if (boost && !boost->IsFullCapacity()) {
        Play(zoneBoostRechargeLP);
        // Marked, so that leaving the zone stops the loop even when no charge completed; and
        // the entry counts as a contact frame (stays begin the frame after), so this frame's
        // update does not stop the loop it just started.
        isPlayingZoneBoostRecharge = true;
        exitChargeZoneTimer = 1.0f;
      }
    }
    lastChargeZoneID = id;
    OnChargeZoneEntered.Invoke();
  }
  // Set outside the id test, so repeated entries by further colliders of the same zone still mark
  // the ship as inside.
  isInChargeZone = true;
}

void ShipZoneCollision::ChargeZoneStayCollision(IThrustsCamera* cam, Thrusters* thrusters, std::uint8_t numBoosters) {
  // The counter is tested before the next line refreshes it; the other way round it would never be
  // 0 here and the shake would not fire. Later stays find it above 0 and do not shake again.
  if (chargeZoneTimer == 0 && cam) cam->PanShake(Vector2(0.0f, 1.0f), 0.1f, 5);
  chargeZoneTimer = kZoneFrames;
  // Each stay puts the full second back, so the recharge loop outlasts short gaps in contact and
  // ends about a second after the last one.
  exitChargeZoneTimer = 1.0f;
  Ship* ship = m_ship.Get();
  // The boosters are touched only once InitEngine reports success, since the loop below hands
  // their values to the assist by index.
  if (thrusters && ship && thrusters->InitEngine())
    for (int i = 0; i < numBoosters; ++i) BoostZone_PlayerAssist::BoostZone(thrusters->m_boostValues, i, *ship);
}

void ShipZoneCollision::ChargeZoneExitCollision(Thrusters* thrusters) {
  if (thrusters) StopParticles(thrusters->boostZoneParticle);
  isInChargeZone = false;
  // Clearing the id makes the next entry count as new, even into the same zone. It also frees an
  // instant-boost pad whose id was stored here before.
  lastChargeZoneID = 0;
}

// Drives the local player's recharge loop in three stages. While exitChargeZoneTimer runs, the
// loop may play, and reaching full capacity stops it early. Once the timer is down, a loop still
// playing is stopped. The frame after that clears m_playedFullChargeSound, ready for the next
// visit.
void ShipZoneCollision::ChargeZoneUpdate() {
  if (!IsLocalPlayer()) return;
  const BoostAbility_PlayerAssist* boost = Boost();
  const std::int32_t charges = boost ? boost->Charges() : 0;
  const bool full = boost && boost->IsFullCapacity();
  // A rise in the charge count since the last frame restarts the loop. Spending a charge only
  // lowers the stored count, so the next gain is noticed again.
  if (m_lastCharges < charges) {
    Play(zoneBoostRechargeLP);
    isPlayingZoneBoostRecharge = true;
  }
  m_lastCharges = charges;

  if (exitChargeZoneTimer > 0.0f) {
    // The flag lets this branch run once per visit; later frames at full capacity take the else
    // branch, so the timer can still run out.
    if (full && !m_playedFullChargeSound) {
      Stop(zoneBoostRechargeLP);
      isPlayingZoneBoostRecharge = false;
      m_playedFullChargeSound = true;
    } else {
      exitChargeZoneTimer -= Time::deltaTime();
    }
  } else if (isPlayingZoneBoostRecharge) {
    Stop(zoneBoostRechargeLP);
    isPlayingZoneBoostRecharge = false;
  } else {
    m_playedFullChargeSound = false;
  }
}

// --- instant-boost pads ----------------------------------------------------------------------------

void ShipZoneCollision::InstantBoostEnterCollision(Platform::Collider& zoneCollider, Platform::GameObject& zone) {
  const std::int32_t id = zone.GetInstanceID();
  Ship* ship = m_ship.Get();
  // Further colliders of the same pad, or a return to it while its id is still stored, skip the
  // boost, flash, voice and sound. The two fields set at the end of the method are refreshed in
  // either case.
  if (id != lastChargeZoneID && ship) {
    const InstantBoostAmount* amount = zone.GetComponent<InstantBoostAmount>();
    const float multiply = amount ? amount->BoostAmount : 1.0f;
    if (BoostZone_InstantBoost* responder = InstantBoostZone.Get())
      responder->OnPlayerBoostZoneTriggered(*ship, false, multiply);
    if (auto* meshRef = zone.GetComponent<IColliderMeshReference>()) BoostZoneFlash::FlashBoostZone(*meshRef);
    // Taken from the collider's transform, which may be turned differently from the zone object
    // that carries the strength.
    InstantBoostForwardDir = zoneCollider.transform().forward();
    lastChargeZoneID = id;
    if (const IRacer* racer = Racer())
      if (Managers::IAudioManager* audio = Audio())
        audio->PlayCharacterVoice(racer->ChosenCharacter(), VoiceData::VoiceLineType::Boost, ship->transform().position());
    PlaySound(IsLocalPlayer() ? ESoundName::zone_boost_enter_player : ESoundName::zone_boost_enter_opponent,
              transform().position());
    OnInstantBoostZoneEntered.Invoke();
  }
  instantBoostZoneTimer = 1;
  // BoostZone_InstantBoost::Update reads this flag to flare the flames. The exit handler must
  // clear it before another contact can raise the flare.
  inInstantBoostZone = true;
}

void ShipZoneCollision::InstantBoostStayCollision() { inInstantBoostFrame = kZoneFrames; }

// lastChargeZoneID stays: the same pad gives no second boost until the ship has left a charge
// zone or entered another pad.
void ShipZoneCollision::InstantBoostExitCollision() { inInstantBoostZone = false; }

// --- cutouts ---------------------------------------------------------------------------------------

void ShipZoneCollision::CutoutZoneEnterCollision(Thrusters* thrusters, IThrustsCamera* cam) {
  const BoostAbility_PlayerAssist* boost = Boost();
  // An active boost carries the ship through: no shake, no sound and no engine cutout on entry.
  if (boost && boost->boostActive) return;
  if (thrusters) PlayParticles(thrusters->zoneEnterParticle);
  if (cam) cam->PanShake(Vector2(0.0f, 1.0f), 0.1f, 3);
  if (IsLocalPlayer()) {
    IShipAudio* shipAudio = m_ship ? m_ship->ShipAudio() : nullptr;
    if (shipAudio) Stop(shipAudio->stallSoundCue);
    PlaySound(ESoundName::player_vehicle_engine_cutout, transform().position());
    Play(zoneCutoutPlayerLP);
    if (shipAudio) Stop(shipAudio->baseEngineLoop);
  }
  hasEngineCutout = true;
  // Set to the full time rather than added to, so a second entry restarts the countdown instead of
  // lengthening it.
  engineCutoutTime = cutoutTimeReset;
}

void ShipZoneCollision::CutoutZoneStayCollision(std::uint8_t numBoosters, Thrusters* thrusters, ShipStepState& state,
                                                float dt) {
  // CutoutZone_RandomThruster treats a value below 1 as being outside the zone, so each stay has
  // to refresh this.
  inCutoutZoneTime = kZoneFrames;
  if (thrusters)
    for (int i = 0; i < numBoosters; ++i) CutoutZone_PlayerAssist::CutoutZone(thrusters->m_boostValues, i);
  // A stalled ship creeps on rather than stopping dead inside the zone.
  if (state.vel.magnitude() < kCutoutCreepSpeed)
    state.vel = Vector3::Lerp(state.vel, state.vel.normalized() * kCutoutCreepSpeed, Mathf::Clamp01(dt * 0.5f));
}

// Ends only the zone's particles and loop. engineCutoutTime is left alone and keeps running down
// in Update after the ship is out.
void ShipZoneCollision::CutoutZoneExitCollision(Thrusters* thrusters) {
  if (thrusters) StopParticles(thrusters->cutoutZoneParticle);
  Stop(zoneCutoutPlayerLP);
}

void ShipZoneCollision::CutoutTimeZoneEnterCollision(IThrustsCamera* cam, Platform::GameObject& zone,
                                                     std::uint8_t numBoosters, Thrusters* thrusters) {
  if (const IRacer* racer = Racer()) PlayParticles(racer->timedCutoutParticles);
  if (cam) cam->PanShake(Vector2(0.0f, 1.0f), 0.1f, 3);
  const TimedCutoutZone* timed = zone.GetComponent<TimedCutoutZone>();
  // Overlapping hazards do not add up; the longer time wins. With 2 seconds left, a hazard of 1.5
  // seconds changes nothing, while one of 3 seconds raises the delay to 3.
  if (timed) cutoutTimeDelay = std::max(timed->cutoutDuration, cutoutTimeDelay);
  if (thrusters)
    for (int i = 0; i < numBoosters; ++i) CutoutZone_PlayerAssist::CutoutZone(thrusters->m_boostValues, i);
  // The hazard is used up.
  if (timed)
    if (Platform::Transform* parent = zone.transform().parent()) Platform::Object::Destroy(&parent->gameObject());
}

void ShipZoneCollision::CutoutTimeZoneUpdate() {
  const Ship* ship = m_ship.Get();
  // Runs on the ship's own time step and falls back to the frame time only when there is no ship.
  // The next line keeps the delay from going below 0.
  cutoutTimeDelay -= ship ? ship->DT() : Time::deltaTime();
  if (cutoutTimeDelay <= 0.0f) cutoutTimeDelay = 0.0f;
}

void ShipZoneCollision::CutoutZoneUpdate() {
  if (engineCutoutTime > 0.0f) engineCutoutTime -= Time::deltaTime();
}

// --- slow zones ------------------------------------------------------------------------------------

void ShipZoneCollision::SlowZoneEnterCollision() {
  // The flag keeps a second slow zone, entered while the loop is playing, from starting it again.
  if (!IsLocalPlayer() || isPlayingSlowZone) return;
  Play(zoneSlowPlayerLP);
  isPlayingSlowZone = true;
  // Stays begin the frame after the entry; without this the frame's update would stop the
  // loop it just started.
  leaveSlowZoneTimer = 1.0f;
}

void ShipZoneCollision::SlowZoneStayCollision(IThrustsCamera* cam) {
  const BoostAbility_PlayerAssist* boost = Boost();
  // An immune ship refreshes neither the counter nor the timer. If the immunity lasts, the loop
  // started on entry therefore stops after about a second, even inside the zone.
  if (boost && boost->BoostImmunity) return;
  // Only the first stay after a spell outside shakes the camera, so this test has to come before
  // the counter is refreshed.
  if (inSlowZoneTime == 0 && cam) cam->PanShake(Vector2(0.0f, -1.0f), 0.2f, 5);
  inSlowZoneTime = kZoneFrames;
  leaveSlowZoneTimer = 1.0f;
}

void ShipZoneCollision::SlowZoneUpdate() {
  if (leaveSlowZoneTimer > 0.0f) {
    leaveSlowZoneTimer -= Time::deltaTime();
  } else if (IsLocalPlayer()) {
    Stop(zoneSlowPlayerLP);
    isPlayingSlowZone = false;
  }
}

// --- wind zones ------------------------------------------------------------------------------------

void ShipZoneCollision::WindZoneEnterCollision() {
  ICameraAddons* addons = ICameraAddons::Find();
  if (!addons) return;
  // The shake goes on asking this condition after the handler has returned. The Ref makes it false
  // once the component is gone, and otherwise the shake depends on the counter that the stay
  // handler refreshes.
  Platform::Ref<ShipZoneCollision> self(this);
  addons->SustainedShake(0.2f, [self] { return self && self->inWindZoneTime > 0; }, 10.0f, 0.0f);
}

void ShipZoneCollision::WindZoneStayCollision(IThrustsCamera* cam, ShipStepState& state, Platform::GameObject& zone) {
  inWindZoneTime = kZoneFrames;
  const Ship* ship = m_ship.Get();
  const float dt = ship ? ship->DT() : Time::deltaTime();
  // The wind blows along the zone's own up axis, so turning the zone object on the track turns the
  // wind. Scaling by dt makes the push depend on time spent inside, not on the number of steps.
  state.vel += zone.transform().up() * 0.05f * dt;
  if (cam && IsLocalPlayer()) {
    // The camera eases towards its wind offsets instead of jumping. At dt = 0.02, t is 0.04, so a
    // fovOffset of 0 moves to 0.2 in the first step and PlayerOffset to 0.02. The clamp keeps a
    // long step from overshooting.
    const float t = Mathf::Clamp01(2.0f * dt);
    cam->fovOffset = Mathf::LerpUnclamped(cam->fovOffset, 5.0f, t);
    cam->PlayerOffset = Mathf::LerpUnclamped(cam->PlayerOffset, 0.5f, t);
  }
}

// --- sponges and push-back zones -------------------------------------------------------------------

void ShipZoneCollision::SpongeZoneEnterCollision(Vector3 oldPos, const ShipStepState& state, Platform::LayerMask wallsMask) {
  m_isInsideSponge = true;
  ProbeSurface(oldPos, state.vel, wallsMask, m_lastSpongeProj);
}

void ShipZoneCollision::SpongeZoneStayCollision(ShipStepState& state, const ShipMacros* macros) {
  if (ignoreSponge) return;
  // Stands in when the caller passes no macros, and is built once and shared by all ships.
  static const ShipMacros kDefaults;
  const ShipMacros& m = macros ? *macros : kDefaults;
  m_lastSpongeProj = Flatten(m_lastSpongeProj);
  // Pushed back along the surface normal, in the ground plane.
  state.vel.x -= m_lastSpongeProj.x * m.SPONGE_DAMPENING;
  state.vel.z -= m_lastSpongeProj.z * m.SPONGE_DAMPENING;
  // The push touches only x and z, but this limit scales the whole velocity, so the vertical part
  // shrinks with it and the direction is kept.
  if (state.vel.magnitude() > m.MAX_SPONGE_THRUST_BACK) state.vel = state.vel.normalized() * m.MAX_SPONGE_THRUST_BACK;
}

void ShipZoneCollision::SpongeZoneExitCollision() { m_isInsideSponge = false; }

void ShipZoneCollision::PushBackZoneEnterCollision(Vector3 oldPos, const ShipStepState& state, Platform::LayerMask wallsMask) {
  ProbeSurface(oldPos, state.vel, wallsMask, m_lastPushBackProj);
}

void ShipZoneCollision::PushBackZoneStayCollision(IThrustsCamera* cam, ShipStepState& state, Platform::GameObject& zone) {
  m_lastPushBackProj = Flatten(m_lastPushBackProj);
  state.vel -= m_lastPushBackProj * currentPushBackAmount;
  if (state.vel.magnitude() > kPushBackMaxSpeed) state.vel = state.vel.normalized() * kPushBackMaxSpeed;
  // Raised after the push, so the first step uses the starting amount and each later one pushes
  // harder, up to MaxPushBackAmount. The exit handler returns it to the minimum for the next
  // contact.
  currentPushBackAmount = std::min(currentPushBackAmount + Time::deltaTime() * kPushBackGrowth, MaxPushBackAmount);
}

void ShipZoneCollision::PushBackZoneExitCollision() { currentPushBackAmount = MinPushBackAmount; }

// --- switches --------------------------------------------------------------------------------------

void ShipZoneCollision::SwitchZoneEnterCollision(Platform::GameObject& zone) {
  // Objects without a SwitchZone component are ignored.
  if (SwitchZone* zoneSwitch = zone.GetComponent<SwitchZone>()) zoneSwitch->Activate();
}

// --- laps ------------------------------------------------------------------------------------------

void ShipZoneCollision::MultiLapFinishLineZoneEnterCollision() {
  Ship* ship = m_ship.Get();
  IRacer* racer = Racer();
  if (!ship || !racer) return;
  // Ghosts and ships that have already finished can cross the line freely without changing laps or
  // sounds.
  if (ship->m_shipData.shipWasFinish || ship->m_isGhost) return;

  auto* races = _raceManager
                    ? _raceManager.Get()
                    : GameManager::Get<Managers::IRaceManager>();
  IRaceRules* rules = races ? races->RaceRules() : nullptr;
  if (!rules) return;
  if (!rules->CountsLaps()) {
    // Level data that says multi-lap without the multi-lap rules has no lap count to race to.
    Platform::Console::LogError("[ShipZoneCollision] The track's rules are not multi-lap rules; crossing ignored",
                                ship);
    return;
  }

  // A directional finish counts only from the end of the lap, not from the start area.
  const IPathNode* node = racer->PlacementNode();
  // This test comes before any change to the lap count or placement, so a crossing from the start
  // area leaves both alone. overrideFinish lets a ship through regardless.
  if ((!node || node->FirstNode()) && rules->IsDirectionalFinishLine() && !ship->overrideFinish) return;
  // Crossing the wrong way puts the ship back to the start of the lap without counting.
  if (racer->PlacementBackwards() > 0) {
    racer->PlacementCrossedFinishLine();
    return;
  }

  // Without an onboarding manager laps count as usual. When it holds the count back, the placement
  // goes to the start of the lap, so the ship flies the same lap again.
  const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (!onboarding || onboarding->CanIncrementLapCount)
    ++ship->myLapCount;
  else
    racer->PlacementCrossedFinishLine();
  rules->UpdateLapCount();

  const std::int32_t totalLaps = rules->LapsToRace();
  const bool first = racer->Place() == 1;
  const Vector3 position = ship->transform().position();
  // Tests for equality, whereas the finish test at the end uses >=, so a count beyond the total
  // ends the race without repeating the victory line.
  if (ship->myLapCount == totalLaps && first)
    if (Managers::IAudioManager* audio = Audio())
      audio->PlayCharacterVoice(racer->ChosenCharacter(), VoiceData::VoiceLineType::Victory, position);

  const bool localPlayer = IsLocalPlayer();
  if (localPlayer) {
    ship->onNewLap.Invoke();
    // In a race of 3 laps, a count of 1 shows "Lap 2", a count of 2 shows "Final Lap!" and a count
    // of 3 plays the win or lose stinger. In a race of 2 laps the first crossing goes straight to
    // "Final Lap!". A count held at 0 in a race of 3 shows nothing.
    if (ship->myLapCount == totalLaps) {
      auto* states = _stateManager ? _stateManager.Get() : GameManager::StateManager();
      if (!states || !states->IsInState(EGameplayState::Spectate)) {
        PlaySound(first ? ESoundName::stinger_race_win : ESoundName::stinger_race_lose, position);
        if (Managers::IAudioManager* audio = Audio()) audio->StopMusic();
      }
    } else if (ship->myLapCount + 1 == totalLaps) {
      ShowFinishAnimation("Final Lap!");
      PlaySound(ESoundName::ui_race_lap_final_marker_player, position);
    } else if (ship->myLapCount < totalLaps && totalLaps > 2 && ship->myLapCount != 0) {
      ShowFinishAnimation("Lap " + std::to_string(ship->myLapCount + 1));
    }
  }

  if (ship->myLapCount >= totalLaps) {
    // Set for any ship that completes the laps, while input is switched off only for the local
    // player, so an opponent's finish does not take the controls away.
    ship->HasFinishedLevel = true;
    if (localPlayer) {
      if (auto* input = GameManager::Get<Managers::InputManager>()) input->DisableInput();
      if (ShipInput* shipInput = ship->m_input.Get()) shipInput->ReInit();
    }
    if (IShipAudio* shipAudio = ship->ShipAudio()) Stop(shipAudio->baseEngineLoop);
  }
}

void ShipZoneCollision::ShowFinishAnimation(const std::string& text) {
  auto* states = _stateManager ? _stateManager.Get() : GameManager::StateManager();
  if (!states) return;
  // The cast gives null in any state other than PlayState, and the text is then dropped, as only
  // that state has the screen to show it.
  auto* play = dynamic_cast<States::PlayState*>(states->GetCurrentStateImplementaiton());
  if (!play) return;
  if (UI::IPlayScreen* screen = play->PlayScreen()) screen->ShowFinishText(text);
}

}  // namespace SKV
