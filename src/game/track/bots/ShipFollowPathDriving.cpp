// The bot driver's frame: following the path, steering, the booster output and the boost
// decision. Apart from the personalities and the controls, whose JSON reading would otherwise
// spend the compiler's inlining budget that this file's per-frame code needs.

#include "game/track/bots/ShipFollowPath.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "game/core/input/ShipInput.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/RaceManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/RaycastHit.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

// Wall steering reacts to these tags alone. A collider under another tag is ignored even when
// avoidMask lets the ray hit it.
constexpr std::array<std::string_view, 4> kWallTags = {"MATERIAL_TYPE_SOLID", "MATERIAL_TYPE_CUTOUT",
                                                        "MATERIAL_TYPE_SPONGE", "MATERIAL_TYPE_SLOW"};

// Compass-style yaw in degrees: 0 along +z, 90 along +x, -90 along -x. Height plays no part.
float Heading(Vector3 direction) { return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg; }

float Dt() { return Platform::Time::deltaTime(); }

bool IsWall(const Platform::RaycastHit& hit) {
  const Platform::GameObject* object = hit.gameObject();
  if (!object) return false;
  return std::any_of(kWallTags.begin(), kWallTags.end(), [&](std::string_view tag) { return object->CompareTag(tag); });
}

// The first tagged hit in the order the query gave them.
const Platform::RaycastHit* FirstWall(std::span<const Platform::RaycastHit> hits) {
  for (const Platform::RaycastHit& hit : hits)
    if (IsWall(hit)) return &hit;
  return nullptr;
}

}  // namespace

// --- what the frame reads ----------------------------------------------------------------------

bool ShipFollowPath::InTutorialRace() const {
  const Managers::OnboardingManager* onboarding = _onboardingManager.Get();
  return onboarding && onboarding->IsInTutorialRace();
}

// A racer without a boost ability counts as not immune, so callers need no null test of their own.
bool ShipFollowPath::IsBoostImmune(const IRacer& racer) {
  const BoostAbility_PlayerAssist* boost = racer.BoostAbility.Get();
  return boost && boost->BoostImmunity;
}

bool ShipFollowPath::IsBoostImmune() const {
  const IRacer* racer = networkShip.Get();
  return racer && IsBoostImmune(*racer);
}

Vector3 ShipFollowPath::Position() const { return transform().position(); }
Vector3 ShipFollowPath::Forward() const { return transform().forward(); }
Vector3 ShipFollowPath::Right() const { return transform().right(); }

// The span looks into m_field, which the next call refills. Take a span, use it up, and do not
// hold it across another LoadedField call. Without a ship manager the field is empty, not stale.
std::span<IRacer* const> ShipFollowPath::LoadedField() {
  if (const Managers::IShipManager* ships = _shipManager.Get())
    ships->LoadedRacers(m_field);
  else
    m_field.clear();
  return m_field;
}

// --- the frame ---------------------------------------------------------------------------------

void ShipFollowPath::DriveUpdate() {
  if (!isAI) return;
  IRacer* racer = networkShip.Get();
  Ship* ship = _ship.Get();
  const float dt = Dt();

  // A finished racer drives on without any of the start delays.
  if (racer && racer->LevelIsFinished) {
    _steerInitialDelayTime = 0.0f;
    _boostInitialDelayTime = 0.0f;
    _swerveInitialDelayTime = 0.0f;
  }
  // A missing path is dealt with first, because the closest point can only be asked of a path that
  // exists. Without a current point the frame falls through to the waiting branch further down.
  if (!path)
    GetRandomPath();
  else if (!currentPoint)
    currentPoint = path->GetClosestPoint(Position());

  const PathPoint* current = currentPoint.Get();
  if (ship && ship->HasShipStarted() && current) {
    // The two delays run one after the other, since the boost delay only counts down once steering
    // has begun. With 0.3 s for steering and 0.5 s for boosting, the first boost decision comes
    // after roughly 0.8 s.
    if (_steerInitialDelayTime > 0.0f) {
      _steerInitialDelayTime -= dt;
    } else {
      // The search direction is 60% the direction of travel and 40% the direction from the current
      // point to the ship, so at a fork the bot favours the branch it is already moving towards.
      const Vector3 search =
          Vector3::Lerp(ship->m_state.vel.normalized(), (Position() - current->Position()).normalized(), 0.4f)
              .normalized();
      const BoostAbility_PlayerAssist* boost = racer ? racer->BoostAbility.Get() : nullptr;
      // Passed to the neighbour search so that boost routes are considered only when this style
      // takes them and a boost can be used right now.
      const bool canBoost = personalityValues.takeBoostShortcuts && boost && boost->CanUseBoost();
      _nextNeighbour = current->GetNeighbourInDirection(search, canBoost);
      // The field is read once for the frame's steering and boosting.
      const std::span<IRacer* const> field = LoadedField();
      SteerShip(field);
      if (!testingPaths) {
        if (_boostInitialDelayTime > 0.0f)
          _boostInitialDelayTime -= dt;
        else
          SmartBoosting(field);
      }
    }
  } else {
    // Until the ship has started the delays are redrawn every frame, so they begin counting from
    // the start itself and not from the time the bot was loaded.
    _defensiveBoost = false;
    RandomiseInitialDelayTimers();
  }
  // Runs on every AI frame, also while waiting, because it is what zeroes the boosters of a paused
  // or unstarted ship.
  UpdateBoosters();
}

