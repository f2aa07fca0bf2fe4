#pragma once
// A ship's zone logic: the handlers the ship calls when its trigger volume enters, stays in
// or leaves a track zone (charge zones, instant-boost pads, cutouts, slow, wind, sponge,
// push-back and switch zones, the finish line), the frame counters the thrusters, the boost
// ability, the HUD, the audio and the networked racer read, and the laps.
//
// Presence in a zone is a frame counter: 5 on every contact frame, counted down once per
// frame by the ship's level collision, so a ship counts as inside for 5 frames after its
// last contact. Handlers run on every device for every ship whose trigger events occur
// there; feedback meant for the player (sounds, camera, texts) only for the local player's
// ship.

#include <cstdint>
#include <string>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/managers/ESoundName.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Collider;
class GameObject;
}  // namespace Platform

namespace Tessarine::Audio {
class ISoundCueTrigger;
}

namespace SKV {

namespace Managers {
class IAudioManager;
class IRaceManager;
class IShipManager;
class StateManager;
}  // namespace Managers

class BoostAbility_PlayerAssist;
class BoostZone_InstantBoost;
class IThrustsCamera;
class Thrusters;
struct ShipMacros;

class ShipZoneCollision : public Platform::Behaviour {
 public:
  static constexpr std::int32_t kZoneFrames = 5;
  static constexpr float MinPushBackAmount = 0.0f;
  static constexpr float MaxPushBackAmount = 0.0075f;
  // Push-back strength gained per second of stay.
  static constexpr float kPushBackGrowth = 0.0015f;
  // The speed a push-back zone holds a ship to.
  static constexpr float kPushBackMaxSpeed = 0.06f;
  // Below this speed a ship in a cutout zone creeps on at it.
  static constexpr float kCutoutCreepSpeed = 0.15f;
  // How far a sponge or push-back entry looks for the surface it pushes off.
  static constexpr float kSurfaceProbeDistance = 10.0f;

  // --- charge zones ("MATERIAL_TYPE_BOOST") ---
  void ChargeZoneEnterCollision(Thrusters* thrusters, Platform::GameObject& zone);
  void ChargeZoneStayCollision(IThrustsCamera* cam, Thrusters* thrusters, std::uint8_t numBoosters);
  void ChargeZoneExitCollision(Thrusters* thrusters);
  // --- instant-boost pads ("MATERIAL_TYPE_INSTANT_BOOST") ---
  void InstantBoostEnterCollision(Platform::Collider& zoneCollider, Platform::GameObject& zone);
  void InstantBoostStayCollision();
  void InstantBoostExitCollision();
  // --- cutout zones ("MATERIAL_TYPE_CUTOUT") and timed cutouts ("MATERIAL_TYPE_CUTOUT_TIME") ---
  void CutoutZoneEnterCollision(Thrusters* thrusters, IThrustsCamera* cam);
  void CutoutZoneStayCollision(std::uint8_t numBoosters, Thrusters* thrusters, ShipStepState& state, float dt);
  void CutoutZoneExitCollision(Thrusters* thrusters);
  void CutoutTimeZoneEnterCollision(IThrustsCamera* cam, Platform::GameObject& zone, std::uint8_t numBoosters,
                                    Thrusters* thrusters);
  // --- slow zones ("MATERIAL_TYPE_SLOW") ---
  void SlowZoneEnterCollision();
  void SlowZoneStayCollision(IThrustsCamera* cam);
  // --- wind zones ("MATERIAL_TYPE_WIND"); the ship enters only its local player's ship ---
  void WindZoneEnterCollision();
  void WindZoneStayCollision(IThrustsCamera* cam, ShipStepState& state, Platform::GameObject& zone);
  // --- sponges ("MATERIAL_TYPE_SPONGE") ---
  void SpongeZoneEnterCollision(Platform::Vector3 oldPos, const ShipStepState& state, Platform::LayerMask wallsMask);
  void SpongeZoneStayCollision(ShipStepState& state, const ShipMacros* macros);
  void SpongeZoneExitCollision();
  // --- switches ("MATERIAL_TYPE_SWITCH") ---
  void SwitchZoneEnterCollision(Platform::GameObject& zone);
  // --- push-back zones ("MATERIAL_TYPE_PUSH_BACK") ---
  void PushBackZoneEnterCollision(Platform::Vector3 oldPos, const ShipStepState& state, Platform::LayerMask wallsMask);
  void PushBackZoneStayCollision(IThrustsCamera* cam, ShipStepState& state, Platform::GameObject& zone);
  void PushBackZoneExitCollision();
  // --- the finish line of a multi-lap race ---
  void MultiLapFinishLineZoneEnterCollision();

