#pragma once
// The simulated ship of every racer. It owns the ship's pose and velocity, its handling
// values, timers and flags, and runs the fixed chain of one simulation frame: ship-to-ship
// contact, timers, the thrusting lines, level collision and the move, the wall response,
// booster power, and the physics step with yaw, bank and pitch. It also owns the ship's
// life cycle (creation, reset at a spawn, race start, teleport, removal), the lap timer,
// and hands the track-zone volumes it meets to the zone logic.
//
// The simulation runs once per rendered frame, only where the ship's state authority is.
// DT is the frame time x the game speed; velocities are units per 1/60 s, so a per-frame
// amount tuned for 60 frames per second is scaled by DT x 60. Angles are degrees.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/input/IShipInputTarget.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/BoostTimer.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/physics/ControllerColliderHit.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/physics/ITriggerReceiver.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class CharacterController;
class Collider;
class GameObject;
class Transform;
}  // namespace Platform

namespace SKV {

namespace Managers {
class OnboardingManager;
class IRaceManager;
class IShipManager;
}  // namespace Managers

class BoostAbility_PlayerAssist;
class ColLine;
class ColliderDefault;
class IParticleSystem;
class IShipAudio;
class IShipAudioListener;
class ISlipstreamShipModelIncline;
class IThrustsCamera;
class ShipInput;
class ShipZoneCollision;
class Thrusters;

class Ship : public Platform::Behaviour,
             public IShipInputTarget,
             public Platform::IControllerColliderHitReceiver,
             public Platform::ITriggerReceiver {
 public:
  // The ship's handling values and race flags; what its steps change is its m_state.
  struct ShipData {
    float oldReplayFlags = 0.0f;
    bool shipFinished = false;
    bool shipRetired = false;
    bool shipStarted = false;
    bool shipOnFinish = false;   // the ship entered the finish-line volume this frame
    bool shipWasFinish = false;  // shipOnFinish of the previous frame
    bool wasShipBoosting = false;
    float lastThrustPower = 0.0f;
    float startCountDown = 0.0f;
    float rotDampening = 0.95f;
    float rotScale = 60.0f;
    float rotAccScale = 17.19f;
    float maxRotSpeed = 446.4f;
    float maxRotAccel = 3.0f;
    float thrustScale = 0.0f;
    float linearDrag = 0.0f;
    float gravity = 0.0f;
    float hitWallTimeScale = 0.0f;
    float hitWallMaxTime = 0.0f;
    float hitWallVelScale = 0.0f;
    float hitWallVelScaleMax = 0.0f;
    float hitWallThrustScale = 0.0f;
    float hitShipVelScale = 0.0f;
    float hitShipVelScaleMax = 0.0f;
    float hitShipThrustScale = 0.0f;
    float bufferForce = 0.0f;
    float bufferForceMinSpeed = 0.0f;
    float bufferForceMaxSpeed = 0.0f;
    float linearDragMultiplier = 0.0f;
  };

  // A floating text of the ship; declared with it, not used by the simulation.
  struct ShipTextInfo {
    Platform::Vector3 position;
    Platform::Vector3 velocity;
    Platform::Color colour;
    std::array<char, 20> text{};
    bool used = false;
  };

  static constexpr float ShipRadius = 0.6f;
  // Lap times kept without growing; a longer race grows the list once per lap past them, up
  // to the most laps timed (a remote ship's lap number is a peer's word: it can be anything).
  static constexpr int kLapTimes = 10;
  static constexpr int kMaxLapTimes = 1000;
  static constexpr int kThrustSamples = ShipStepState::kThrustSamples;

  // The assets are settings the ship needs at creation (the collision delay is read from
  // the handling asset).
  explicit Ship(std::shared_ptr<const ShipDataSO> shipDataSO = nullptr,
                std::shared_ptr<const ShipMacros> shipMacros = nullptr);
  ~Ship() override;

  // --- properties ---
  // Frame time x the race's game speed.
  float DT() const;
  bool HasShipStarted() const noexcept { return m_shipData.shipStarted; }
  bool HasShipFinished() const noexcept { return HasFinishedLevel; }
  bool Retired() const noexcept { return m_shipData.shipRetired; }
  bool IsAI() const noexcept { return _isAI; }
  ShipZoneCollision* ZoneCollision() const noexcept;
  IShipAudio* ShipAudio() const noexcept;
  void SetAI(bool isAI) noexcept { _isAI = isAI; }
  // The constants asset, or a new asset's values when none is assigned.
  const ShipMacros& Macros() const noexcept;
  // Whether this is the local player's ship, through the ship manager kept since Awake.
  bool IsLocalPlayer() const;

  // --- life cycle ---
  void StartShip();
  void StartRace();
  // Full reset for a (re)start at a spawn point (the origin, yaw 0, without one).
  void SetDefaultValues(const Platform::Transform* spawn);
  void PauseShip(bool changeState);
  void TeleportShipLocally(Platform::Vector3 position, Platform::Quaternion rotation, bool retainYPosition);
  void ResetPhysics();
  void DestroyShip();
  void LoadData();
  void ParseShipData();
  void Init();

  // --- steps of the frame ---
  void UpdateShip();
  // `networked`: whether the race is online, as the frame read it at its start.
  void UpdateLapTimer(bool networked);
  void ShipCollide();
  // The steps take the frame's step (DT) read once at its start.
  void LevelCollide(float dt);
  // The physics step alone, on the ship's own data.
  void ApplyPhysics();
  // Records one wall contact of the ship's move.
  void DoCollisionLogic(Platform::GameObject* object, Platform::Vector3& proj);
  // Reshapes the four buffer lines from the ship's current right and forward vectors.
  void UpdateBufferLines();

  // --- IShipInputTarget ---
  bool IsPaused() const override { return m_pause; }
  bool IsAIDriven() const override { return _isAI; }
  void SetAnalogueValue(float value) override { m_analogueValue = value; }
  const ShipInputFlags& InputFlags() const override { return m_inputFlags; }

  // --- engine callbacks ---
  void OnControllerColliderHit(const Platform::ControllerColliderHit& hit) override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerStay(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  // --- fields, in the ship's own order ---
  Platform::Ref<ShipZoneCollision> m_zoneCollision;
  Platform::Template cameraPrefab;
  bool m_drawGizmos = false;
  Platform::Vector3 m_startPos;
  ManagerRef<Managers::OnboardingManager> _onboardingManager;
  ManagerRef<Managers::IRaceManager> _raceManager;
  ManagerRef<Managers::IShipManager> _shipManager;
  Platform::Ref<BoostAbility_PlayerAssist> m_boostAbility;
  Platform::Ref<IShipAudio> m_shipAudio;
  Platform::Ref<IShipAudioListener> m_shipAudioListener;
  Platform::Ref<Platform::GameObject> _lastCollided;
  std::vector<ColliderDefault*> _lastCollidedFunctions;
  Platform::Vector3 _proj;
  bool _hitAWall = false;
  bool _hitCheck = false;
  std::int32_t _wrapBoostAmbience = 0;
  std::int32_t _wrapCutAmbience = 0;
  bool _isAI = false;
  Platform::Ref<IRacer> networkedShip;
  Platform::Ref<Platform::CharacterController> characterController;
  float bufferScale = 0.55f;
  bool HasFinishedLevel = false;
  bool isPlaying = false;
  Platform::Ref<IShipAudio> vehicleAudio;
  std::uint8_t m_numBoosters = 2;
  float m_analogueValue = 1.0f;
  ShipData m_shipData;
  // What the ship's steps change: its pose and motion (m_state.pos, .rotation as x pitch,
  // y yaw 0..359, z bank, .vel in units per 1/60 s with y zeroed before every move), timers
  // and thrust records. The frame runs the step functions on it in place.
  ShipStepState m_state;
  // What the steps read of the ship's handling, gathered afresh for each frame.
  ShipTuning m_tuning;
  // The buffer probes' hits, refilled by each frame's fan: kept rather than made a frame.
  std::array<Platform::RaycastHit, 4> m_bufferHits;
  Platform::Ref<Thrusters> m_thrusters;
  Platform::Ref<IThrustsCamera> m_camera;
  bool m_isGhost = false;
  bool m_pause = false;
  float m_rotateImpact = 4.0f;
  bool hasRunCollision = false;
  std::unique_ptr<BoostTimer::BoostTimerManager> m_boostTimer;
  bool m_ignoreCollisions = false;
  float RotAccelMultiply = 1.0f;
  float boostEffect = 0.0f;
  bool overrideFinish = false;
  Platform::Vector3 m_impactStartRotation;
  Platform::Vector3 m_impactTargetRotation;
  float m_impactTime = 1.0f;
  Platform::Ref<ColLine> m_bufferLineLeft;
  Platform::Ref<ColLine> m_bufferLineRight;
  Platform::Ref<ColLine> m_bufferLineRearLeft;
  Platform::Ref<ColLine> m_bufferLineRearRight;
  Platform::Ref<IParticleSystem> collisionParticles;
  bool DontMove = false;
  Platform::Event<> OnWallCollided;
  Platform::Event<> onNewLap;
  std::int32_t myLapCount = -1;
  float gameTime = 0.0f;
  // One entry per lap started, at least kLapTimes.
  std::vector<float> lapTime = std::vector<float>(kLapTimes, 0.0f);
  float m_backwardsBufferAmount = 0.6f;
  bool shipCollision = true;
  std::shared_ptr<const ShipMacros> m_shipMacros;
  std::shared_ptr<const ShipDataSO> m_shipDataSO;
  Platform::Ref<ShipInput> m_input;
  Platform::Ref<Platform::GameObject> shipModel;
  Platform::Event<IRacer*> shipCollidedEvent;
  // The halves of the bank the body is turned by (read back from its rotation) and of the
  // model's bank: both settle and then stay put frame after frame, mostly at 0.
  Platform::Quaternion::HalfAngleMemo m_bodyBankTurn, m_modelBankTurn;
  Platform::LayerMask m_wallsMask;
  Platform::LayerMask levelCollideLayer;
  Platform::Ref<ColliderDefault> LastCollidedDefault;
  Platform::Event<std::vector<ColliderDefault*>&> BeforeModifyingLastCollidedFunctions;

  // The contacts found by the ship updating now; rebuilt by each ship in its own frame.
  static std::vector<IRacer*> m_shipCollide_NetworkedShips;
  static constexpr float collisionOverlayRadius = 300.0f;
  // The local centre of every buffer line.
  static Platform::Vector3 bufferBoxCenter;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Managers::IRaceManager* Races();
  Managers::IShipManager* Ships();
  Managers::OnboardingManager* Onboarding();
  void DispatchZone(Platform::Collider& other, bool enter);
  // The model tilt on the ship's object, searched for again only when its components change.
  ISlipstreamShipModelIncline* ModelIncline();

  // The physics step on the step data: false where the frame ends there (no racer or
  // assets, or a ghost).
  bool PhysicsStep(ShipStepState& state, const ShipTuning& tuning, float dt);
  // What follows a physics step on the ship itself.
  void AfterPhysics();

  // The racers the contact step last asked the race for, kept for its storage.
  std::vector<IRacer*> m_field;
  ShipInputFlags m_inputFlags;
  ISlipstreamShipModelIncline* m_incline = nullptr;
  std::uint32_t m_inclineVersion = 0;
  std::size_t m_inclineCount = 0;
  bool m_inclineKnown = false;
};

}  // namespace SKV
