/*
 * Lets a ship leave slipstream points along its path and gain speed from those of others.
 * AddSlipstreamBoost takes a contact with a point, works out the push and refreshes short timers;
 * Update spends them on the ship's velocity every frame. Enough time in slipstreams arms a bonus
 * boost, which fires when the ship leaves and is then applied by BonusBoost. The order inside
 * Update matters: firing is tested before arming, and the bonus comes last.
 */
#include "game/race/slipstream/ShipSlipstream.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/ICameraAddons.hpp"
#include "game/race/assists/CatchUp.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/slipstream/SlipstreamParticle.hpp"
#include "game/race/slipstream/SlipstreamPooler.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Time;
using Platform::Vector3;

// Both events are static and so shared by all ships; the racer argument tells listeners which one
// is meant.
Platform::Event<IRacer*> ShipSlipstream::OnQuickBoostedBySlipstream;
Platform::Event<IRacer*, bool> ShipSlipstream::OnSlipstreamRemainTrigger;

// --- helpers ---------------------------------------------------------------------------------------

float ShipSlipstream::SlipstreamStrength(float force, float averageDistance, float ownDistance, float distanceScalar,
                                         int place, int racerCount) {
  // g stays within -1 and 1, so the distance term shifts the result by at most 0.03: with force 5
  // and q 0 the strength lies between 0.02 and 0.08.
  const float g = Mathf::Clamp(CatchUp::Ratio(averageDistance - ownDistance, distanceScalar), -1.0f, 1.0f);
  const int q = racerCount > 0 ? (place - 1) / racerCount : 0;
  return (3.0f * g + force + 2.0f * static_cast<float>(q)) / 100.0f;
}

bool ShipSlipstream::IsSimulatedHere(const IRacer& racer) const {
  // Without a network manager or a networked session any racer counts as simulated here; in a
  // session, state authority decides.
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return !(network && network->IsNetworked()) || racer.HasStateAuthority();
}

bool ShipSlipstream::IsLocalPlayer(const IRacer& racer) const {
  // Looks the manager up while the reference stored by Start is empty.
  const auto* ships = _shipManager
                          ? _shipManager.Get()
                          : GameManager::Get<Managers::IShipManager>();
  return ships && ships->PlayerRacer() == &racer;
}

int ShipSlipstream::RacerCount() const {
  const auto* ships = _shipManager
                          ? _shipManager.Get()
                          : GameManager::Get<Managers::IShipManager>();
  // Zero means unknown; callers test for it before dividing by the count.
  return ships ? static_cast<int>(ships->LoadedShipCount()) : 0;
}

// --- life cycle ------------------------------------------------------------------------------------

void ShipSlipstream::Awake() { _myShip = GetComponent<IRacer>(); }

void ShipSlipstream::Start() {
  _shipManager = GameManager::Get<Managers::IShipManager>();
  _raceManager = GameManager::Get<Managers::IRaceManager>();
  SlipstreamPooler& pool = gameObject().AddComponent<SlipstreamPooler>();
  pool.particlePrefab = prefab;
  _pool = &pool;
  // The first point's spacing is measured from the starting position.
  _oldPos = transform().position();
}

