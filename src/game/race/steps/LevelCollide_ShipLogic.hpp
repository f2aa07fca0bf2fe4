#pragma once
// Level collision pieces shared by the live ship and the look-ahead: the line casts (rays
// described by ColLine), the wall thrust a thrusting line finds, and the buffer push; and
// the look-ahead's level-collision step, which probes walls with rays instead of moving a
// character controller.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/race/ship/Thrusters.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IShipStepWorld;
struct ShipStepState;
struct ShipTuning;

class LevelCollide_ShipLogic {
 public:
  static constexpr int kRayHitCapacity = 5;
  // The look-ahead step's rays cast together: two side buffer lines and three wall probes.
  static constexpr std::size_t kBatchRays = 5;

  // Every hit of a ray from origin along rawDirection (normalised) as far as its length,
  // into hits, in no particular order; nothing for a direction not longer than 0.00001.
  static int Cast(Platform::Vector3 origin, Platform::Vector3 rawDirection, Platform::LayerMask mask,
                  std::span<Platform::RaycastHit> hits);
  // v.normalized() for v of the given magnitude, without measuring it again: a ship's lines
  // need both.
  static Platform::Vector3 UnitOf(Platform::Vector3 v, float magnitude);
  // The first hit (in buffer order) on a solid or wall-boost surface, or -1.
  static int FirstWallHit(std::span<const Platform::RaycastHit> hits);
  // Casts line i of a booster; at the first solid or wall-boost hit (unless ignoreHits),
  // the line's wall thrust is the curve of the wall's closeness x the booster's power x
  // the line's power, kept as the line's and the booster's best of the frame, and the hit
  // normal is the line's wall normal; zeroWallThrust sets both values back to 0. Where the
  // line has a direction, proj (when given) gets the offset from the line's start to the
  // hit. Returns the hit used, or null; it lives in a shared buffer until the next cast.
  static const Platform::RaycastHit* CastThrustingLine(Thrusters::FlameData& data, int line,
                                                       Platform::LayerMask mask,
                                                       const Platform::AnimationCurve& thrustCurve,
                                                       bool zeroWallThrust, bool ignoreHits,
                                                       Platform::Vector3* proj);
  // The push of the line whose wall offset is longest (the first in the given order on
  // ties): away from the wall, horizontal, scaled up above maxSpeed, and divided by the
  // number of pushes so far.
  static Platform::Vector3 BufferPush(const std::array<Platform::Vector3, 4>& offsets, Platform::Vector3 vel,
                                      float bufferScale, float minSpeed, float maxSpeed, float bufferForce,
                                      float pushCount);

  // The look-ahead's step on the state, in place of the controller's move: the side buffer
  // lines and three wall probes from the state's position, what the probes touched, the
  // thrusting lines and the wall response. Returns true when a solid contact at a speed of
  // at least 0.01 happened.
  static bool LevelCollide(ShipStepState& state, const ShipTuning& tuning, IShipStepWorld& world);

  // Shared by every look-ahead; each use completes within one call.
  // kRayHitCapacity places for each of the step's rays.
  static std::array<Platform::RaycastHit, kBatchRays * kRayHitCapacity> s_hits;
  static std::vector<Platform::RaycastHit> s_hitList;
  static int s_hitCount;
};

}  // namespace SKV
