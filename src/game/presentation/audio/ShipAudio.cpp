/*
 * Drives the sounds of ships: the local player's layered engine loops, impacts, boosts and pilot
 * voice lines, then a simpler two-cue engine for other ships and a distance switch for audio
 * sources. Init finds the ship and the audio manager and prepares the triggers; the engine,
 * collision and boost calls run it first, so they also work before Start. PlayPlayerEngineSounds
 * sets targets in the audio manager's smoothed values and turns the current values into pitch and
 * volume. Update runs the two timers that outlast a call: the hold after a collision and the
 * release of the boost duck.
 */
#include "game/presentation/audio/ShipAudio.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/presentation/audio/RTPCSData.hpp"
#include "game/presentation/audio/ShipAudioListener.hpp"
#include "game/presentation/audio/ShipCueTrigger.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;
using Curve = Platform::AnimationCurve;

namespace {
// Target given to the ship velocity value during a boost, in place of the measured thrust
// magnitude. It is still clamped to that value's own range.
constexpr float kBoostShipVelocity = 10.0f;
constexpr float kFlinchSpeed = 0.15f;
// Lower bounds of the medium and heavy bands: a collision of 2.4 is light, 2.5 is already medium,
// and 5 is heavy.
constexpr float kLightHit = 2.5f;
constexpr float kHeavyHit = 5.0f;

IMobileVibration* Vibration() { return IMobileVibration::Find(); }
}  // namespace

// --- start --------------------------------------------------------------------------------------

void ShipAudio::Start() { Init(); }

// Creates the trigger on a child object of this transform, so it moves with the ship. The object
// owns the component and the caller only keeps the pointer. Without an audio manager the trigger
// is still made, but gets no sound here.
ShipCueTrigger* ShipAudio::MakeTrigger(const char* name, ESoundName sound) {
  Platform::GameObject& object = Platform::GameObject::Create(name, transform());
  ShipCueTrigger& trigger = object.AddComponent<ShipCueTrigger>();
  if (audioManager) trigger.m_sound = audioManager->GetSound(sound);
  return &trigger;
}

// Runs its body once. The flag is set at the start, so whatever is not found on this first run is
// not looked up again by later calls.
void ShipAudio::Init() {
  if (m_started) return;
  m_started = true;
  ship = gameObject().GetComponent<Ship>();
  if (!ship) ship = gameObject().GetComponentInParent<Ship>(true);
  if (!shipVisuals && ship) shipVisuals = ship->gameObject().GetComponentInChildren<IShipVisuals>(true);
  audioManager = GameManager::Get<Managers::AudioManager>();
  thrustState = ThrusterState::OFF;
  // A trigger that is already assigned is kept and only has its sound replaced, while an empty one
  // is created. After the calls below every trigger pointer is set, which is why later code plays
  // and stops them without a null test.
  const auto bind = [this](ShipCueTrigger*& trigger, const char* name, ESoundName sound) {
    if (!trigger) trigger = MakeTrigger(name, sound);
    else if (audioManager) trigger->m_sound = audioManager->GetSound(sound);
  };
  bind(baseEngineLoopTrigger, "baseEngineLoop", ESoundName::player_vehicle_engine_base_lp);
  bind(stallTrigger, "stallSoundCue", ESoundName::player_vehicle_engine_cutout);
  bind(wallWhineOn, "wallWhineOn", ESoundName::player_vehicle_wallthrust_turbine_oneshot_01_lp);
  bind(wallWhineOff, "wallWhineOff", ESoundName::player_vehicle_wallthrust_turbine_release);
  bind(wallFlame, "wallFlame", ESoundName::player_vehicle_wallthrust_flame_01_lp);
  bind(playerStartEngine, "playerStartEngine", ESoundName::player_vehicle_engine_startup);
  bind(boostEngineLoop, "boostEngineLoop", ESoundName::player_vehicle_engine_boost_lp);
  bind(boostActivate, "boostActivate", ESoundName::player_booster_activate);
  bind(boostEnd, "boostEnd", ESoundName::player_booster_end);
  bind(playerThrusterLPSoundCue, "playerThrusterLPSoundCue", ESoundName::player_vehicle_thruster_center_lp);
  baseEngineLoop = static_cast<Tessarine::Audio::ISoundCueTrigger*>(baseEngineLoopTrigger);
  stallSoundCue = static_cast<Tessarine::Audio::ISoundCueTrigger*>(stallTrigger);
  if (!audioManager) Platform::Console::LogWarning("[ShipAudio] No audio manager: the engine sounds stay silent", this);
}

