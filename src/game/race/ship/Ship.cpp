/*
 * Runs one racer's ship: its reset and spawn, its frame, its wall and zone contacts and its
 * physics step. Update leads to UpdateShip, which casts the buffer rays, moves the character
 * controller, lets the contacts of that move write forces and flags into m_state, and then runs
 * the step functions on the same state. Trigger callbacks go to ShipZoneCollision, whose timers
 * the later steps read. Driving and collisions wait until StartShip sets shipStarted, and Init has
 * to come before LoadData, which fills the Thrusters that Init finds.
 */
#include "game/race/ship/Ship.hpp"

#include <cstdint>
#include <span>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/visuals/ICameraAddons.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IShipAudioListener.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/visuals/ISlipstreamShipModelIncline.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/steps/Buffer_ShipLogic.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/Rotate_ShipLogic.hpp"
#include "game/race/steps/ShipStepCopy.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "game/race/ship/LiveShipWorld.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/steps/ShipVShipCollisions.hpp"
#include "game/race/steps/ShipWallCollision.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/core/managers/IRaceRules.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;
using Tags = Utilities::MATERIAL_TYPE;

// One list shared by all ships. ShipCollide clears and refills it, so its contents mean something
// only during that call.
std::vector<IRacer*> Ship::m_shipCollide_NetworkedShips;
Vector3 Ship::bufferBoxCenter;