  // Shows the text as the race HUD's finish text, when the game is racing and has its HUD.
  void ShowFinishAnimation(const std::string& text);

  // The per-frame steps, called by Update in this order.
  void ChargeZoneUpdate();
  void SlowZoneUpdate();
  void CutoutTimeZoneUpdate();
  // The engine-sound countdown on its own; Update does the same itself, so nothing calls it.
  void CutoutZoneUpdate();

  // --- fields ---
  // Looping sounds of the local player's ship (editor).
  Platform::Ref<Tessarine::Audio::ISoundCueTrigger> zoneBoostRechargeLP;
  Platform::Ref<Tessarine::Audio::ISoundCueTrigger> zoneCutoutPlayerLP;
  Platform::Ref<Tessarine::Audio::ISoundCueTrigger> zoneSlowPlayerLP;
  ManagerRef<Managers::StateManager> _stateManager;
  ManagerRef<Managers::IAudioManager> _audioManager;
  ManagerRef<Managers::IShipManager> _shipManager;
  ManagerRef<Managers::IRaceManager> _raceManager;
  Platform::Ref<Ship> m_ship;
  bool m_playedFullChargeSound = false;
  bool isPlayingZoneBoostRecharge = false;
  // Seconds of engine cut-out given on entering a cutout zone.
  float cutoutTimeReset = 1.0f;
  bool isPlayingSlowZone = false;
  Platform::Vector3 m_lastSpongeProj;
  bool m_isInsideSponge = false;
  Platform::Vector3 m_lastPushBackProj;
  bool isInChargeZone = false;
  std::int32_t chargeZoneTimer = 0;
  float exitChargeZoneTimer = 0.0f;
  // Instance id of the last charge zone or pad entered; 0 after leaving a charge zone.
  std::int32_t lastChargeZoneID = 0;
  // Consumed by the ship's physics step.
  std::int32_t instantBoostZoneTimer = 0;
  bool inInstantBoostZone = false;
  Platform::Vector3 InstantBoostForwardDir;
  std::int32_t inInstantBoostFrame = 0;
  Platform::Ref<BoostZone_InstantBoost> InstantBoostZone;
  std::int32_t inCutoutZoneTime = 0;
  // Seconds before the engine sound may come back after a cut-out.
  float engineCutoutTime = 0.0f;
  bool hasEngineCutout = false;
  std::int32_t inSlowZoneTime = 0;
  float leaveSlowZoneTimer = 0.0f;
  // Seconds of timed cut-out left.
  float cutoutTimeDelay = 0.0f;
  std::int32_t inWindZoneTime = 0;
  bool ignoreSponge = false;
  float currentPushBackAmount = 0.0f;
  Platform::Event<> OnChargeZoneEntered;
  Platform::Event<> OnInstantBoostZoneEntered;
  std::int32_t m_lastCharges = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsLocalPlayer() const;
  IRacer* Racer() const;
  BoostAbility_PlayerAssist* Boost() const;
  Managers::IAudioManager* Audio();
  void PlaySound(ESoundName sound, Platform::Vector3 position);
  // -(normal) of the surface a ray from oldPos along the velocity meets, when it meets one.
  static bool ProbeSurface(Platform::Vector3 oldPos, Platform::Vector3 vel, Platform::LayerMask mask,
                           Platform::Vector3& proj);
  // Flattened onto the ground plane and normalised (zero when too short).
  static Platform::Vector3 Flatten(Platform::Vector3 proj);
};

}  // namespace SKV
