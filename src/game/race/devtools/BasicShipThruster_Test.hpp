#pragma once
// One thruster of the stand-alone test ship: while its key is held it casts a ray and
// pushes harder the closer a wall is.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class BasicShipThruster_Test final : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  Platform::Vector3 position;  // local offset
  Platform::Vector3 rotation;  // local Euler angles, degrees
  float distance = 0.0f;       // ray length
  float baseAcceleration = 0.0f;
  float boostAcceleration = 0.0f;
  bool isLeft = false;
  Platform::LayerMask layerMask;
  float gizmoRadius = 0.2f;
  bool isBoosted = false;

  bool Boosted() const noexcept { return isBoosted; }

  // 0 while this thruster's key is up (isBoosted stays as it was); otherwise the base
  // acceleration, plus the boost scaled by the closeness of the wall the ray hits.
  float GetAcceleration(bool leftPressed, bool rightPressed);

  Platform::Vector3 RayOrigin() const;
  Platform::Vector3 RayDirection() const;

  void OnDrawGizmos() override;
};

}  // namespace SKV
