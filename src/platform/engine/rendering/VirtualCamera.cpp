/*
 * Works out the camera pose from the follow and look-at targets, falling back to the camera's own
 * transform, and numbers each activation from one counter shared by all virtual cameras.
 */
#include "platform/engine/rendering/VirtualCamera.hpp"

namespace Platform {

namespace {
std::uint64_t s_activations = 0;
}

void VirtualCamera::OnEnable() { m_activation = ++s_activations; }

Vector3 VirtualCamera::PosePosition() const {
  if (const Transform* target = m_follow.Get()) return target->position() + m_followOffset;
  return transform().position();
}

Quaternion VirtualCamera::PoseRotation() const {
  if (const Transform* target = m_lookAt.Get()) {
    const Vector3 to = target->position() - PosePosition();
    // A target exactly at the pose position gives no direction to face, so the camera's own
    // rotation is used.
    if (to.sqrMagnitude() > 0.0f) return Quaternion::LookRotation(to);
  }
  return transform().rotation();
}

}  // namespace Platform