// --- steering ----------------------------------------------------------------------------------

float ShipFollowPath::DeltaAngle(float a, float b) {
  float r = (b - a) - 360.0f * std::floor((b - a) / 360.0f);
  r = std::clamp(r, 0.0f, 360.0f);
  return r > 180.0f ? r - 360.0f : r;
}

float ShipFollowPath::GetAngleTo(Vector3 target) const { return AngleFrom(Position(), target); }

// World heading from position to target, not relative to the ship's nose. A target straight above,
// below or at the position has no heading and gives 0.
float ShipFollowPath::AngleFrom(Vector3 position, Vector3 target) {
  const Vector3 d = (target - position).normalized();
  if (d.x == 0.0f && d.z == 0.0f) return 0.0f;
  return Heading(d);
}

void ShipFollowPath::SteerShip() { SteerShip(LoadedField()); }

void ShipFollowPath::SteerShip(std::span<IRacer* const> field) {
  float angle = NavigatePath();
  // The innermost call runs first, and the order matters. SwerveOnStraights sets _swerving, which
  // SteerAwayFromWalls reads, and SteerIntoShips sets _shipIsBehind, which RandomActions reads.
  // Walls come last so that they can correct whatever the other steps added. Path testing skips
  // all of this and follows the bare path.
  if (!testingPaths) angle = SteerAwayFromWalls(RandomActions(SteerIntoShips(SwerveOnStraights(angle), field)));
  SetTargetDirection(angle);
}

float ShipFollowPath::NavigatePath() {
  const PathPoint* current = currentPoint.Get();
  const PathPoint* next = _nextNeighbour.Get();
  if (!current || !next) return 0.0f;
  const Vector3 pos = Position();
  const Vector3 there = next->Position();
  const float angle = AngleFrom(pos, there);
  // The current point moves on once the ship is nearer to the next point than to the current one.
  // The angle returned this frame still aims at that next point, and DriveUpdate picks a new
  // neighbour on the following frame.
  if (Vector3::Distance(pos, there) < Vector3::Distance(pos, current->Position())) currentPoint = _nextNeighbour;
  return angle;
}

float ShipFollowPath::SwerveOnStraights(float angle) {
  if (!personalityValues.swerveOnStraights || IsBoostImmune()) {
    _swerving = false;
    return angle;
  }
  const IRacer* racer = networkShip.Get();
  // Swerving waits on race time here, while the other two delays are counted down by DriveUpdate.
  if (racer && racer->GameTime < _swerveInitialDelayTime) return angle;
  const PathPoint* next = _nextNeighbour.Get();
  const PathPoint* current = currentPoint.Get();
  // Swerving needs a long enough gap to the next point. Closer in, the bot aims straight at it so
  // that the offset does not carry it past the turn.
  if (next && current && Vector3::Distance(Position(), next->Position()) >= _swervePointDistance) {
    _swerving = true;
    const Vector3 d = (next->Position() - current->Position()).normalized();
    const Vector3 f = Forward();
    // The vertical part of forward cross path direction: positive when the path runs to the right
    // of the nose. Facing +z with the path along +x gives 1, so a wanted angle of 90 with a
    // swervePower of 20 becomes 70.
    const float c = f.z * d.x - f.x * d.z;
    return c >= 0.0f ? angle - personalityValues.swervePower : angle + personalityValues.swervePower;
  }
  _swerving = false;
  return angle;
}