// The values belong to the audio manager, not to this ship, so every ship that asks gets the same
// set. Null without a manager, which callers have to test.
RTPCSData* ShipAudio::Rtpcs() const {
  Managers::AudioManager* manager = audioManager.Get();
  return manager ? &manager->GetRTPCSData() : nullptr;
}

NetworkedShip* ShipAudio::Racer() const {
  const Ship* owner = ship.Get();
  return owner ? owner->gameObject().GetComponentInParent<NetworkedShip>(true) : nullptr;
}

Platform::Vector3 ShipAudio::Here() const { return transform().position(); }

// Impact sounds are limited to these states. A missing state manager, or a current state that is
// not an EGameplayState, counts as not racing.
bool ShipAudio::InRaceStates() const {
  const auto* states = GameManager::Get<Managers::StateManager>();
  const auto state = states ? states->GetCurrentState().As<EGameplayState>() : std::nullopt;
  if (!state) return false;
  switch (*state) {
    case EGameplayState::Play:
    case EGameplayState::TutorialPlay:
    case EGameplayState::Placement:
    case EGameplayState::Spectate:
    case EGameplayState::TutorialSpectate:
      return true;
    default:
      return false;
  }
}

void ShipAudio::Update() {
  const float dt = Platform::Time::deltaTime();
  hitWallTimer = std::max(hitWallTimer - dt, 0.0f);
  // A negative timer means that no release is pending. The branch therefore fires once, in the
  // frame that takes the timer below 0, and sends the duck back to its minimum through the normal
  // smoothing.
  if (m_boostDuckRelease >= 0.0f) {
    m_boostDuckRelease -= dt;
    if (RTPCSData* data = Rtpcs(); m_boostDuckRelease < 0.0f && data) {
      Platform::Console::Log("[ShipAudio] Boost duck released");
      data->BaseEngineBoostDuck().SetTargetRTPCValue(data->BaseEngineBoostDuck().MinValue());
    }
  }
}

// --- the player's engine ------------------------------------------------------------------------

void ShipAudio::PlayPlayerEngineSounds(float thrustPower, float vel) {
  Init();
  const Ship* owner = ship.Get();
  NetworkedShip* racer = Racer();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  // While the collision hold runs, the whole update is skipped: loops already playing go on with
  // their last pitch and volume, and no targets change.
  if (!owner || !racer || !Rtpcs() || racer->ShipDrivenByBot() || hitWallTimer > 0.0f) return;
  // Other ships must not get past this point, since they would write their own thrust and speed
  // into the values shared through the audio manager.
  if (!ships || ships->GetPlayerShip() != racer) return;

  isBoosting = RaceQueries::IsBoosting(racer);
  const IShipVisuals* visuals = shipVisuals.Get();
  isWallGrinding = visuals && visuals->wallGrinding;

  BaseEngine(Platform::Time::deltaTime());
  BoostEnd();
  WallThrustSoundsUpdate(thrustPower, vel);
  ThrusterSoundUpdate();

  const ShipZoneCollision* zone = owner->ZoneCollision();
  // Read after BaseEngine, which may just have ended the cut-out; the loops then resume in the
  // same call that plays the start-up sound.
  PauseLoops(zone && zone->hasEngineCutout);
}

void ShipAudio::PauseLoops(bool paused) {
  for (ShipCueTrigger* loop : {playerThrusterLPSoundCue, baseEngineLoopTrigger, wallFlame, wallWhineOn, wallWhineOff})
    if (loop) loop->SetPaused(paused);
}

