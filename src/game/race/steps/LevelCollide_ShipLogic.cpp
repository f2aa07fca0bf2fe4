/*
 * Casts a ship's lines against the track and turns the hits into pushes, wall thrust and wall
 * contacts. LevelCollide runs one look-ahead step on a ShipStepState: it gathers the side-line and
 * probe rays, casts them as one batch into the static s_hits, then works through numbered phases
 * that hand results on through the state, such as the hit flag and m_hitForce that the wall
 * response reads. Effects that need the live ship go through IShipStepWorld, and LookAheadWorld's
 * thrusting-line call leads back to CastThrustingLine here. The static buffers are reused by every
 * call, so two calls must not overlap.
 */
#include "game/race/steps/LevelCollide_ShipLogic.hpp"

#include "game/core/util/Utilities.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/assists/CutoutZone_PlayerAssist.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/steps/IShipStepWorld.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::RaycastHit;
using Platform::Vector3;
using Tags = Utilities::MATERIAL_TYPE;

std::array<RaycastHit, LevelCollide_ShipLogic::kBatchRays * LevelCollide_ShipLogic::kRayHitCapacity>
    LevelCollide_ShipLogic::s_hits;
// Room for every hit of the three probes, so the list never grows during a run.
std::vector<RaycastHit> LevelCollide_ShipLogic::s_hitList = [] {
  std::vector<RaycastHit> list;
  list.reserve(3 * LevelCollide_ShipLogic::kRayHitCapacity);
  return list;
}();
int LevelCollide_ShipLogic::s_hitCount = 0;

namespace {
// Seconds in one step; collisionDelay runs down by this much per LevelCollide call.
constexpr float kStep = 1.0f / 60.0f;
constexpr std::size_t kPerRay = LevelCollide_ShipLogic::kRayHitCapacity;
// The wall probes of a step: across the motion, then turned towards and past it. The turns
// are made once: every look-ahead step casts all three.
const Quaternion kProbeTurns[3] = {Quaternion::AngleAxis(45.0f, Vector3::up),
                                   Quaternion::AngleAxis(90.0f, Vector3::up),
                                   Quaternion::AngleAxis(135.0f, Vector3::up)};
}  // namespace

// The direction's length doubles as the ray's reach: (0, 0, 4) casts along (0, 0, 1) for 4 units.
// When 0 comes back for a direction that is too short, hits is left untouched, so callers must go
// by the count and not by the buffer's contents.
int LevelCollide_ShipLogic::Cast(Vector3 origin, Vector3 rawDirection, Platform::LayerMask mask,
                                 std::span<RaycastHit> hits) {
  const float length = rawDirection.magnitude();
  const Vector3 direction = UnitOf(rawDirection, length);
  if (direction == Vector3::zero) return 0;
  return Platform::Physics::RaycastNonAlloc(origin, direction, hits, length, mask);
}

Vector3 LevelCollide_ShipLogic::UnitOf(Vector3 v, float magnitude) {
  return magnitude > Vector3::kEpsilon ? v / magnitude : Vector3::zero;
}

int LevelCollide_ShipLogic::FirstWallHit(std::span<const RaycastHit> hits) {
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (hits[i].CompareTag(Tags::MATERIAL_TYPE_SOLID) || hits[i].CompareTag(Tags::MATERIAL_TYPE_WALLBOOST))
      return static_cast<int>(i);
  return -1;
}