float ShipFollowPath::SteerIntoShips(float angle) { return SteerIntoShips(angle, LoadedField()); }

float ShipFollowPath::SteerIntoShips(float angle, std::span<IRacer* const> field) {
  const IRacer* own = networkShip.Get();
  const Vector3 pos = Position();
  const Vector3 forward = Forward();
  const IRacer* nearest = nullptr;
  const IRacer* behind = nullptr;
  const IRacer* ahead = nullptr;
  float nearestDist = 0.0f, behindDist = 0.0f, aheadDist = 0.0f;
  // Places grow towards the back of the field: a higher place than our own is a ship behind, a
  // lower one a ship ahead. Equal places count as neither.
  const int ownPlace = own ? own->Placement().Place() : 0;
  for (const IRacer* other : field) {
    if (!other || other == own) continue;
    const float d = Vector3::Distance(pos, other->transform().position());
    // The nearest ship is tracked before the range test, so it may lie beyond _aggressiveRange.
    // The move-away and engine shutoff steps below apply their own distance limits to it.
    if (!nearest || d < nearestDist) {
      nearest = other;
      nearestDist = d;
    }
    if (d > _aggressiveRange) continue;
    const int place = other->Placement().Place();
    if (place > ownPlace && (!behind || d < behindDist)) {
      behind = other;
      behindDist = d;
    } else if (place < ownPlace && (!ahead || d < aheadDist)) {
      ahead = other;
      aheadDist = d;
    }
  }

  const float dt = Dt();
  // The defending mood is drawn once and kept until the timer runs out. Drawing it every frame
  // would make the bot flicker between defending and not.
  if (_aggressiveLogicTimer > 0.0f) {
    _aggressiveLogicTimer -= dt;
  } else {
    _aggressiveLogicTimer = Platform::Random::value() * 3.0f;
    _isDefending = Platform::Random::Range(0, _aggressiveChance) == 0;
  }
  // This timer has two uses: the wait between shutoff draws, and the length of a shutoff once one
  // has begun. In both cases running out restarts the engines and draws again.
  if (_shutoffTimer > 0.0f) {
    _shutoffTimer -= dt;
  } else {
    _enginesOff = false;
    _shutoffTimer = Platform::Random::value() * 3.0f;
    _willShutoff = Platform::Random::Range(0, _shutoffChance) == 0;
  }
  _shipIsBehind = false;

  const bool immune = IsBoostImmune();
  const auto facing = [&](const IRacer* s) {
    return Vector3::Dot(forward, (s->transform().position() - pos).normalized());
  };
  // While immune itself, the bot turns into a ship ahead that is not, provided it lies within
  // about 53 degrees of the nose (cosine above 0.6).
  if (immune && ahead && facing(ahead) > 0.6f && !IsBoostImmune(*ahead) && personalityValues.aggressivelyBoost) {
    angle += _boostIntoIntensity * DeltaAngle(angle, GetAngleTo(ahead->transform().position()));
  } else {
    if (behind) {
      float delta = DeltaAngle(angle, GetAngleTo(behind->transform().position()));
      // A boosting ship behind is dodged by turning the opposite way, or ignored, depending on the
      // style. Any other ship behind is turned towards only while the defending mood holds.
      if (IsBoostImmune(*behind) && !immune)
        delta = personalityValues.avoidBoostingShips ? -delta : 0.0f;
      else if (!(personalityValues.aggressivelyDefend && _isDefending))
        delta = 0.0f;
      // Set even when delta came out as 0, so a close ship behind always holds back RandomActions
      // this frame.
      _shipIsBehind = true;
      angle += _smartTurningIntensity * (behindDist / _aggressiveRange * 0.25f) * delta;
    } else if (ahead && personalityValues.avoidShips && facing(ahead) >= _avoidShipAngle) {
      angle -= _smartTurningIntensity * personalityValues.avoidShipStrength * (aheadDist / personalityValues.avoidShipRange) *
               DeltaAngle(angle, GetAngleTo(ahead->transform().position()));
    }
  }

  if (!immune && personalityValues.avoidShips && nearest && nearestDist <= personalityValues.moveAwayDist) {
    const Vector3 right = Right();
    // Sideways share of the direction to the nearest ship: 1 is fully right, -1 fully left, and
    // near 0 is ahead or behind. Only ships well to the side pass the moveAwayAngle test.
    const float h = Vector3::Dot(right, (nearest->transform().position() - pos).normalized());
    if (std::fabs(h) >= personalityValues.moveAwayAngle) {
      const float side = h <= 0.0f ? 1.0f : -1.0f;
      // A point half ahead and half to the free side. Facing +z with a ship on the left, it lies
      // at (0.5, 0, 0.5) from the bot, which is a heading of 45 degrees.
      const Vector3 target = pos + forward + (right * side - forward) * 0.5f;
      angle += personalityValues.moveAwayStrength * DeltaAngle(angle, GetAngleTo(target));
    }
  }

  if (_canShutoffEngines && _willShutoff && nearest) {
    const Vector3 v = nearest->movementVelocity;
    const Vector3 there = nearest->transform().position();
    // The other ship must be about to come close, judged by its position moved on by its velocity,
    // and must be travelling towards the bot within about 46 degrees.
    if (Vector3::Distance(pos, there + v) <= _shutOffDistance &&
        Vector3::Dot(v.normalized(), (pos - there).normalized()) >= 0.7f) {
      _willShutoff = false;
      _enginesOff = true;
      // Keeps the engines off for half a second. Clearing _willShutoff stops the shutoff from
      // being triggered again before the next draw.
      _shutoffTimer = 0.5f;
    }
  }
  return angle;
}