// Expects a valid ship, which PlayPlayerEngineSounds has checked.
void ShipAudio::BaseEngine(float frameTime) {
  Ship* owner = ship.Get();
  const Thrusters* thrusters = owner->m_thrusters.Get();
  // Taken before the cooldown can return, so the magnitude stays current for the wall-thrust step
  // even while the base loop waits. It is the length of the thrust vector, not of the velocity.
  current_ship_magnitude = owner->m_state.m_thrustPower.magnitude();
  if (thrusterCooldownTimer > 0.0f) thrusterCooldownTimer -= frameTime;
  // During the cooldown the base loop is neither started nor retuned. If ThrustersOn[0] is 0 and
  // no boost sound plays, the wait starts again from its full length, so it ends only after an
  // unbroken stretch of thrust or boost.
  if (thrusterCooldownTimer > 0.0f) {
    if (thrusters && thrusters->ThrustersOn[0] == 0.0f && !playingBoostAudio) thrusterCooldownTimer = thrusterCooldown;
    return;
  }
  ShipZoneCollision* zone = owner->ZoneCollision();
  const bool cutout = zone && zone->hasEngineCutout;
  // The flag keeps the loop from being started again each frame. StopRemainingAudio clears it, and
  // the next call then starts the loop anew.
  if (!isPlayingBaseEngineLoop && !cutout) {
    baseEngineLoopTrigger->Play();
    isPlayingBaseEngineLoop = true;
  }
  // The cut-out has run its time: the start-up sound plays from a fresh start, and clearing the
  // flag makes this happen once per cut-out and lets PauseLoops release the loops.
  if (cutout && zone->engineCutoutTime <= 0.0f) {
    playerStartEngine->Stop();
    playerStartEngine->Play();
    zone->hasEngineCutout = false;
  }
  const RTPCSData* data = Rtpcs();
  if (!data) return;
  const RTPCSData& d = *data;
  // Pitch and volume are sums: debug and reference offsets plus one curve sample per influence.
  // Each curve is read at value / maximum, so a value of 1 in a range up to 2 samples its curve at
  // 0.5.
  baseEngineLoopTrigger->SetPitch(m_debugBaseEnginePitch + d.ref_pitch_baseengine +
                                  d.m_shipVelocity.GetCurrentValue(d.BASEENGINE_PITCH_rtpc_ShipVelocity) +
                                  d.m_stateImpact.GetCurrentValue(d.VEHICLE_rtpc_Impact));
  baseEngineLoopTrigger->SetVolume(m_debugBaseEngineVolume + d.ref_volume_baseengine +
                                   d.m_baseEngineBoostDuck.GetCurrentValue(d.BASEENGINE_VOLUME_rtpc_BaseEngine_BoostDuck) +
                                   d.m_thrustAmountWall.GetCurrentValue(d.BASEENGINE_VOLUME_rtpc_ThrustAmount_Wall) +
                                   d.m_shipVelocity.GetCurrentValue(d.BASEENGINE_VOLUME_rtpc_ShipVelocity) +
                                   d.m_stateWallThrust.GetCurrentValue(d.BASEENGINE_VOLUME_state_WallThrust));
}

// Ends the boost sounds once the ability is no longer active. A missing ability counts as
// inactive, so the loop cannot outlive it.
void ShipAudio::BoostEnd() {
  NetworkedShip* racer = Racer();
  const BoostAbility_PlayerAssist* boost = racer ? racer->BoostAbility.Get() : nullptr;
  if (!playingBoostAudio || (boost && boost->BoostActive())) return;
  boostEngineLoop->Stop();
  boostActivate->Stop();
  boostEnd->Stop();
  playingBoostAudio = false;
}