const RaycastHit* LevelCollide_ShipLogic::CastThrustingLine(Thrusters::FlameData& d, int i,
                                                            Platform::LayerMask mask,
                                                            const Platform::AnimationCurve& thrustCurve,
                                                            bool zeroWallThrust, bool ignoreHits,
                                                            Vector3* proj) {
  const std::size_t at = static_cast<std::size_t>(i);
  ColLine* line = d.boostLines[at].Get();
  if (!line) return nullptr;
  auto& buffer = Thrusters::m_boostCollision_RaycastHitArray;
  const Vector3 origin = line->RelativeCenter();
  const Vector3 direction = line->Direction;
  const int count = Cast(origin, direction, mask, buffer);
  // The test comes after the cast, so even an ignored line overwrites the shared buffer and ends
  // the life of a hit returned earlier.
  if (ignoreHits) return nullptr;
  const int used = FirstWallHit(std::span<const RaycastHit>(buffer.data(), static_cast<std::size_t>(count)));
  if (used < 0) return nullptr;
  const RaycastHit& hit = buffer[static_cast<std::size_t>(used)];
  if (!(direction == Vector3::zero)) {
    const Vector3 offset = hit.point - origin;
    if (proj) *proj = offset;
    // u is the hit's distance as a share of the line, capped at 1, and x turns it into closeness
    // for a hit ahead of the start. With a magnitude of 4 and a hit 1 unit ahead, u is 0.25 and
    // the curve is read at 0.75.
    const float u = Mathf::Min(offset.magnitude() / line->Magnitude(), 1.0f);
    const float x = Vector3::Dot(direction, offset) > 0.0f ? 1.0f - u : u;
    const float v = thrustCurve.Evaluate(x) * d.current * d.linesPower[at];
    d.lineslastCheckBoost[at] = Mathf::Max(d.lineslastCheckBoost[at], v);
    d.wallProj[at] = hit.normal;
    d.lastCheckBoost = Mathf::Max(d.lastCheckBoost, v);
    // Zeroing the booster's value also drops what its earlier lines found this frame. The wall
    // normal and proj are already written and stay.
    if (zeroWallThrust) {
      d.lineslastCheckBoost[at] = 0.0f;
      d.lastCheckBoost = 0.0f;
    }
  }
  return &hit;
}

Vector3 LevelCollide_ShipLogic::BufferPush(const std::array<Vector3, 4>& offsets, Vector3 vel,
                                           float bufferScale, float minSpeed, float maxSpeed,
                                           float bufferForce, float pushCount) {
  // Lines that hit nothing keep a zero offset and lose to any real one, because only a strictly
  // longer offset takes over.
  std::size_t chosen = 0;
  float longest = offsets[0].magnitude();
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    const float length = offsets[i].magnitude();
    if (length > longest) {
      longest = length;
      chosen = i;
    }
  }
  const Vector3 n = offsets[chosen].normalized();
  // Dropping y and normalising again keeps the push at full strength for a sloped offset; a purely
  // vertical one gives no push.
  const Vector3 d = Vector3(n.x, 0.0f, n.z).normalized();
  // Stays at 1 until the speed passes maxSpeed, then grows linearly: with limits 10 and 30, a
  // speed of 50 gives (50 - 10) / 20 = 2. The two limits must differ.
  const float k = Utilities::MAX(1.0f, (vel.magnitude() - minSpeed) / (maxSpeed - minSpeed));
  const float s = (n.magnitude() / bufferScale + 1.0f) * (n.magnitude() / bufferScale + 1.0f);
  return d * s * k * bufferForce / pushCount;
}

