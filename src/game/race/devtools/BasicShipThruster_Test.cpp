/*
 * Computes one thruster's push from its key and a ray cast from a point and angle fixed to its
 * object. The gizmo uses the same origin and direction helpers as the cast, so the line drawn is
 * the ray tested.
 */
#include "game/race/devtools/BasicShipThruster_Test.hpp"

#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

Vector3 BasicShipThruster_Test::RayOrigin() const {
  return transform().position() + transform().rotation() * position;
}

Vector3 BasicShipThruster_Test::RayDirection() const {
  // The local angles apply first, then the object's rotation; with zero angles the ray follows the
  // object's own up axis.
  return (transform().rotation() * Quaternion::Euler(rotation)) * Vector3::up;
}

float BasicShipThruster_Test::GetAcceleration(bool leftPressed, bool rightPressed) {
  if (!(isLeft ? leftPressed : rightPressed)) return 0.0f;
  Platform::RaycastHit hit;
  if (Platform::Physics::Raycast(RayOrigin(), RayDirection(), hit, distance, layerMask)) {
    isBoosted = true;
    // The boost is full at contact and falls with the square of the hit distance: with a ray
    // length of 1, a hit at 0.5 gives a factor of 0.875.
    return baseAcceleration + boostAcceleration * (1.0f - 0.5f * hit.distance * hit.distance / distance);
  }
  isBoosted = false;
  return baseAcceleration;
}

void BasicShipThruster_Test::OnDrawGizmos() {
  Vector3 origin = RayOrigin();
  Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Platform::Gizmos::DrawWireSphere(origin, gizmoRadius);
  Platform::Gizmos::DrawLine(origin, origin + RayDirection() * distance);
}

}  // namespace SKV