// Works in two halves: first it sets targets for the shared values, then it tunes the whine and
// flame from the current values. A target set here is therefore not heard until a later smoothing
// step has moved its value.
void ShipAudio::WallThrustSoundsUpdate(float thrustPower, float vel) {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  Managers::AudioManager* manager = audioManager.Get();
  if (!ships || ships->GetPlayerShip() != Racer() || !manager) return;
  RTPCSData& d = manager->GetRTPCSData();
  // 1. Targets.
  if (isBoosting) {
    d.ShipVelocity().SetTargetRTPCValue(kBoostShipVelocity);
    // Only the first frame of a boost triggers the duck. Without this test the release timer would
    // be refilled every frame and the base engine would stay ducked for the whole boost.
    if (!m_previousBoostTriggered) {
      d.BaseEngineBoostDuck().SetTargetRTPCValue(d.BaseEngineBoostDuck().MaxValue());
      m_boostDuckRelease = kBoostDuckRelease;  // replaces a release still pending
    }
    m_previousBoostTriggered = true;
  } else {
    d.ShipVelocity().SetTargetRTPCValue(current_ship_magnitude);
    m_previousBoostTriggered = false;
  }
  if (isWallGrinding) {
    d.ThrustAmountWall().SetTargetRTPCValue(thrustPower);
    d.ThrustAmountWallWhine().SetTargetRTPCValue(thrustPower);
    d.ShipVelocityWall().SetTargetRTPCValue(vel);
    d.StateWallThrust().SetTargetRTPCValue(d.StateWallThrust().MaxValue());
    d.StateFakeWhineFadeOut().SetTargetRTPCValue(d.StateFakeWhineFadeOut().MaxValue());
  } else {
    d.ShipVelocityWall().SetTargetRTPCValue(d.ThrustAmountWall().MinValue());
    d.ThrustAmountWall().SetTargetRTPCValue(d.ThrustAmountWall().MinValue());
    d.ThrustAmountWallWhine().SetTargetRTPCValue(d.ThrustAmountWallWhine().MinValue());
    d.StateWallThrust().SetTargetRTPCValue(d.StateWallThrust().MinValue());
    d.StateFakeWhineFadeOut().SetTargetRTPCValue(d.StateFakeWhineFadeOut().MinValue());
  }

  // 2. and 3. Grinding starts or stops.
  const bool started = isWallGrinding && !m_previousWallGrinding;
  // A grind that ends during a boost plays no release sound, not even afterwards, because the
  // previous state is updated every frame and the change is seen only once.
  const bool stopped = !isWallGrinding && m_previousWallGrinding && !isBoosting;
  if (started) {
    // A release still sounding from the last grind is cut off before the new whine begins.
    wallWhineOff->Stop();
    wallWhineOn->Stop();
    wallWhineOn->SetPitch(d.ref_pitch_wallWhine_ON);
    wallWhineOn->SetVolume(d.ref_volume_wallWhine_ON);
    wallWhineOn->Play();
  } else if (stopped) {
    wallWhineOff->SetPitch(d.ref_pitch_wallWhine_OFF);
    wallWhineOff->SetVolume(d.ref_volume_wallWhine_OFF);
    wallWhineOff->Play();
  }

  // 4. Every frame.
  m_previousWallGrinding = isWallGrinding;
  const float whine = d.m_thrustAmountWallWhine.GetCurrentValue(d.WALLTHRUSTER_ONOFF_PITCH_rtpc_ThrustAmount_WallWhine) +
                      d.m_shipVelocityWall.GetCurrentValue(d.WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity_Wall) +
                      d.m_shipVelocity.GetCurrentValue(d.WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity) +
                      d.m_stateWallThrust.GetCurrentValue(d.WALLTHRUSTER_ONOFF_PITCH_state_WallThrust) +
                      d.m_stateImpact.GetCurrentValue(d.VEHICLE_rtpc_Impact) + m_debugWhinePitch;
  wallWhineOn->SetPitch(whine + d.ref_pitch_wallWhine_ON + m_debugWhinePitch);
  // During a grind the whine keeps the volume given at its start. Afterwards it is not stopped but
  // faded by the smoothed fade-out value, until the next grind restarts it or StopRemainingAudio
  // ends it.
  if (!isWallGrinding)
    wallWhineOn->SetVolume(d.m_stateFakeWhineFadeOut.GetCurrentValue(d.WALLTHRUSTER_ON_VOLUME_rtpc_WhineFadeOut) +
                           d.ref_volume_wallWhine_ON + m_debugWhineVolume);
  wallWhineOff->SetPitch(whine + d.ref_pitch_wallWhine_OFF + m_debugWhinePitch);
  wallWhineOff->SetVolume(d.m_thrustAmountWall.GetCurrentValue(d.WALLTHRUSTER_OFF_VOLUME_rtpc_ThrustAmount_Wall) +
                          d.ref_volume_wallWhine_OFF + m_debugWhineVolume);
  manager->SetPlayerEngine_WhineHPF(
      d.m_thrustAmountWallWhine.GetCurrentValue(d.WALLTHRUSTER_ONOFF_HPF_rtpc_ThrustAmount_WallWhine));
  // The flame starts together with the grind and is not stopped when the grind ends; its volume
  // follows the smoothed wall thrust instead.
  if (started) {
    wallFlame->Stop();
    wallFlame->Play();
  }
  wallFlame->SetPitch(d.ref_pitch_wallFlame + m_debugFlamePitch);
  wallFlame->SetVolume(d.m_thrustAmountWall.GetCurrentValue(d.WALLTHRUSTER_FLAMES_VOLUME_rtpc_ThrustAmount_Wall) +
                       d.ref_volume_wallFlame + m_debugFlameVolume);
  // The clamp keeps the filter setting within 10 to 22500 whatever the curve returns: a sample of
  // 0 is sent as 10.
  manager->SetPlayerEngine_FlameHPF(
      Mathf::Clamp(d.m_thrustAmountWall.GetCurrentValue(d.WALLTHRUSTER_FLAMES_HPF_rtpc_ThrustAmount_Wall), 10.0f, 22500.0f));
}