float ShipFollowPath::RandomActions(float angle) {
  if (!personalityValues.doRandomActions || personalityValues.randomActionRate == 0.0f || IsBoostImmune() || _shipIsBehind) return angle;
  const float dt = Dt();
  float offset;
  if (_randomActionTimer > 0.0f) {
    // The rate scales how fast the timer runs. At a rate of 0.4 a timer of 1 lasts 2.5 s, and with
    // a variance of 0.8 the waits fall between 0.5 and 4.5 s.
    _randomActionTimer -= dt * personalityValues.randomActionRate;
    offset = _randomActionAngle;
  } else {
    _randomActionTimer = 1.0f + Platform::Random::Range(-personalityValues.randomActionRateVariance, personalityValues.randomActionRateVariance);
    const float magnitude = Platform::Random::Range(personalityValues.randomActionMinAngle, personalityValues.randomActionMaxAngle);
    // The kick goes the same way the ship already has to turn, so it exaggerates a turn and does
    // not fight it.
    offset = DeltaAngle(Heading(Forward()), angle) >= 0.0f ? magnitude : -magnitude;
    _randomActionAngle = offset;
  }
  // The offset fades frame by frame: at a recover rate of 2 and a frame of 0.02 s, 4% is lost each
  // time. The clamp keeps a long frame from flipping its sign.
  _randomActionAngle = offset * (1.0f - Mathf::Clamp01(dt * personalityValues.randomActionRecoverRate));
  return angle + offset;
}