namespace {

bool IsNetworked() {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

// Euler degrees as the engine reports them can be -0 or a hair below 0; yaws are kept in
// 0..360.
float Positive(float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; }

Vector3 PositiveEuler(Vector3 euler) {
  return Vector3(Positive(euler.x), Positive(euler.y), Positive(euler.z));
}

// The side of the race the ship's placement says; 0 without a racer.
float RaceDistanceOf(const IRacer* racer) {
  return racer ? racer->RacerDistance() : 0.0f;
}

}  // namespace

Ship::Ship(std::shared_ptr<const ShipDataSO> shipDataSO, std::shared_ptr<const ShipMacros> shipMacros)
    : m_shipMacros(std::move(shipMacros)), m_shipDataSO(std::move(shipDataSO)) {
  // Turns on the thrust cut that DoCollisionLogic applies when the ship hits a solid wall.
  m_state.m_disableThrusters = true;
}

Ship::~Ship() = default;

// --- properties ------------------------------------------------------------------------------------

float Ship::DT() const {
  // Being const, this cannot fill the cached reference as Ships() does, so it looks the manager up
  // on each call until the cache is set. Without a manager the game speed counts as 1.
  const Managers::IShipManager* ships = _shipManager.Get();
  if (!ships) ships = GameManager::Get<Managers::IShipManager>();
  return Platform::Time::deltaTime() * (ships ? ships->GameSpeedScale() : 1.0f);
}

ShipZoneCollision* Ship::ZoneCollision() const noexcept { return m_zoneCollision.Get(); }
IShipAudio* Ship::ShipAudio() const noexcept { return m_shipAudio.Get(); }

const ShipMacros& Ship::Macros() const noexcept {
  // Stands in when the ship has no macros asset, so callers can hold the reference without a null
  // test. PhysicsStep still refuses to run without a real asset.
  static const ShipMacros defaults;
  return m_shipMacros ? *m_shipMacros : defaults;
}

Managers::IRaceManager* Ship::Races() {
  // An empty cache is looked up again on the next call, so a manager that was not there in Awake
  // can still be picked up later.
  if (auto* races = _raceManager.Get()) return races;
  _raceManager = GameManager::Get<Managers::IRaceManager>();
  return _raceManager;
}

Managers::IShipManager* Ship::Ships() {
  if (auto* ships = _shipManager.Get()) return ships;
  _shipManager = GameManager::Get<Managers::IShipManager>();
  return _shipManager;
}

Managers::OnboardingManager* Ship::Onboarding() {
  if (!_onboardingManager) _onboardingManager = GameManager::Get<Managers::OnboardingManager>();
  return _onboardingManager;
}

bool Ship::IsLocalPlayer() const {
  const auto* ships = _shipManager
                          ? _shipManager.Get()
                          : GameManager::Get<Managers::IShipManager>();
  const IRacer* player = ships ? ships->PlayerRacer() : nullptr;
  // The null test on player matters: with no player racer and no racer on this ship, the two nulls
  // would otherwise compare equal and the ship would pass as the local player's.
  return player && player == networkedShip.Get();
}

ISlipstreamShipModelIncline* Ship::ModelIncline() {
  const Platform::GameObject& object = gameObject();
  // The lookup result is cached even when it is null; m_inclineKnown tells "none found" from "not
  // looked up yet". A changed component version or count makes the cache stale.
  if (!m_inclineKnown || m_inclineVersion != object.componentsVersion() ||
      m_inclineCount != object.componentCount()) {
    m_incline = GetComponent<ISlipstreamShipModelIncline>();
    m_inclineVersion = object.componentsVersion();
    m_inclineCount = object.componentCount();
    m_inclineKnown = true;
  }
  return m_incline;
}

// --- creation --------------------------------------------------------------------------------------

void Ship::Awake() {
  characterController = GetComponent<Platform::CharacterController>();
  // The controller stays off until SetDefaultValues has placed the ship, or until LevelCollide
  // first needs it.
  if (auto* controller = characterController.Get()) controller->SetEnabled(false);
  m_inputFlags = Macros().InputFlags();
  Init();
  LoadData();
  _onboardingManager = GameManager::Get<Managers::OnboardingManager>();
  _raceManager = GameManager::Get<Managers::IRaceManager>();
  _shipManager = GameManager::Get<Managers::IShipManager>();
}

void Ship::Init() {
  const Vector3 right = transform().right();
  const Vector3 forward = transform().forward();
  const Vector3 centre = transform().rotation() * bufferBoxCenter;
  const float t = Mathf::Clamp01(m_backwardsBufferAmount);
  auto make = [this, centre](Platform::Ref<ColLine>& slot, Vector3 direction) {
    // Init can run again on the same ship: buffer lines already made are kept and not added twice,
    // as is the boost timer below, while the motion state is reset each time.
    if (slot) return;
    ColLine& line = gameObject().AddComponent<ColLine>();
    line.SetShip(this);
    line.center = centre;
    line.Direction = direction;
    slot = line;
  };
  make(m_bufferLineLeft, -right * bufferScale);
  make(m_bufferLineRight, right * bufferScale);
  // The rear lines lean from the side towards the back by t, where 0 is straight sideways and 1
  // straight back. Normalising first makes their length exactly 2 * bufferScale whatever the lean,
  // twice that of the side lines.
  make(m_bufferLineRearLeft, Vector3::LerpUnclamped(-right, -forward, t).normalized() * 2.0f * bufferScale);
  make(m_bufferLineRearRight, Vector3::LerpUnclamped(right, -forward, t).normalized() * 2.0f * bufferScale);

  m_thrusters = GetComponent<Thrusters>();
  networkedShip = GetComponent<IRacer>();
  m_zoneCollision = GetComponent<ShipZoneCollision>();
  m_shipAudio = GetComponent<IShipAudio>();
  m_input = GetComponent<ShipInput>();

  if (!m_boostTimer) {
    m_boostTimer =
        std::make_unique<BoostTimer::BoostTimerManager>(networkedShip.Get(), transform().position());
    m_boostTimer->Init();
  }

  m_shipData.oldReplayFlags = 0.0f;
  m_state.m_wasInBoost = false;
  m_state.m_wasInCutout = false;
  m_state.pos = m_startPos;
  m_impactTime = 1.0f;
  m_impactStartRotation = Vector3::zero;
  m_impactTargetRotation = Vector3::zero;
  m_state.m_currentThrustPower = 0.0f;
  m_state.m_maxSpeed = 0.0f;
  if (Thrusters* thrusters = m_thrusters.Get()) thrusters->ThrustersInit();
  m_state.rotVelicity = 0.0f;
  if (m_shipDataSO) m_state.collisionDelay = m_shipDataSO->initialCollisionDelay;
  m_boostAbility = GetComponent<BoostAbility_PlayerAssist>();
  vehicleAudio = GetComponent<IShipAudio>();
  // The ship counts as paused until SetDefaultValues or StartRace clears this.
  m_pause = true;
}

void Ship::LoadData() {
  m_numBoosters = 2;
  ParseShipData();
  if (Thrusters* thrusters = m_thrusters.Get()) {
    // The slots have to exist before ParseFlameData is called with their index.
    thrusters->m_boostValues.assign(m_numBoosters, Thrusters::FlameData{});
    for (int i = 0; i < m_numBoosters; ++i) thrusters->ParseFlameData(i);
  }
}

void Ship::ParseShipData() {
  // Without a data asset the tuning values keep what they had.
  if (!m_shipDataSO) return;
  const ShipDataSO& so = *m_shipDataSO;
  m_shipData.rotDampening = so.rotDampening;
  m_shipData.rotScale = so.rotScale;
  m_shipData.rotAccScale = so.rotAccScale;
  m_shipData.maxRotSpeed = so.maxRotSpeed;
  m_shipData.maxRotAccel = so.maxRotAccel;
  m_shipData.thrustScale = so.thrustScale;
  m_shipData.linearDrag = so.linearDrag;
  m_shipData.gravity = so.gravity;
  m_shipData.hitWallTimeScale = so.hitWallTimeScale;
  m_shipData.hitWallMaxTime = so.hitWallMaxTime;
  m_shipData.hitWallThrustScale = so.hitWallThrustScale;
  m_shipData.bufferForce = so.bufferForce;
  m_shipData.bufferForceMinSpeed = so.bufferForceMinSpeed;
  m_shipData.bufferForceMaxSpeed = so.bufferForceMaxSpeed;
}

// --- life cycle ------------------------------------------------------------------------------------

void Ship::SetDefaultValues(const Platform::Transform* spawn) {
  Platform::Console::Log("[Ship] Set ship default values: " + gameObject().GetName(), this);
  isPlaying = false;
  // At -1 no lap has begun: UpdateLapTimer leaves both clocks alone until the count reaches 0.
  myLapCount = -1;
  gameTime = 0.0f;
  lapTime.assign(kLapTimes, 0.0f);
  m_state.m_wasInBoost = m_state.m_wasInCutout = false;

  if (ShipZoneCollision* zone = m_zoneCollision.Get()) {
    zone->instantBoostZoneTimer = 0;
    zone->inInstantBoostZone = false;
    zone->cutoutTimeDelay = 0.0f;
  }

  m_state.rotVelicity = 0.0f;
  HasFinishedLevel = false;
  m_shipData.shipStarted = false;
  m_state.vel = Vector3::zero;
  m_pause = false;
  if (m_shipMacros) m_shipData.startCountDown = m_shipMacros->SHIP_COUNT_DOWN_TIMER;
  m_state.m_wallDelay = 0.0f;
  m_state.m_HitWallFlags = 0;
  m_impactTime = 1.0f;
  m_impactStartRotation = m_impactTargetRotation = Vector3::zero;
  m_shipData.shipRetired = false;
  m_state.shakeTimer = 0.0f;

  m_state.pos = spawn ? spawn->position() : Vector3::zero;
  m_state.oldPos = m_state.pos;
  // Only the yaw of the spawn point is taken, so a tilted spawn still gives a level ship. Without
  // a spawn point the ship stands at the origin facing yaw 0.
  m_state.rotation = Vector3(0.0f, spawn ? Positive(spawn->localEulerAngles().y) : 0.0f, 0.0f);

  if (auto* controller = characterController.Get()) {
    // The controller is off while the transform jumps and comes back on at the new place, the same
    // order as in TeleportShipLocally.
    controller->SetEnabled(false);
    transform().SetPositionAndRotation(m_state.pos, Quaternion::Euler(m_state.rotation));
    controller->SetEnabled(true);
  }

  if (ShipInput* input = m_input.Get()) input->ReInit();
  m_state.m_wasInBoost = m_state.m_wasInCutout = false;
  m_impactTime = 1.0f;
  m_impactStartRotation = m_impactTargetRotation = Vector3::zero;
  m_state.m_currentThrustPower = 0.0f;
  m_state.rotVelicity = 0.0f;

  IRacer* racer = networkedShip.Get();
  // An AI ship gets neither a camera nor the audio listener. For the others an existing camera is
  // reset and reused, and the prefab is instantiated only when there is none.
  if (!_isAI) {
    if (IThrustsCamera* camera = m_camera.Get()) {
      camera->ResetPosition();
    } else if (cameraPrefab) {
      if (Platform::GameObject* made = Instantiate(cameraPrefab, Vector3::zero, Quaternion::identity)) {
        m_camera = made->GetComponentInChildren<IThrustsCamera>(true);
        if (IThrustsCamera* created = m_camera.Get()) {
          created->SetCameraShip(racer);
          created->CameraInit();
          created->FollowEntity(racer);
        }
      }
    }
    if (!m_shipAudioListener) m_shipAudioListener = IShipAudioListener::Find();
    if (IShipAudioListener* listener = m_shipAudioListener.Get()) listener->Init(this, m_camera.Get());
  }

  if (racer) {
    // The zone flags and their particles are cleared by hand, because a ship moved out of a zone
    // by this reset may still carry them from the previous run.
    racer->InChargeZone = racer->InCutoutZone = racer->InSlowZone = false;
    if (IShipVisuals* visual = racer->chosenVisual.Get()) {
      for (IParticleSystem* particles :
           {visual->slowZoneParticles, visual->chargeZoneParticles, visual->cutoutZoneParticles})
        if (particles && particles->isPlaying()) particles->Stop(true);
    }
    racer->InitPlacement();
  }

  if (m_boostTimer) m_boostTimer->Kill();
}

void Ship::StartShip() {
  m_shipData.shipStarted = true;
  // Outside a networked session the ship starts with extra charge, equal to the ability's own
  // boostAmount.
  if (!IsNetworked())
    if (BoostAbility_PlayerAssist* ability = m_boostAbility.Get())
      ability->AddCharge(ability->boostAmount, false);
}

void Ship::StartRace() {
  m_state.vel = Vector3::zero;
  StartShip();
  isPlaying = true;
  m_pause = false;
  // The simulated yaw is read back from the transform, so the first step turns from the direction
  // the ship really stands in.
  m_state.rotation.y = Positive(transform().eulerAngles().y);
}

void Ship::PauseShip(bool changeState) {
  if (auto* races = Races()) races->PauseGame(*this, changeState);
  if (ShipInput* input = m_input.Get()) input->ReInit();
}

void Ship::TeleportShipLocally(Vector3 position, Quaternion rotation, bool retainYPosition) {
  auto* controller = characterController.Get();
  if (controller) controller->SetEnabled(false);
  // The height is settled before the position is used, so the transform, m_state and the node
  // search below all get the same point.
  if (retainYPosition) position.y = transform().position().y;
  transform().SetPositionAndRotation(position, rotation);
  if (Platform::GameObject* model = shipModel.Get())
    model->transform().SetLocalRotation(Quaternion::identity);
  IRacer* racer = networkedShip.Get();
  if (IShipVisuals* visual = racer ? racer->chosenVisual.Get() : nullptr)
    for (const auto& flame : visual->flames)
      if (Platform::GameObject* object = flame.Get()) object->transform().SetLocalScale(Vector3::zero);

  // m_state is the simulation's own copy of the pose. Without this the next PhysicsStep would turn
  // the transform back to the old yaw.
  m_state.pos = position;
  m_state.rotation = PositiveEuler(rotation.eulerAngles());
  ResetPhysics();

  if (racer) {
    racer->PlacementFindNearestNode(position, false);
    racer->ResetTrails();
  }
  if (controller) controller->SetEnabled(true);
  if (IThrustsCamera* camera = m_camera.Get()) camera->Update3PCamera(true);
}

void Ship::ResetPhysics() {
  m_state.rotVelicity = 0.0f;
  m_state.vel = Vector3::zero;
}

void Ship::DestroyShip() {
  if (m_boostTimer) m_boostTimer->Kill();
  if (IThrustsCamera* camera = m_camera.Get()) {
    // A camera object tagged MainCamera is spared here; the object that carries the camera
    // component is destroyed separately. The cast is needed because IThrustsCamera is used as a
    // plain interface, and only a Component leads to its object.
    if (Platform::GameObject* cameraObject = camera->_cameraObject.Get())
      if (!cameraObject->CompareTag("MainCamera")) Destroy(cameraObject);
    if (auto* component = dynamic_cast<Platform::Component*>(camera)) Destroy(&component->gameObject());
  }
  // In a networked session the object is not destroyed directly; the racer removes it through
  // Despawn.
  if (!IsNetworked()) {
    Destroy(&gameObject());
  } else if (IRacer* racer = networkedShip.Get()) {
    racer->Despawn();
  }
}

// --- the frame -------------------------------------------------------------------------------------

void Ship::Update() {
  const bool networked = IsNetworked();
  if (networked) {
    const IRacer* racer = networkedShip.Get();
    // In a networked session only the device with state authority simulates the ship. On the
    // others neither the step nor the lap clock runs.
    if (!racer || !racer->IsNetworkObjectValid() || !racer->HasStateAuthority()) return;
  }
  UpdateShip();
  UpdateLapTimer(networked);
}

void Ship::UpdateShip() {
  const float dt = DT();
  const ShipMacros& macros = Macros();
  IRacer* racer = networkedShip.Get();

  // The finish flag set by DispatchZone lasts until the next UpdateShip, which moves it to
  // shipWasFinish. Comparing the two tells a fresh touch from one a frame old.
  m_shipData.shipWasFinish = m_shipData.shipOnFinish;
  m_shipData.shipOnFinish = false;

  // A finished player's ship is handed to its bot driver, and this repeats each frame while _isAI
  // stays false. In the tutorial race the driver is also pinned to personality 0 and path 1.
  if (HasFinishedLevel && !_isAI && racer) {
    racer->AIControl();
    auto* onboarding = Onboarding();
    if (onboarding && onboarding->IsInTutorialRace()) {
      if (IBotDriver* driver = racer->RacerBotDriver()) {
        driver->ChoosePersonality(0);
        driver->SetPath(1);
      }
      if (IShipAudio* audio = m_shipAudio.Get()) audio->StopRemainingAudio();
    }
  }

  if (!m_ignoreCollisions) ShipCollide();

  // The frame's steps work on the ship's own state, with the step functions the look-ahead
  // runs on its copy.
  ShipStepState& s = m_state;
  // This is a reference, so the FillTuning call further down also refreshes what t shows to
  // BoostUpdate and PhysicsStep.
  const ShipTuning& t = m_tuning;
  Thrusters* thrusters = m_thrusters.Get();
  Generic_ShipLogic::ResetPhysicsVariables(s);
  // Remembered before the timers run, so that the frame in which the cut reaches zero can be told
  // from frames without a cut.
  const bool thrustCut = s.thrustDisableTime > 0.0f;
  Generic_ShipLogic::UpdateTimers(s, dt);
  // A cut that runs out gives the boosters back their full power against walls too.
  if (thrustCut && s.thrustDisableTime <= 0.0f && thrusters) thrusters->thrustersDisabledWallsOnly = false;
  if (thrusters) thrusters->SetupThrustingLines(dt);
  LevelCollide(dt);

  // From the wall response on, the thrusters' part joins the ship's state for the steps, and
  // goes back once at the end.
  const auto records = ShipStepCopy::TakeIn(*this, s, ShipStepCopy::Records::Borrow);
  ShipStepCopy::FillTuning(*this, m_tuning);
  // The flag was set by contacts during LevelCollide just above. While collisionDelay is still
  // running the contact changes no velocity here. The delay is lowered only after this test, so
  // the frame in which it runs out still skips the response.
  if ((s.m_HitWallFlags & macros.HIT_WALL_MASK) && s.collisionDelay <= 0.0f && racer)
    s.vel = ShipWallCollision::RunCollision(*racer, *this, s, true);
  if (s.collisionDelay > 0.0f) s.collisionDelay -= dt;
  if (thrusters) thrusters->BoostUpdate(s, t);
  const bool physics = PhysicsStep(s, t, dt);
  // The thrusters get their records back before AfterPhysics runs, and also when the step reported
  // false.
  ShipStepCopy::GiveBack(s, *this, records);
  if (physics) AfterPhysics();

  // The camera offset eases back to zero unless the last thing touched was wind. At a dt of 0.02
  // it loses a tenth per frame, and the clamp keeps a frame longer than 0.2 s from overshooting.
  IThrustsCamera* camera = m_camera.Get();
  Platform::GameObject* last = _lastCollided.Get();
  if (camera && last && !last->CompareTag(Tags::MATERIAL_TYPE_WIND))
    camera->PlayerOffset += (0.0f - camera->PlayerOffset) * Mathf::Clamp01(dt * 5.0f);
}

void Ship::UpdateLapTimer(bool networked) {
  if (HasFinishedLevel || !isPlaying || myLapCount < 0) return;
  const float dt = DT();
  // Only the offline clock is advanced here. It runs on past kMaxLapTimes, while the per-lap times
  // stop there.
  if (!networked) gameTime += dt;
  if (myLapCount >= kMaxLapTimes) return;
  const auto lap = static_cast<std::size_t>(myLapCount);
  if (lap >= lapTime.size()) lapTime.resize(lap + 1, 0.0f);
  lapTime[lap] += dt;
}

void Ship::ShipCollide() {
  if (!shipCollision || !m_shipData.shipStarted) return;
  m_shipCollide_NetworkedShips.clear();
  auto* ships = Ships();
  if (!ships) return;
  const IRacer* self = networkedShip.Get();
  ships->LoadedRacers(m_field);
  for (IRacer* other : m_field) {
    if (!other || other == self) continue;
    // Most ships are far away: the distance first, the other checks only for a near one.
    const Vector3 p = other->transform().position();
    const float dx = p.x - m_state.pos.x, dz = p.z - m_state.pos.z;
    // Squared planar distance, so no root is needed and height does not count. Written as a
    // negated test, it also skips a ship whose position is not a number.
    if (!(dx * dx + dz * dz <= ShipRadius * ShipRadius)) continue;
    const Ship* otherShip = other->shipControl.Get();
    if (otherShip && !otherShip->shipCollision) continue;
    if (!other->gameObject().activeInHierarchy()) continue;
    m_shipCollide_NetworkedShips.push_back(other);
  }
  // The handlers run only after the whole list is built, so what they do to one ship cannot change
  // which others were found this frame.
  for (IRacer* other : m_shipCollide_NetworkedShips) shipCollidedEvent.Invoke(other);
}

// --- level collision -------------------------------------------------------------------------------

void Ship::LevelCollide(float dt) {
  auto* controller = characterController.Get();
  if (controller && !controller->enabled()) controller->SetEnabled(true);
  _hitAWall = false;
  // Opens the window in which OnControllerColliderHit acts on contacts; it is closed again right
  // after the move.
  _hitCheck = true;
  if (!m_shipData.shipStarted) return;

  _proj = Vector3::zero;
  ShipZoneCollision* zone = m_zoneCollision.Get();
  if (zone) {
    // These count frames, not seconds, and stop at 0. The cutout test below and the slow-zone test
    // in PhysicsStep treat 0 as being outside.
    for (std::int32_t* counter : {&zone->chargeZoneTimer, &zone->inCutoutZoneTime, &zone->inSlowZoneTime,
                                  &zone->inWindZoneTime, &zone->inInstantBoostFrame})
      *counter = std::max(*counter - 1, 0);
  }

  // Buffer rays: right, left, rear right, rear left. Inside a cutout zone the buffer is off.
  std::array<Vector3, 4> offsets{};  // rear left, rear right, left, right
  Platform::GameObject* candidate = nullptr;
  bool bufferHit = false;
  if (!zone || zone->inCutoutZoneTime < 1) {
    struct Probe {
      ColLine* line;
      std::size_t slot;
    };
    // The order matters: candidate ends up as the object of the last probe that hit, so the rear
    // left line outranks the others. Only that object's tag decides below whether there is a push,
    // though the offsets of all the hits go into it.
    const Probe probes[4] = {{m_bufferLineRight.Get(), 3},
                             {m_bufferLineLeft.Get(), 2},
                             {m_bufferLineRearRight.Get(), 1},
                             {m_bufferLineRearLeft.Get(), 0}};
    // One fan of rays from the ship, in the probes' order.
    std::array<Vector3, 4> directions;
    std::array<float, 4> lengths;
    std::array<const Probe*, 4> cast;
    std::array<Platform::RaycastHit, 4>& hits = m_bufferHits;
    std::size_t count = 0;
    for (const Probe& probe : probes) {
      // Missing lines and lines without length are left out, so the arrays are packed and cast[i]
      // leads back from ray i to its probe.
      if (!probe.line) continue;
      const float length = probe.line->Magnitude();
      const Vector3 direction = LevelCollide_ShipLogic::UnitOf(probe.line->Direction, length);
      if (direction == Vector3::zero) continue;
      directions[count] = direction;
      lengths[count] = length;
      cast[count++] = &probe;
    }
    const std::uint32_t found = Platform::Physics::RaycastFan(
        m_state.pos, std::span<const Vector3>(directions.data(), count), std::span<const float>(lengths.data(), count),
        std::span<Platform::RaycastHit>(hits.data(), count), levelCollideLayer);
    for (std::size_t i = 0; i < count; ++i) {
      // Bit i of found says whether ray i hit. Entries of the reused hit buffer whose bit is clear
      // are not read.
      if (!((found >> i) & 1u)) continue;
      offsets[cast[i]->slot] = cast[i]->line->RelativeCenter() - hits[i].point;
      candidate = hits[i].gameObject();
      bufferHit = true;
    }
  }

  // The move. Contacts arrive during it.
  m_state.oldPos = m_state.pos;
  m_state.vel.y = 0.0f;
  // Velocity is per 1/60 s step. A frame of 1/30 s therefore moves the ship by twice its velocity,
  // and one of 1/120 s by half.
  const Vector3 motion = Vector3(m_state.vel.x, 0.0f, m_state.vel.z) * (dt * 60.0f);
  if (controller)
    controller->Move(motion);
  else
    transform().SetPosition(transform().position() + motion);
  _hitCheck = false;
  // The position is read back because the controller may have stopped or slid the ship along a
  // wall, short of the motion asked for.
  m_state.pos = transform().position();

  // Both sides of the speed test are squared to avoid a root. Ghosts, slow ships and surfaces not
  // tagged solid get no push.
  if (bufferHit && candidate && candidate->CompareTag(Tags::MATERIAL_TYPE_SOLID) && !m_isGhost &&
      m_shipData.shipStarted &&
      m_state.vel.sqrMagnitude() > m_shipData.bufferForceMinSpeed * m_shipData.bufferForceMinSpeed) {
    m_state.m_pushForce += LevelCollide_ShipLogic::BufferPush(
        offsets, m_state.vel, bufferScale, m_shipData.bufferForceMinSpeed, m_shipData.bufferForceMaxSpeed,
        m_shipData.bufferForce, m_state.m_pushCount);
    m_state.m_pushCount += 1;
  }

  if (!m_ignoreCollisions)
    if (Thrusters* thrusters = m_thrusters.Get()) thrusters->BoostCollision(_lastCollidedFunctions, _proj);
}

void Ship::OnControllerColliderHit(const Platform::ControllerColliderHit& hit) {
  // Set for any contact, even outside the window of LevelCollide's move; everything below this
  // line needs the window to be open.
  _hitAWall = true;
  if (!_hitCheck) return;
  // The reversed normal points from the ship into the wall. DoCollisionLogic takes it by
  // reference, and LevelCollide hands the result on to BoostCollision after the move.
  _proj = -hit.normal;
  _lastCollided = hit.gameObject();
  if (IShipAudio* audio = m_shipAudio.Get()) audio->WallCollisionSounds();
  DoCollisionLogic(_lastCollided.Get(), _proj);
}

void Ship::DoCollisionLogic(Platform::GameObject* object, Vector3& proj) {
  _lastCollided = object;
  if (!object) return;
  // A ghost passes walls without effect and goes on only for boost and cutout objects.
  if (m_isGhost && !object->CompareTag(Tags::MATERIAL_TYPE_BOOST) &&
      !object->CompareTag(Tags::MATERIAL_TYPE_CUTOUT))
    return;
  if (!m_shipData.shipStarted) return;
  // Raised before the tag test, so listeners hear of contacts with surfaces that are not solid
  // too.
  OnWallCollided.Invoke();
  if (!object->CompareTag(Tags::MATERIAL_TYPE_SOLID)) return;

  const ShipMacros& macros = Macros();
  const float speed = m_state.vel.magnitude();
  if (IThrustsCamera* camera = m_camera.Get(); camera && !HasFinishedLevel)
    if (ICameraAddons* addons = ICameraAddons::Find())
      addons->DirectionShake(camera, speed * 100.0f * 0.2f, m_state.pos - proj);
  if (IShipAudio* audio = m_shipAudio.Get(); audio && speed > audio->wall_impact_threshold)
    audio->hitWallTimer = audio->hitWallMaxTime;

  // A second contact in the same frame, as in a corner, only adds its direction to the hit force.
  // The thrust cut, the shake timer and the penalty belong to the first one.
  if (m_state.m_HitWallFlags & macros.HIT_WALL_MASK) {
    m_state.m_hitForce += proj.normalized();
    return;
  }
  proj = proj.normalized();
  if (m_state.m_disableThrusters) {
    // The cut grows with the square of the speed and is capped: speed 2 with a time scale of 4
    // asks for 1 s, if hitWallMaxTime allows it. The outer maximum keeps a light touch from
    // shortening a longer cut already running.
    m_state.thrustDisableTime =
        Mathf::Max(m_state.thrustDisableTime,
                   Mathf::Min(speed * speed / m_shipData.hitWallTimeScale, m_shipData.hitWallMaxTime));
    const auto* races = Races();
    const IRacer* racer = networkedShip.Get();
    const int n = races ? static_cast<int>(races->RacePlacementCount()) : 0;
    const int place = racer ? racer->Place() : 1;
    // First place keeps the full cut, and at least two racers are needed because the formula
    // divides by n - 1.
    if (place != 1 && n >= 2) {
      // The base runs from 0.2 in last place towards 1 at the front: with six racers, place 6
      // gives 0.2 and place 2 gives 0.84. It is then raised to the frame time, so at 1/60 s a base
      // of 0.2 multiplies the cut by about 0.97.
      const float base = 0.8f / static_cast<float>(n - 1) * static_cast<float>(n - place) - 0.8f + 1.0f;
      m_state.thrustDisableTime *= Mathf::Pow(base, Platform::Time::deltaTime());
    }
  }
  m_state.m_hitForce += proj;
  // The penalty flag and the particles need a moving ship and a shake timer that has run out, so
  // scraping along a wall does not trigger them on each frame. The plain hit flag below is set
  // regardless.
  if (m_state.vel.sqrMagnitude() > 0.01f && m_state.shakeTimer <= 0.0f) {
    m_state.shakeTimer = 0.5f;
    m_state.m_HitWallFlags |= macros.HIT_WALL_PENALTY_MASK;
    if (IParticleSystem* particles = collisionParticles.Get()) {
      particles->SetPosition(m_state.pos);
      particles->Play(true);
    }
  }
  // Set last, because the test further up uses it to recognise the first contact of a frame.
  m_state.m_HitWallFlags |= macros.HIT_WALL_MASK;
}

// --- the physics step ------------------------------------------------------------------------------

void Ship::ApplyPhysics() {
  // Runs the physics step alone, without collisions or boosting, but with the same bracket as
  // UpdateShip: take the thrusters' part in, refresh the tuning, step, give it back, then
  // AfterPhysics.
  const auto records = ShipStepCopy::TakeIn(*this, m_state, ShipStepCopy::Records::Borrow);
  ShipStepCopy::FillTuning(*this, m_tuning);
  const bool physics = PhysicsStep(m_state, m_tuning, DT());
  ShipStepCopy::GiveBack(m_state, *this, records);
  if (physics) AfterPhysics();
}

bool Ship::PhysicsStep(ShipStepState& s, const ShipTuning& t, float dt) {
  IRacer* racer = networkedShip.Get();
  // The step needs the racer with its slipstream, boost ability and model record, and the macros
  // asset. If one is missing, nothing is changed and the false result makes the callers skip
  // AfterPhysics.
  if (!racer || !m_shipMacros || !racer->slipstreamAbility || !racer->BoostAbility ||
      !racer->ShipModelDetails)
    return false;
  const ShipMacros& macros = *m_shipMacros;
  // Equals 1 at 60 frames per second and scales the per-step quantities to other frame lengths.
  const float frameScale = dt * 60.0f;

  s.m_thrustPower = Vector3::zero;
  if (t.shipStarted) {
    // The last argument is a decay factor that stays between 0 and 1 however long the frame is:
    // about 0.91 at 1/60 s and 0.5 at 1/6 s.
    Rotate_ShipLogic::Rotate(s, t, dt, frameScale, 1.0f / (dt * 6.0f + 1.0f));
    const Thrusters* thrusters = m_thrusters.Get();
    Rotate_ShipLogic::Bank(s, t, racer->ShipModelDetails->RotationFactor, thrusters && thrusters->isWallThrusting,
                           dt);

    // Pitch.
    if (m_impactTime < 1.0f) {
      // During an impact wobble the pitch moves towards level from either side, and the bounds
      // stop it at 0 instead of letting it swing across.
      if (s.rotation.x < 0.0f)
        s.rotation.x = Mathf::Min(s.rotation.x + macros.PITCH_INCREASE, 0.0f);
      else
        s.rotation.x = Mathf::Max(s.rotation.x - macros.PITCH_DECREASE, 0.0f);
    } else if (IsLocalPlayer()) {
      // Outside a wobble the pitch follows the slipstream and boost through the model's incline
      // component, and only for the local player's ship.
      if (auto* incline = ModelIncline())
        incline->UpdateShipInclination(s.rotation, racer->slipstreamAbility->SlipstreamActive(),
                                       racer->BoostAbility->boostActive);
    }

    // Thrust against drag; the buffer push only turns the ship.
    LiveShipWorld world(*this);
    Generic_ShipLogic::ShipAcceleration(s, t, world, frameScale);
    Buffer_ShipLogic::PushAndRecord(s, frameScale, false);

    // Slow zone: a ship ahead of the average is braked harder.
    ShipZoneCollision* zone = m_zoneCollision.Get();
    if (zone && zone->inSlowZoneTime > 0 && s.vel.magnitude() > 0.1f) {
      const auto* races = Races();
      const float lead = RaceDistanceOf(racer) - (races ? races->AveragePlaceDistance() : 0.0f);
      const float scale = races ? races->GetDistanceScalar() * 0.75f : 0.0f;
      // Without a distance scale any lead counts in full.
      const float ratio = scale > 0.0f  ? lead / scale
                          : lead > 0.0f ? Mathf::Infinity
                          : lead < 0.0f ? Mathf::NegativeInfinity
                                        : 0.0f;
      // A ship level with the average gets 0.04. The upper limit is reached at a ratio of 0.01
      // ahead and the lower one at 0.02 behind, and the infinite ratios land on these limits too.
      // The speed then drops by k per second, but not below 0.1, so the velocity keeps a
      // direction.
      const float k = Mathf::Clamp(ratio + 0.04f, 0.02f, 0.05f);
      s.vel = s.vel.normalized() * Mathf::Max(s.vel.magnitude() - k * dt, 0.1f);
    }

    // Instant-boost pad: one push along the pad, or along the travel when approached backwards.
    if (zone && zone->instantBoostZoneTimer >= 1) {
      const Vector3 padForward = zone->InstantBoostForwardDir;
      // The dot product is positive when the ship's nose points along the pad. A ship facing the
      // other way is pushed along its own velocity, so the pad does not throw it backwards.
      const Vector3 push =
          Vector3::Dot(transform().forward(), padForward) > 0.0f ? padForward : s.vel.normalized();
      s.vel += push * boostEffect;
      s.vel = s.vel.normalized() * Mathf::Max(s.vel.magnitude(), 0.1f);
      // The push is used up here: each count of the timer gives one push, one per step.
      zone->instantBoostZoneTimer = std::max(zone->instantBoostZoneTimer - 1, 0);
    }

    static const Quaternion::HalfAngle level = Quaternion::HalfAngle::Of(0.0f);
    if (!DontMove) {
      const float bank = transform().rotation().z;
      transform().SetRotation(Quaternion::Euler(level, s.yawTurn.Of(s.rotation.y), m_bodyBankTurn.Of(bank)));
    }
    // Pitch and the simulated bank go on the model's local rotation, so the ship's own axes, from
    // which the buffer lines are built, do not tilt with them.
    if (Platform::GameObject* model = shipModel.Get())
      model->transform().SetLocalRotation(
          Quaternion::Euler(s.pitchTurn.Of(s.rotation.x), level, m_modelBankTurn.Of(-s.rotation.z)));
  } else if (HasFinishedLevel) {
    // After the finish a ship that is no longer started coasts to rest, losing 5% per call
    // whatever dt is: a speed of 1 becomes 0.95, then 0.9025.
    s.vel *= 0.95f;
    s.pos += s.vel;
  } else {
    s.m_currentThrustPower = s.thrustPower;
  }

  if (t.m_isGhost) {
    // The false result makes the callers skip AfterPhysics, which clears the flags for other
    // ships, so a ghost's are cleared here.
    s.m_HitWallFlags = 0;
    return false;
  }

  // The impact wobble: start to target, then target back to level.
  if (m_impactTime < 1.0f) {
    // One leg takes 17 calls, since 16 * 0.06 is 0.96 and the next is clamped to 1. This
    // overwrites the pitch and bank worked out above, so the wobble wins while it lasts.
    m_impactTime = Mathf::Clamp(m_impactTime + 0.06f, 0.0f, 1.0f);
    s.rotation.x = Mathf::LerpUnclamped(m_impactStartRotation.x, m_impactTargetRotation.x, m_impactTime);
    s.rotation.z = Mathf::LerpUnclamped(m_impactStartRotation.z, m_impactTargetRotation.z, m_impactTime);
    // The end of the first leg starts the second: the old target becomes the start and level the
    // new target. That zero target is also what ends the wobble after the second leg.
    if (m_impactTime >= 1.0f && !(m_impactTargetRotation == Vector3::zero)) {
      m_impactTime = 0.0f;
      m_impactStartRotation = m_impactTargetRotation;
      m_impactTargetRotation = Vector3::zero;
    }
  } else {
    m_impactStartRotation = Vector3::zero;
  }
  return true;
}

void Ship::AfterPhysics() {
  // The ship has turned during the step, so the lines are reshaped now for the rays of the next
  // LevelCollide.
  UpdateBufferLines();
  if (!_isAI && m_boostTimer) m_boostTimer->UpdateBoostTimerManager();
  // Cleared only at the end, since the wall response in UpdateShip still needs the flags set
  // during the move. From here the next contact counts as a first one again.
  m_state.m_HitWallFlags = 0;
}

void Ship::UpdateBufferLines() {
  // Transform::right() and forward() from one read of the rotation.
  const Quaternion rotation = transform().rotation();
  Buffer_ShipLogic::ShapeBufferLines(*this, rotation, rotation * Vector3::right, rotation * Vector3::forward,
                                     bufferScale, m_backwardsBufferAmount, bufferBoxCenter);
}

// --- track zones -----------------------------------------------------------------------------------

void Ship::OnTriggerEnter(Platform::Collider& other) { DispatchZone(other, true); }
void Ship::OnTriggerStay(Platform::Collider& other) { DispatchZone(other, false); }

void Ship::DispatchZone(Platform::Collider& other, bool enter) {
  if (!m_shipData.shipStarted) return;
  Platform::GameObject& object = other.gameObject();
  // Triggers share this field with wall contacts. UpdateShip reads it to hold back the camera's
  // easing while wind was the last thing touched.
  _lastCollided = &object;
  ShipZoneCollision* zone = m_zoneCollision.Get();
  Thrusters* thrusters = m_thrusters.Get();
  IThrustsCamera* camera = m_camera.Get();

  if (enter) {
    if (object.CompareTag(Tags::MATERIAL_TYPE_FINISH) && !HasFinishedLevel) {
      // The finish flag is set even on a ship without a zone component; only the multi-lap
      // handling needs one.
      m_shipData.shipOnFinish = true;
      const auto* races = Races();
      const IRaceRules* rules = races ? races->RaceRules() : nullptr;
      if (zone && rules && rules->IsMultilapRace()) zone->MultiLapFinishLineZoneEnterCollision();
      return;
    }
    if (!zone) return;
    if (object.CompareTag(Tags::MATERIAL_TYPE_BOOST))
      zone->ChargeZoneEnterCollision(thrusters, object);
    else if (object.CompareTag(Tags::MATERIAL_TYPE_INSTANT_BOOST))
      zone->InstantBoostEnterCollision(other, object);
    else if (object.CompareTag(Tags::MATERIAL_TYPE_CUTOUT))
      zone->CutoutZoneEnterCollision(thrusters, camera);
    else if (object.CompareTag(Tags::MATERIAL_TYPE_CUTOUT_TIME))
      zone->CutoutTimeZoneEnterCollision(camera, object, m_numBoosters, thrusters);
    else if (object.CompareTag(Tags::MATERIAL_TYPE_SLOW))
      zone->SlowZoneEnterCollision();
    else if (object.CompareTag(Tags::MATERIAL_TYPE_SPONGE))
      zone->SpongeZoneEnterCollision(m_state.oldPos, m_state, m_wallsMask);
    else if (object.CompareTag(Tags::MATERIAL_TYPE_WIND)) {
      // Entering wind is handled for the local player's ship alone, while the stay handler below
      // runs for any started ship.
      if (IsLocalPlayer()) zone->WindZoneEnterCollision();
    } else if (object.CompareTag(Tags::MATERIAL_TYPE_SWITCH))
      zone->SwitchZoneEnterCollision(object);
    else if (object.CompareTag(Tags::MATERIAL_TYPE_PUSH_BACK))
      zone->PushBackZoneEnterCollision(m_state.oldPos, m_state, m_wallsMask);
    return;
  }

  if (!zone) return;
  // Timed cutouts, switches and the finish have no case here: they act on entry only.
  if (object.CompareTag(Tags::MATERIAL_TYPE_BOOST))
    zone->ChargeZoneStayCollision(camera, thrusters, m_numBoosters);
  else if (object.CompareTag(Tags::MATERIAL_TYPE_INSTANT_BOOST))
    zone->InstantBoostStayCollision();
  else if (object.CompareTag(Tags::MATERIAL_TYPE_CUTOUT))
    zone->CutoutZoneStayCollision(m_numBoosters, thrusters, m_state, DT());
  else if (object.CompareTag(Tags::MATERIAL_TYPE_SLOW))
    zone->SlowZoneStayCollision(camera);
  else if (object.CompareTag(Tags::MATERIAL_TYPE_SPONGE))
    zone->SpongeZoneStayCollision(m_state, &Macros());
  else if (object.CompareTag(Tags::MATERIAL_TYPE_WIND))
    zone->WindZoneStayCollision(camera, m_state, object);
  else if (object.CompareTag(Tags::MATERIAL_TYPE_PUSH_BACK))
    zone->PushBackZoneStayCollision(camera, m_state, object);
}

void Ship::OnTriggerExit(Platform::Collider& other) {
  ShipZoneCollision* zone = m_zoneCollision.Get();
  if (!zone) return;
  Platform::GameObject& object = other.gameObject();
  Thrusters* thrusters = m_thrusters.Get();
  // Exits are handled even when the ship is not started, unlike entries and stays, so a zone
  // entered earlier is still closed. Slow and wind zones have no case here; their frame counters
  // run down in LevelCollide instead.
  if (object.CompareTag(Tags::MATERIAL_TYPE_BOOST))
    zone->ChargeZoneExitCollision(thrusters);
  else if (object.CompareTag(Tags::MATERIAL_TYPE_INSTANT_BOOST))
    zone->InstantBoostExitCollision();
  else if (object.CompareTag(Tags::MATERIAL_TYPE_CUTOUT))
    zone->CutoutZoneExitCollision(thrusters);
  else if (object.CompareTag(Tags::MATERIAL_TYPE_SPONGE))
    zone->SpongeZoneExitCollision();
  else if (object.CompareTag(Tags::MATERIAL_TYPE_PUSH_BACK))
    zone->PushBackZoneExitCollision();
}

}  // namespace SKV