// Starts and stops the thruster loop on the change of state, then tunes it every frame. The
// playing flag separates the two, so holding a thruster does not restart the loop.
void ShipAudio::ThrusterSoundUpdate() {
  NetworkedShip* racer = Racer();
  Ship* owner = ship.Get();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const Thrusters* thrusters = owner ? owner->m_thrusters.Get() : nullptr;
  if (!racer || !owner || !thrusters || racer->ShipDrivenByBot() || !ships || ships->GetPlayerShip() != racer) return;
  // Only a full 1 counts as on; a value in between is treated as off.
  const bool left = thrusters->ThrustersOn[0] == 1.0f;
  const bool right = thrusters->ThrustersOn[1] == 1.0f;
  if (left || right) {
    if (!isPlayingThrusterLP) {
      playerThrusterLPSoundCue->Play();
      isPlayingThrusterLP = true;
    }
    const ShipZoneCollision* zone = owner->ZoneCollision();
    const IShipVisuals* visuals = shipVisuals.Get();
    // Wall grinding, a boost that is still sounding or an instant boost zone each suffice for the
    // high level.
    const bool high = (visuals && visuals->wallGrinding) || playingBoostAudio || (zone && zone->inInstantBoostZone);
    thrustState = high ? ThrusterState::HIGH : ThrusterState::NORMAL;
  } else {
    thrustState = ThrusterState::OFF;
    if (isPlayingThrusterLP) playerThrusterLPSoundCue->Stop();
    isPlayingThrusterLP = false;
  }
  float amount = static_cast<float>(static_cast<std::int32_t>(thrustState));
  // One thruster alone gives half the amount that both give at the same level. With neither on,
  // the sides are equal and the amount stays that of OFF.
  if (left != right) amount *= 0.5f;
  RTPCSData* data = Rtpcs();
  if (!data) return;
  RTPCSData& d = *data;
  // Set directly instead of as a target, so the thruster sound answers at once, without smoothing.
  d.ThrustAmount().SetRTPCValue(amount);
  playerThrusterLPSoundCue->SetPitch(m_debugBaseThrusterPitch + d.ref_pitch_thruster +
                                     d.m_thrustAmount.GetCurrentValue(d.THRUSTERS_PITCH_rtpc_ShipVelocity));
  playerThrusterLPSoundCue->SetVolume(m_debugBaseThrusterVolume + d.ref_volume_thruster +
                                      d.m_thrustAmount.GetCurrentValue(d.THRUSTERS_VOLUME_rtpc_ThrustAmount) +
                                      d.m_shipVelocity.GetCurrentValue(d.THRUSTERS_VOLUME_rtpc_ShipVelocity));
}

// --- impacts and boosts ---------------------------------------------------------------------------