float ShipFollowPath::SteerAwayFromWalls(float angle) {
  if (!personalityValues.avoidWalls) return angle;
  const float radius = Mathf::Clamp01(_swerving ? personalityValues.swerveavoidWallRadius : personalityValues.avoidWallRadius);
  const float distance = _swerving ? personalityValues.swerveavoidWallDistance : personalityValues.avoidWallDistance;
  const float base = _swerving ? personalityValues.swerveavoidWallBaseStrength : personalityValues.avoidWallBaseStrength;
  const float max = _swerving ? personalityValues.swerveavoidWallMaxStrength : personalityValues.avoidWallMaxStrength;
  const float sharpness = _swerving ? personalityValues.swerveavoidWallSharpness : personalityValues.avoidWallSharpness;

  const Vector3 pos = Position();
  const Vector3 forward = Forward();
  const Vector3 right = Right();
  std::array<Platform::RaycastHit, kMaxWallHits>& hits = m_wallHits;

  bool found = false;
  Vector3 wallPoint;
  float wallDist = 0.0f;
  float side = 0.0f;
  const int mask = avoidMask.value;
  // The first ray leans from the nose towards the right, and the radius sets how far. A wall there
  // means steering left, hence side -1.
  int count = Platform::Physics::RaycastNonAlloc(pos, Vector3::Lerp(forward, right, radius), hits, distance, mask);
  if (const Platform::RaycastHit* hit = FirstWall(std::span(hits.data(), static_cast<std::size_t>(count)))) {
    found = true;
    wallPoint = hit->point;
    wallDist = Vector3::Distance(pos, wallPoint);
    side = -1.0f;
  }
  // The left ray reuses the same buffer and overwrites the first ray's hits, which is why the wall
  // point and distance were copied out above.
  count = Platform::Physics::RaycastNonAlloc(pos, Vector3::Lerp(forward, right * -1.0f, radius), hits, distance, mask);
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
    if (!IsWall(hit)) continue;
    const float d = Vector3::Distance(pos, hit.point);
    // The left wall wins only when it is strictly closer, so at equal distance the bot still
    // steers left, away from the right one.
    if (!found || d < wallDist) {
      found = true;
      wallPoint = hit.point;
      wallDist = d;
      side = 1.0f;
    }
    break;
  }
  if (!found) return angle;

  const IRacer* racer = networkShip.Get();
  const Vector3 v = racer ? racer->movementVelocity.normalized() : Vector3();
  const Vector3 w = (wallPoint - pos).normalized();
  const float m = distance > 0.0f ? wallDist / distance : 0.0f;
  float k = m < 0.5f ? sharpness * (0.5f - m) * 4.0f : sharpness;
  k = Mathf::Clamp01(k);
  const float a = AngleFrom(pos, pos + Vector3::Lerp(forward, right * side, k) * distance);
  // Strength follows how directly the ship moves at the wall. With base 0.15 and max 0.5, head-on
  // gives 0.5, moving along it 0.15, and moving straight away -0.2, clamped to 0. Without a racer
  // the velocity is zero and the base applies.
  const float s = Mathf::Clamp01(base + (max - base) * Vector3::Dot(v, w));
  const float candidate = angle + s * (a - angle);
  const float heading = AngleFrom(pos, pos + forward * 10.0f);
  // Outside a swerve the correction is kept only if it is smaller than the turn still needed to
  // reach the wanted angle. A swerving ship takes it regardless.
  if (std::fabs(DeltaAngle(candidate, angle)) < std::fabs(DeltaAngle(heading, angle)) || _swerving) return candidate;
  return angle;
}

// --- output ------------------------------------------------------------------------------------

void ShipFollowPath::SetTargetDirection(float angle) {
  const Ship* ship = _ship.Get();
  const float yaw = ship ? ship->m_state.rotation.y : Heading(Forward());
  if (angle < 0.0f) angle += 360.0f;
  const float d = DeltaAngle(angle, yaw);
  // Within _fullAccDiff degrees of the target the ship counts as lined up, and UpdateBoosters then
  // drives both sides.
  if (std::fabs(d) <= _fullAccDiff) {
    _bothBoostersActive = true;
    _fullAccRatio = std::copysign(std::fabs(d) / _fullAccDiff, d);
  } else {
    _bothBoostersActive = false;
  }
  SetThrusterAmountsToRotate(angle, _fullAccRatio);
}

void ShipFollowPath::SetThrusterAmountsToRotate(float angle, float /*percent*/) {
  const Ship* ship = _ship.Get();
  const float yaw = ship ? ship->m_state.rotation.y : Heading(Forward());
  const float delta = DeltaAngle(yaw, angle);
  // Power grows with the remaining turn and levels off at _maxSpeed once the turn reaches
  // _turnDampening degrees. Half that angle gives half the power.
  const float amount = std::min(std::fabs(delta) / _turnDampening, 1.0f) * _maxSpeed;
  // A turn to the right is made by the left booster and the other way round. One side is always
  // set to 0, so a change of direction never leaves the old side on.
  if (delta >= 0.0f) {
    LeftBoosterAmount = amount;
    RightBoosterAmount = 0.0f;
  } else {
    RightBoosterAmount = amount;
    LeftBoosterAmount = 0.0f;
  }
}