// Needs t.macros to be set, as it is dereferenced at once. vel and flags are references into the
// state, so what one phase changes is seen by the phases after it.
bool LevelCollide_ShipLogic::LevelCollide(ShipStepState& s, const ShipTuning& t, IShipStepWorld& world) {
  const ShipMacros& macros = *t.macros;
  const bool started = t.shipStarted;
  const Platform::LayerMask mask = t.levelCollideLayer;
  Vector3& vel = s.vel;
  std::uint8_t& flags = s.m_HitWallFlags;
  bool collided = false;

  // The side buffer lines (while the first booster's engine runs) and the wall probes in
  // place of the controller's move, cast as one batch: nothing moves between them.
  std::array<Vector3, kBatchRays> origins;
  std::array<Vector3, kBatchRays> directions;
  std::array<float, kBatchRays> lengths;
  std::array<int, kBatchRays> counts;
  std::size_t rays = 0;
  // All three arrays are filled at the same index, and rays moves on only with the last write. At
  // most two side lines and three probes are added, which is exactly kBatchRays.
  auto add = [&](Vector3 origin, Vector3 rawDirection) {
    lengths[rays] = rawDirection.magnitude();
    directions[rays] = UnitOf(rawDirection, lengths[rays]);
    origins[rays++] = origin;
  };
  // Right, then left; a buffer line casts from the ship's position + its centre.
  const std::size_t sideLines[2] = {ShipStepState::kRight, ShipStepState::kLeft};
  bool sides[2] = {false, false};
  // Maps a side to its place in the batch, since a side without a line takes no slot: with only a
  // left line, its ray is 0 and the probes start at 1.
  std::size_t sideRay[2] = {0, 0};
  if (!s.m_boostValues.empty() && s.m_boostValues[0].engineModifier != 0.0f) {
    for (int side = 0; side < 2; ++side) {
      const std::size_t k = sideLines[side];
      if (!t.hasBufferLine[k]) continue;
      sides[side] = true;
      sideRay[side] = rays;
      add(s.pos + s.bufferLines[k].center, s.bufferLines[k].Direction);
    }
  }
  const std::size_t firstProbe = rays;
  const float reach = t.probeReach;
  // For motion along +z this is -x, so the turns of 45, 90 and 135 degrees give probes ahead to
  // one side, straight ahead, and ahead to the other side. It is zero for a ship at rest or moving
  // straight up or down, and then no probe is cast.
  const Vector3 across = Vector3::Cross(vel.normalized(), Vector3::up);
  if (reach > 0.0f && !(across == Vector3::zero))
    for (const Quaternion& turn : kProbeTurns) add(s.pos, turn * across * reach);
  Platform::Physics::RaycastNonAllocBatch(
      std::span<const Vector3>(origins.data(), rays), std::span<const Vector3>(directions.data(), rays),
      std::span<const float>(lengths.data(), rays), std::span<RaycastHit>(s_hits.data(), rays * kPerRay),
      std::span<int>(counts.data(), rays), mask);
  // Each ray owns a fixed block of kPerRay places, so ray 2 starts at place 10 however few hits
  // the rays before it had.
  auto hitsOf = [](std::size_t ray) { return s_hits.data() + ray * kPerRay; };

  // 1. The side buffer lines.
  if (sides[0] || sides[1]) {
    std::array<Vector3, 4> offsets{};
    Platform::GameObject* candidate = nullptr;
    bool anyHit = false;
    for (int side = 0; side < 2; ++side) {
      if (!sides[side]) continue;
      // Nothing here clears s_hits between calls, so this place may hold an older hit; the count
      // has to be tested before it is used.
      const RaycastHit& first = *hitsOf(sideRay[side]);
      if (counts[sideRay[side]] > 0 && first.collider) {
        // Origin minus hit point leads from the wall back to the ship, which makes the push point
        // away from the wall. Places 0 and 1 stay zero, as no rear lines are cast here.
        offsets[side == 0 ? 3 : 2] = origins[sideRay[side]] - first.point;
        candidate = first.gameObject();
        anyHit = true;
      }
    }
    if (anyHit && candidate && candidate->CompareTag(Tags::MATERIAL_TYPE_SOLID) && !t.m_isGhost && started &&
        vel.sqrMagnitude() > t.bufferForceMinSpeed * t.bufferForceMinSpeed) {
      const float force = world.BufferForce(t.bufferForce);
      // The push is divided by the count as it stands before the increment: at 2 it is halved, and
      // the count then becomes 3.
      s.m_pushForce += BufferPush(offsets, vel, t.bufferBoxScale, t.bufferForceMinSpeed, t.bufferForceMaxSpeed,
                                  force, s.m_pushCount);
      s.m_pushCount += 1.0f;
    }
  }

  // 2. What the wall probes found, probe by probe.
  s_hitList.clear();
  // Only the first counts[ray] places of a block are valid. The order matters, because the loop
  // below stops at the first solid hit.
  for (std::size_t ray = firstProbe; ray < rays; ++ray)
    s_hitList.insert(s_hitList.end(), hitsOf(ray), hitsOf(ray) + counts[ray]);
  s_hitCount = static_cast<int>(s_hitList.size());

  // 3. What the probes touched.
  for (const RaycastHit& hit : s_hitList) {
    // Before the start the touched surfaces have no effect, but the thrusting lines and the later
    // phases still run.
    if (!started) break;
    Platform::GameObject* object = hit.gameObject();
    if (!object) continue;
    if (object->CompareTag(Tags::MATERIAL_TYPE_SOLID)) {
      // While the hit flag is still set, a further contact only adds to the hit force: no new
      // thruster cut or penalty, and the step does not report a collision.
      if (flags & macros.HIT_WALL_MASK) {
        s.m_hitForce -= hit.normal;
      } else {
        const float speed = vel.magnitude();
        if (speed * 100.0f >= 1.0f) collided = true;
        const Vector3 p = (-hit.normal).normalized();
        // The cut grows with the square of the speed up to a cap, and never shortens one already
        // running. Speed 3 with a scale of 10 and a cap of 0.5 gives 0.9, cut to 0.5; a remaining
        // 0.7 would stay.
        if (s.m_disableThrusters)
          s.thrustDisableTime =
              Mathf::Max(s.thrustDisableTime, Mathf::Min(speed * speed / t.hitWallTimeScale, t.hitWallMaxTime));
        s.m_hitForce += p;
        // The timer set here holds back another penalty until it has run down to 0.
        if (speed * speed > 1.0f && s.shakeTimer <= 0.0f) {
          flags |= macros.HIT_WALL_PENALTY_MASK;
          s.shakeTimer = 0.5f;
        }
        flags |= macros.HIT_WALL_MASK;
      }
      // One solid contact ends the loop, so pads and zones later in the list are not touched in
      // this step, while those before it have already acted.
      break;
    }
    if (object->CompareTag(Tags::MATERIAL_TYPE_BOOST)) {
      if (s.initEngine)
        for (std::size_t b = 0; b < s.m_boostValues.size(); ++b) world.BoostZone(s.m_boostValues, static_cast<int>(b));
    } else if (object->CompareTag(Tags::MATERIAL_TYPE_INSTANT_BOOST)) {
      world.InstantBoostPad(*object);
    } else if (object->CompareTag(Tags::MATERIAL_TYPE_CUTOUT)) {
      for (std::size_t b = 0; b < s.m_boostValues.size(); ++b)
        CutoutZone_PlayerAssist::CutoutZone(s.m_boostValues, static_cast<int>(b));
    } else if (object->CompareTag(Tags::MATERIAL_TYPE_SPONGE)) {
      const Vector3 inward = -hit.normal;
      const Vector3 h = Vector3(inward.x, 0.0f, inward.z).normalized();
      // Takes a fixed amount off along the horizontal direction into the sponge, whatever the
      // speed. If the ship is then still faster than thrustPower, its speed is set to
      // MAX_SPONGE_THRUST_BACK with the direction kept.
      vel -= h * macros.SPONGE_DAMPENING;
      if (vel.magnitude() > s.thrustPower) vel = vel.normalized() * macros.MAX_SPONGE_THRUST_BACK;
    }
  }

  // 4. The thrusting lines, as the live ship casts them (no ghost test, no trail effects).
  world.CastThrustingLines(s.m_boostValues, s.thrustDisableTime > 0.0f && s.thrustersDisabledWallsOnly);

  // 5. The wall response, without presentation.
  if ((flags & macros.HIT_WALL_MASK) && s.collisionDelay <= 0.0f) {
    // Set after the thrusting lines were cast, so it affects their wall thrust from the next step
    // on. Clearing m_disableThrusters keeps later contacts from extending the cut.
    s.thrustersDisabledWallsOnly = true;
    s.m_disableThrusters = false;
    // Yaw only, so the heading given to the wall response stays level when the ship tilts.
    const Vector3 forward = Quaternion::Euler(0.0f, s.rotation.y, 0.0f) * Vector3::forward;
    vel = world.WallResponse(vel, s.m_hitForce, s.m_wallDelay, s.thrustDisableTime, s.rotVelicity, forward);
  }
  // 6.
  if (s.collisionDelay > 0.0f) s.collisionDelay -= kStep;
  return collided;
}

}  // namespace SKV