void ShipAudio::triggerImpactVehicleEngine(float mag) {
  RTPCSData* data = Rtpcs();
  if (!useImpactPitchModifier || !data) return;
  RTPCSData::RTPC_Value& impact = data->StateImpact();
  impact.m_rtpc_value = Mathf::Clamp(mag, impact.MinValue(), impact.MaxValue());
  // Speed and time left over from an earlier smoothing would distort the new decay.
  impact.m_velocity = 0.0f;
  impact.m_lerpTime = 0.0f;
  impact.m_targetRTPCValue = impact.MinValue();
}

// Sound, vibration and pitch kick for the player's ship touching a wall. Slow contact is ignored,
// and the hold armed by a ship collision silences wall hits too.
void ShipAudio::WallCollisionSounds() {
  Init();
  const Ship* owner = ship.Get();
  if (!owner || owner->IsAI() || !InRaceStates()) return;
  const float speed = owner->m_state.vel.magnitude();
  if (speed <= _wallImpactThreshold || hitWallTimer > 0.0f || !audioManager) return;
  audioManager->PlaySound(ESoundName::player_vehicle_impact_wall, Here());
  if (IMobileVibration* vibration = Vibration()) vibration->MediumFeedback();
  triggerImpactVehicleEngine(2.0f);
  // A second, separate speed test: a contact can be loud enough for the impact sound and still
  // leave the pilot silent.
  if (speed >= kFlinchSpeed)
    if (const NetworkedShip* racer = Racer())
      audioManager->PlayCharacterVoice(racer->ChosenCharacter(), VoiceData::VoiceLineType::Flinch, Here());
}

// Handles one side of a collision between ships; hitShip may be null, which rules out the voice
// line but not the impact sound.
void ShipAudio::ShipCollisionPlayerSounds(IRacer* myShip, IRacer* hitShip, float mag) {
  Init();
  if (!myShip || !InRaceStates() || !audioManager) return;
  // Bots skip only the impact sound, vibration and pitch kick. The voice line and the hold below
  // apply to them as well.
  if (!myShip->IsBot && hitWallTimer <= 0.0f) {
    IMobileVibration* vibration = Vibration();
    if (mag < kLightHit) {
      audioManager->PlaySound(ESoundName::player_vehicle_impact_light, Here());
      if (vibration) vibration->LightFeedback();
      triggerImpactVehicleEngine(1.0f);
    } else if (mag < kHeavyHit) {
      audioManager->PlaySound(ESoundName::player_vehicle_impact_medium_layered, Here());
      if (vibration) vibration->MediumFeedback();
      triggerImpactVehicleEngine(2.0f);
    } else {
      audioManager->PlaySound(ESoundName::player_vehicle_impact_heavy_layered, Here());
      if (vibration) vibration->HeavyFeedback();
      triggerImpactVehicleEngine(3.0f);
    }
  }
  const float mySpeed = myShip->movementVelocity.magnitude();
  const float theirSpeed = hitShip ? hitShip->movementVelocity.magnitude() : 0.0f;
  // In a heavy collision only the slower ship's pilot cries out. At speeds of 3 and 8 it is the
  // one at 3; at equal speeds neither does.
  if (mag >= kHeavyHit && hitShip && mySpeed < theirSpeed)
    audioManager->PlayCharacterVoice(myShip->ChosenCharacter(), VoiceData::VoiceLineType::Flinch, Here());
  // Armed last, because the impact branch above tests the same timer. Each further collision above
  // the threshold refills it, even one whose own sound was held back.
  if (mySpeed > wall_impact_threshold) hitWallTimer = hitWallMaxTime;
}

// Starts the boost layer for a ship not driven by a bot. The flag set here is what lets BoostEnd
// stop the sounds later, and it raises the thruster level meanwhile.
void ShipAudio::BoostActivate() {
  Init();
  const NetworkedShip* racer = Racer();
  if (racer && racer->ShipDrivenByBot()) return;
  boostActivate->Play();
  playingBoostAudio = true;
  boostEngineLoop->Stop();
  boostEngineLoop->Play();
}