void ShipFollowPath::UpdateBoosters() {
  const Ship* ship = _ship.Get();
  ShipInput* input = shipInput.Get();
  if (BoostByDefault) SetTargetDirection(Heading(Forward()));
  // Comes after the BoostByDefault steering so that a paused or unstarted ship ends with zero
  // amounts whatever was set before.
  if (!ship || ship->IsPaused() || !ship->HasShipStarted()) {
    _bothBoostersActive = false;
    LeftBoosterAmount = RightBoosterAmount = 0.0f;
  }
  if (!input) return;
  if (_enginesOff) {
    LeftBoosterAmount = RightBoosterAmount = 0.0f;
    _bothBoostersActive = false;
    input->BoostBoth(false);
    _boostingBoth = false;
  } else {
    input->BoostBoth(true);
  }
  // Full power for both sides is sent only on the frame they become active. The single-side blocks
  // below run afterwards, so a side with an amount of its own overrides it. In BoostAnalogue,
  // false is the right side and true the left.
  if (_bothBoostersActive && !_boostingBoth) {
    _boostingBoth = true;
    input->BoostAnalogue(false, _maxSpeed);
    input->BoostAnalogue(true, _maxSpeed);
  } else if (!_bothBoostersActive && _boostingBoth) {
    _boostingBoth = false;
  }
  // Press and release are sent once, on the change, while the analogue amount is sent every frame
  // the side is in use. The active flag remembers what the input was last told.
  if (RightBoosterAmount > 0.0f) {
    if (!_rightBoosterActive) {
      _rightBoosterActive = true;
      input->RightBoost(true);
    }
    input->BoostAnalogue(false, RightBoosterAmount);
  } else if (_rightBoosterActive) {
    _rightBoosterActive = false;
    input->RightBoost(false);
  }
  if (LeftBoosterAmount > 0.0f) {
    if (!_leftBoosterActive) {
      _leftBoosterActive = true;
      input->LeftBoost(true);
    }
    input->BoostAnalogue(true, LeftBoosterAmount);
  } else if (_leftBoosterActive) {
    _leftBoosterActive = false;
    input->LeftBoost(false);
  }
}

// --- boosting ----------------------------------------------------------------------------------

void ShipFollowPath::SmartBoosting() { SmartBoosting(LoadedField()); }