void ShipSlipstream::Update() {
  IRacer* racer = _myShip.Get();
  if (!racer) return;
  const Ship* ship = racer->shipControl.Get();
  // A finished ship leaves no more points, but the rest of the update still runs for it.
  if (!ship || !ship->HasShipFinished()) LeavePoints(*racer);

  const float dt = Time::deltaTime();
  const bool simulated = IsSimulatedHere(*racer);
  Ship* control = racer->shipControl.Get();
  const int racers = RacerCount();

  // The push: the last-placed ship takes all of it, every other 60 %.
  if (_slipStreamTimer > 0.0f && racers > 0) {
    // Only the simulating device changes the velocity, while the timer below runs down on the
    // others too.
    if (simulated && control) {
      // The division is between integers, before the cast: place 3 of 4 gives 0 and place 4 of 4
      // gives 1. A boost of 0.05 thus becomes 0.03 for third and stays 0.05 for last.
      const float share = static_cast<float>(racer->Place() / racers);
      const float b = _currentSlipStreamBoost * 0.6f + _currentSlipStreamBoost * 0.4f * share;
      control->m_state.vel += _currentSlipStreamDir * b * dt;
    }
    _slipStreamTimer -= dt;
    if (_slipStreamTimer <= 0.0f) _currentSlipStreamBoost = 0.0f;
  }

  _inASlipstream = Mathf::Max(_inASlipstream - dt, 0.0f);
  _rotationTimer = InSlipstream() ? 0.0f : _rotationTimer + dt;

  // Steering: just after a point, a ship close behind its source turns a little towards it.
  IRacer* source = _slipstreamSource.Get();
  // The source is remembered after the slipstream ends, so _rotationTimer is what stops the
  // steering: it is 0 inside and reaches 0.1 about six frames after leaving at 60 frames per
  // second. The dot product rules out a source facing the other way.
  if (source && _rotationTimer < 0.1f && control &&
      Vector3::Dot(transform().forward(), source->transform().forward()) > 0.0f) {
    const Vector3 toSource = source->transform().position() - transform().position();
    // Despite its name this grows with distance: 0 at the source, 0.5 at 0.75 units and 1 at 1.5
    // units, where the turn fades to nothing.
    const float near = Utilities::ConvertRange(toSource.magnitude() * 100.0f, 0.0f, 150.0f, 0.0f, 1.0f, true);
    const float align = Utilities::ConvertRange(
        Vector3::Dot(control->m_state.vel.normalized(), source->movementVelocity.normalized()), 0.5f, 1.0f, 0.0f,
        1.0f, false);
    float angle = dt * (1.0f - near) * 10.0f * align;
    if (Vector3::Dot(transform().right(), toSource.normalized()) > 0.0f) angle = -angle;
    control->m_state.vel = Platform::Quaternion::AngleAxis(angle, Vector3::up) * control->m_state.vel;
  }

  // Firing: an armed ship that leaves the slipstream gets its bonus boost.
  if (_readyToBoost && !InSlipstream()) {
    OnSlipstreamBoostPerformed.Invoke();
    // BonusBoost at the end of this same update already spends the first step of this time.
    _bonusSlipstreamBoost = _bonusSlipstreamBoostTime;
    if (IsLocalPlayer(*racer)) {
      if (ICameraAddons* addons = ICameraAddons::Find()) {
        IThrustsCamera* camera = control ? control->m_camera.Get() : nullptr;
        addons->WhirlpoolShake(camera, 0.1f, 0.8f);
        addons->PositionOffset(camera, racer, posCurve, 0.5f, 1.5f);
        addons->FovOffest(1.5f, posCurve, 0.1f);
      }
    }
    OnSlipstreamRemainTrigger.Invoke(racer, false);
    // The next boost needs the full time in slipstreams again, and clearing the flag below keeps
    // this one from firing twice.
    _slipstreamBoostTimer1 = 0.0f;
    _readyToBoost = false;
  }

  // Arming: time in slipstreams adds up to the boost; time outside unwinds it.
  if (InSlipstream()) {
    _slipstreamBoostTimer1 += dt;
    _slipstreamBoostTimer2 = 0.0f;
    if (_slipstreamBoostTimer1 >= TimeNeededToBoost) {
      // Sent again on every frame the ship stays in with enough time gathered, so listeners must
      // accept repeats; the matching false comes once, on firing.
      OnSlipstreamRemainTrigger.Invoke(racer, true);
      if (!_readyToBoost) {
        _readyToBoost = true;
        // Fixed at the moment of arming; a later change of _slipstreamSource does not alter it.
        _readyToBoostShip = _slipstreamSource;
      }
    }
  } else {
    _slipstreamBoostTimer2 += dt;
    // Gaps up to kUnwindDelay cost nothing, as re-entering resets the second timer. After that,
    // time is lost as fast as it was gained, down to zero.
    if (_slipstreamBoostTimer2 > kUnwindDelay) _slipstreamBoostTimer1 = Mathf::Max(_slipstreamBoostTimer1 - dt, 0.0f);
  }

  BonusBoost();
}

// --- points ----------------------------------------------------------------------------------------