// The voice line is played for any racer, bots included, at the ship's position. The button sound
// is kept for the local player and is played at the world origin.
void ShipAudio::PlayBoostSound() {
  Init();
  NetworkedShip* racer = Racer();
  if (!audioManager || !racer) return;
  audioManager->PlayCharacterVoice(racer->ChosenCharacter(), VoiceData::VoiceLineType::Boost, Here());
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (ships && ships->GetPlayerShip() == racer) audioManager->PlaySound(ESoundName::ui_Button_Boost, Platform::Vector3::zero);
}

void ShipAudio::StopRemainingAudio() {
  Init();
  thrustState = ThrusterState::OFF;
  for (ShipCueTrigger* trigger : {baseEngineLoopTrigger, stallTrigger, playerStartEngine, playerThrusterLPSoundCue,
                                  boostEngineLoop, boostActivate, boostEnd, wallWhineOn, wallWhineOff, wallFlame})
    if (trigger) trigger->Stop();
  // Cleared together with the stops, or the engine update would take the loops for playing and not
  // start them again.
  isPlayingBaseEngineLoop = false;
  isPlayingThrusterLP = false;
}

// --- other ships ----------------------------------------------------------------------------------

void OpponentShipAudio::Awake() {
  if (!ship) ship = gameObject().GetComponentInParent<NetworkedShip>(true);
  auto* audio = GameManager::Get<Managers::AudioManager>();
  const auto make = [&](const char* name, ESoundName sound) {
    ShipCueTrigger& trigger = Platform::GameObject::Create(name, transform()).AddComponent<ShipCueTrigger>();
    if (audio) trigger.m_sound = audio->GetSound(sound);
    return &trigger;
  };
  baseEngineCue = make("BaseEngineCueTrigger", ESoundName::opponent_engine_base_lp_NEW);
  boosterEngineCue = make("BosterEngineCueTrigger", ESoundName::opponent_vehicle_thruster_boost_lp);
}

// Starts and stops the cues on changes only, with the two flags as memory. The booster is handled
// before the cut-out, so it can switch even while the engine is cut out.
void OpponentShipAudio::Update() {
  NetworkedShip* racer = ship.Get();
  if (!racer || !baseEngineCue || !boosterEngineCue) return;
  const BoostAbility_PlayerAssist* boost = racer->BoostAbility.Get();
  if (boost && boost->BoostActive()) {
    if (!isPlayingBoosterEngine) boosterEngineCue->Play();
    isPlayingBoosterEngine = true;
  } else if (isPlayingBoosterEngine) {
    boosterEngineCue->Stop();
    isPlayingBoosterEngine = false;
  }
  Ship* owner = racer->shipControl.Get();
  ShipZoneCollision* zone = owner ? owner->ZoneCollision() : nullptr;
  if (zone && zone->hasEngineCutout) {
    if (zone->engineCutoutTime > 0.0f) return;  // a cut-out still running changes nothing
    // Once the cut-out time is over, the base cue is stopped and the flag cleared. The next update
    // then starts the cue afresh, unless the booster is playing.
    baseEngineCue->Stop();
    isPlayingBaseEngine = false;
    zone->hasEngineCutout = false;
    return;
  }
  // The base engine is not started during a boost, but one already playing carries on underneath
  // it.
  if (!isPlayingBaseEngine && !isPlayingBoosterEngine) {
    baseEngineCue->Play();
    isPlayingBaseEngine = true;
  }
}

void OpponentShipAudio::OnDestroy() {
  // The cue objects are the ship's children and may already be gone.
  if (ShipCueTrigger* cue = baseEngineCue.Get()) cue->Stop();
  if (ShipCueTrigger* cue = boosterEngineCue.Get()) cue->Stop();
}

// Enables the source only while the listener is within its maximum distance, the limit itself
// included: with a maximum of 50 it is on at 50 and off at 51. Without a listener it is off.
void AudioSourceDistanceSwitch::Update() {
  Platform::AudioSource* source = m_audioSource.Get();
  if (!source) return;
  const ShipAudioListener* listener = ShipAudioListener::Instance();
  const bool near = listener && Platform::Vector3::Distance(transform().position(), listener->transform().position()) <=
                                    source->maxDistance();
  source->SetEnabled(near);
}

}  // namespace SKV