void ShipFollowPath::SmartBoosting(std::span<IRacer* const> field) {
  if (InTutorialRace()) return;
  IRacer* racer = networkShip.Get();
  BoostAbility_PlayerAssist* boost = racer ? racer->BoostAbility.Get() : nullptr;
  const float dt = Dt();

  // The simple style presses whenever a boost is usable and the forgetful wait is over. The wait
  // is refilled while a boost runs or none is ready, so it starts only when the next one becomes
  // available.
  if (!personalityValues.smartBoosting) {
    if (boost && boost->BoostActive()) boostForgetfulTimer = personalityValues.boostForgetfulTime;
    if (!boost || !boost->CanUseBoost()) {
      boostForgetfulTimer = personalityValues.boostForgetfulTime;
      return;
    }
    if (boostForgetfulTimer > 0.0f) {
      boostForgetfulTimer -= dt;
      return;
    }
    boost->BoostPressed();
    return;
  }

  // As with defending, the choice to overtake is drawn once and kept until the timer runs out.
  if (_attemptOvertakeLogicTimer > 0.0f) {
    _attemptOvertakeLogicTimer -= dt;
  } else {
    _attemptOvertakeLogicTimer = Platform::Random::value() * 3.0f;
    _attemptOvertakes = Platform::Random::Range(0, _attemptOvertakeChance) == 0;
  }
  if (!racer || !boost) return;

  const RacePlacement& ownPlacement = racer->Placement();
  const float charge = boost->BoostCharge();
  const float one = boost->BoostAmount();
  const bool oneReady = charge >= one;
  const LevelPath* placementPath = ownPlacement.Path();
  int needed = 1;
  if (placementPath) {
    const bool last = ownPlacement.Place() >= static_cast<int>(field.size());
    // How many boosts' worth of charge to save up before spending. The last racer, or a style with
    // useBoostWhenFirst, spends at one. With a boost amount of 10 and two needed, the wish starts
    // at a charge of 20.
    needed = (last || personalityValues.useBoostWhenFirst) ? 1 : (personalityValues.boostWhenFull ? 2 : 3);
  }
  bool wish = charge >= static_cast<float>(needed) * one;
  const Ship* ship = _ship.Get();
  // Filters only the charge-based wish. The reasons that follow can still set the wish at low
  // thrust.
  if (personalityValues.prefersBoostingWhenThrusting) wish = wish && ship && ship->m_state.thrustPower > 7.5f;
  const PathPoint* next = _nextNeighbour.Get();
  if (personalityValues.takeBoostShortcuts && next && next->isABoostNode && oneReady) wish = true;
  if (personalityValues.boostOutOfZones && ship)
    if (const ShipZoneCollision* zones = ship->ZoneCollision(); zones && zones->inSlowZoneTime > 0) wish = true;

  const float ownDistance = ownPlacement.RaceDistance();
  if (placementPath) {
    float raceLength = placementPath->Distance();
    Managers::RaceManager* races = _raceManager.Get();
    GameRules* rules = races ? races->Rules() : nullptr;
    // Asked of the rules themselves: a cast to find the lap count cost a bot's frame more than
    // its boost decision.
    if (rules && rules->Config.Type == RulesType::Multilap && rules->CountsLaps())
      raceLength *= static_cast<float>(rules->LapsToRace());
    if (raceLength - ownDistance <= personalityValues.finalBoostDistance && personalityValues.boostOnLastStretch && oneReady) wish = true;
  }

  const int ownPlace = ownPlacement.Place();
  for (const IRacer* other : field) {
    if (!other || other == racer) continue;
    const RacePlacement& placement = other->Placement();
    const int place = placement.Place();
    if (place > ownPlace) {
      if (ownDistance - placement.RaceDistance() <= _smartBoostDefendDist && IsBoostImmune(*other) &&
          personalityValues.willDefendBoosting) {
        // The delay is set only when the defence begins. Setting it on every frame the threat
        // lasts would keep the timer from ever running out.
        if (!_defensiveBoost) {
          _defensiveBoost = true;
          _smartBoostTimer = personalityValues.smartBoostDelay;
        }
        // One boosting ship close behind settles the matter, so the rest of the field is not
        // looked at, including ships that could be overtaken.
        break;
      }
    } else if (_attemptOvertakes && placement.RaceDistance() - ownDistance <= _attemptOvertakeDistance &&
               !IsBoostImmune(*other)) {
      wish = true;
    }
  }

  // The defence stays on after the threat is gone, until a boost is pressed or DriveUpdate finds
  // the ship not running.
  if (_defensiveBoost) {
    if (_smartBoostTimer > 0.0f) {
      _smartBoostTimer -= dt;
    } else {
      wish = true;
      _attemptOvertakes = true;
    }
  }
  if (boost->BoostActive()) boostForgetfulTimer = personalityValues.boostForgetfulTime;
  // A bot that has not pressed boost for minBoostTime wants one as soon as a single boost is
  // ready, whatever its place.
  if (personalityValues.minimumBoostTime) {
    if (_minBoostTimer < personalityValues.minBoostTime)
      _minBoostTimer += dt;
    else if (oneReady)
      wish = true;
  }
  if (!wish) {
    // The wish must last without a break for boostForgetfulTime, because a single frame without it
    // refills the wait.
    boostForgetfulTimer = personalityValues.boostForgetfulTime;
    return;
  }
  if (boostForgetfulTimer > 0.0f) {
    boostForgetfulTimer -= dt;
    return;
  }
  const Vector3 toNext = next ? (next->Position() - Position()).normalized() : Vector3();
  // Boosts only when pointing towards the next point; 0.5 allows 60 degrees either way. A
  // misaligned ship keeps its timers as they are and tries again next frame. Without a next point
  // the value is 0.
  if (Vector3::Dot(Forward(), toNext) >= personalityValues.smartBoostAlignment) {
    _defensiveBoost = false;
    _minBoostTimer = 0.0f;
    boost->BoostPressed();
  }
}

}  // namespace SKV
