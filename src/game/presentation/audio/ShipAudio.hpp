#pragma once
// The engine sound model of the player's ship: a base engine loop, a thruster loop, a boost
// loop with its activation, and a wall-grind layer (turbine whine on and release, flame loop),
// each with pitch and volume from the smoothed engine values through the response curves, plus
// the two mixer high-pass filters. Impacts play their sounds, haptic pulses and voice lines and
// kick the impact value that bends the engine pitch.

#include <array>

#include "game/core/managers/ESoundName.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

namespace Managers {
class AudioManager;
}
class NetworkedShip;
class RTPCSData;
class Ship;
class ShipCueTrigger;

AERORIG_ENUM(ThrusterState, std::int32_t, (OFF, 0), (NORMAL, 1), (HIGH, 2));

class ShipAudio final : public Platform::Behaviour, public IShipAudio {
 public:
  static constexpr float _wallImpactThreshold = 0.05f;
  static constexpr float fullSpeedThreshold = 3.75f;
  static constexpr float kBoostDuckRelease = 1.6f;

  ShipAudio() { hitWallMaxTime = 1.0f; }

  // --- the ten triggers (made under the ship at start when the template sets none) ----------
  ShipCueTrigger* baseEngineLoopTrigger = nullptr;
  ShipCueTrigger* stallTrigger = nullptr;
  ShipCueTrigger* playerStartEngine = nullptr;
  ShipCueTrigger* playerThrusterLPSoundCue = nullptr;
  ShipCueTrigger* boostEngineLoop = nullptr;
  ShipCueTrigger* boostActivate = nullptr;
  ShipCueTrigger* boostEnd = nullptr;
  ShipCueTrigger* wallWhineOn = nullptr;
  ShipCueTrigger* wallWhineOff = nullptr;
  ShipCueTrigger* wallFlame = nullptr;

  // --- frame state --------------------------------------------------------------------------
  bool isWallGrinding = false;
  bool isBoosting = false;
  bool m_previousWallGrinding = false;
  bool m_previousBoostTriggered = false;
  bool playingBoostAudio = false;
  bool isPlayingBaseEngineLoop = false;
  bool isPlayingThrusterLP = false;
  ThrusterState thrustState = ThrusterState::OFF;
  float current_ship_magnitude = 0.0f;
  float thrusterCooldown = 0.5f;
  float thrusterCooldownTimer = 0.0f;
  bool useImpactPitchModifier = false;

  // Developer offsets on each loop's pitch and volume.
  float m_debugBaseEnginePitch = 0.0f, m_debugBaseEngineVolume = 0.0f;
  float m_debugBaseThrusterPitch = 0.0f, m_debugBaseThrusterVolume = 0.0f;
  float m_debugWhinePitch = 0.0f, m_debugWhineVolume = 0.0f;
  float m_debugFlamePitch = 0.0f, m_debugFlameVolume = 0.0f;

  // --- IShipAudio ---------------------------------------------------------------------------
  void StopRemainingAudio() override;
  void WallCollisionSounds() override;
  void ShipCollisionPlayerSounds(IRacer* myShip, IRacer* hitShip, float mag) override;
  void BoostActivate() override;
  void PlayBoostSound() override;
  void PlayPlayerEngineSounds(float thrustPower, float vel) override;

  void UpdateShipVisualsRef(IShipVisuals* visuals) { shipVisuals = visuals; }
  // The impact kick: the impact value jumps to mag and decays (with the impact switch on).
  void triggerImpactVehicleEngine(float mag);
  float BoostDuckReleaseIn() const { return m_boostDuckRelease; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Init();
  ShipCueTrigger* MakeTrigger(const char* name, ESoundName sound);
  bool InRaceStates() const;
  NetworkedShip* Racer() const;
  void BaseEngine(float frameTime);
  void BoostEnd();
  void WallThrustSoundsUpdate(float thrustPower, float vel);
  void ThrusterSoundUpdate();
  void PauseLoops(bool paused);
  Platform::Vector3 Here() const;

  // The engine-sound values belong to the audio manager, which the root owns and can free
  // before the ship: both are reached through the manager's handle, never kept.
  RTPCSData* Rtpcs() const;

  Platform::Ref<Ship> ship;
  ManagerRef<Managers::AudioManager> audioManager;
  float m_boostDuckRelease = -1.0f;  // seconds until the boost duck is released; < 0 none
  bool m_started = false;
};

// Every other ship's engine: a base loop and a booster loop at the ship.
class OpponentShipAudio final : public Platform::Behaviour {
 public:
  Platform::Ref<ShipCueTrigger> baseEngineCue;
  Platform::Ref<ShipCueTrigger> boosterEngineCue;
  bool isPlayingBaseEngine = false;
  bool isPlayingBoosterEngine = false;
  // The racer whose boost and cut-outs it follows (found in the parents when not given).
  Platform::Ref<NetworkedShip> ship;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

// Switches its audio source off while it is farther from the listener than the source reaches.
class AudioSourceDistanceSwitch final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::AudioSource> m_audioSource;

 protected:
  void Update() override;
};

}  // namespace SKV