void ShipSlipstream::LeavePoints(IRacer& racer) {
  const Vector3 position = transform().position();
  const float d = (_oldPos - position).magnitude();
  SlipstreamPooler* pool = _pool.Get();
  // Returning here leaves _oldPos alone, so small steps add up over frames until they reach the
  // spacing.
  if (d < _slipstreamDist || !pool || racer.movementVelocity.magnitude() < _minSlipstreamSpeed) return;
  // A jump of two spacings or more (a teleport, a reset) leaves no point.
  if (d != 0.0f && d < 2.0f * _slipstreamDist) {
    if (SlipstreamParticle* point = pool->GetParticle()) {
      static const Platform::AnimationCurve kFlat = Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
      const Platform::AnimationCurve& curve = boostCurveAmount.empty() ? kFlat : boostCurveAmount[0];
      point->InitSlipstream(position, _slipstreamLife, 1.5f, curve, (position - _oldPos).normalized(), &racer);
    }
  }
  // Moves on even when no point was left, so after a jump the spacing is measured from the new
  // place.
  _oldPos = position;
}

void ShipSlipstream::AddSlipstreamBoost(float force, Vector3 dir, Vector3 pos, IRacer* source, float offset) {
  IRacer* racer = _myShip.Get();
  // A ship that is too slow returns before any state changes, so its running timers simply expire.
  if (!racer || racer->movementVelocity.magnitude() < _minSpeedToGetSlipstream) return;
  _slipstreamSource = source;
  SlipstreamOffset = offset;

  // Without a race manager the ship's own distance stands in for the average, making the gap zero.
  const auto* races = _raceManager
                          ? _raceManager.Get()
                          : GameManager::Get<Managers::IRaceManager>();
  const float own = CatchUp::RaceDistance(*racer);
  _currentSlipStreamBoost =
      SlipstreamStrength(force, races ? races->AveragePlaceDistance() : own, own,
                         races ? races->GetDistanceScalar() : 0.0f, racer->Place(), RacerCount());
  // A strong slipstream pulls the push towards the ship's own travel.
  const float r = Utilities::ConvertRange(_currentSlipStreamBoost / _slipstreamBoost, 0.5f, 1.0f, 0.0f, 1.0f, true);
  // Blends from dir at r 0 to the travel direction at r 1. A boost at three quarters of
  // _slipstreamBoost gives r 0.5, an even mix.
  _currentSlipStreamDir = dir + (racer->movementVelocity.normalized() - dir) * r;
  _slipStreamPos = pos;

  // Until armed, a point counts at any distance. Once armed, a point of the arming source beyond
  // _minDist returns before the timers below are refreshed, so they can run out and let Update
  // fire the boost; points of other sources still refresh them.
  if (!_readyToBoost) {
    _minDistToBoost = _minDist = 1.1f;
  } else if (source == _readyToBoostShip.Get() && (pos - transform().position()).magnitude() > _minDist) {
    // Armed by this source: only its close points keep the push going.
    return;
  }
  // A single contact gives at least 0.4 s of push, repeated ones build it up, and the cap ends it
  // at most 0.8 s of updates after the last.
  _slipStreamTimer = Mathf::Clamp(_slipStreamTimer + 1.5f * Time::deltaTime(), 0.4f, 0.8f);
  _inASlipstream = 0.1f;
}

void ShipSlipstream::BonusBoost() {
  if (_bonusSlipstreamBoost <= 0.0f) return;
  // Counted down before the ship is looked up, so the bonus expires even without a ship control.
  _bonusSlipstreamBoost -= Time::deltaTime();
  IRacer* racer = _myShip.Get();
  Ship* control = racer ? racer->shipControl.Get() : nullptr;
  if (!control) return;
  Vector3& vel = control->m_state.vel;
  const Vector3 travel = vel.normalized();
  // Halfway between travel and nose, so a sliding ship is also drawn towards its heading.
  const Vector3 dir = (travel + (transform().forward() - travel) * 0.5f).normalized();
  const float k =
      boostCurve.Evaluate((1.0f - _bonusSlipstreamBoost) / _bonusSlipstreamBoostTime) * BonusSlipstreamBoostAmount;
  vel += dir * k * Time::deltaTime();
}

}  // namespace SKV
