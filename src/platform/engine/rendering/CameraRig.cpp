/*
 * Picks a virtual camera in each LateUpdate, then writes its pose to the rig's own transform and
 * its field of view to the Camera found on the same object, if there is one. The last choice is
 * remembered, so that a change can start a blend.
 */
#include "platform/engine/rendering/CameraRig.hpp"

#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace Platform {

VirtualCamera* CameraRig::Choose() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* candidate : Object::FindObjectsOfType<VirtualCamera>()) {
    if (!candidate->isActiveAndEnabled()) continue;
    if (!best || candidate->priority() > best->priority() ||
        (candidate->priority() == best->priority() && candidate->ActivationOrder() > best->ActivationOrder()))
      best = candidate;
  }
  return best;
}

void CameraRig::LateUpdate() {
  VirtualCamera* chosen = Choose();
  if (!chosen) {
    // Forgetting the choice makes the next one cut instead of blending.
    m_active.Reset();
    return;
  }
  if (chosen != m_active.Get()) {
    // The first choice cuts: there is no earlier pose to blend from.
    m_blendLeft = m_active ? m_blendTime : 0.0f;
    m_active = chosen;
  }
  Transform& own = transform();
  const Vector3 position = chosen->PosePosition();
  const Quaternion rotation = chosen->PoseRotation();
  Camera* camera = GetComponent<Camera>();
  if (m_blendLeft > 0.0f) {
    const float dt = Time::deltaTime();
    // A share of the time left, not of the whole blend: with 1 s left and steps of 0.25 s, t is
    // 1/4, 1/3, 1/2, then 1, which approaches a still target evenly and ends on it.
    const float t = Mathf::Clamp01(dt / m_blendLeft);
    m_blendLeft -= dt;
    own.SetPositionAndRotation(Vector3::Lerp(own.position(), position, t), Quaternion::Slerp(own.rotation(), rotation, t));
    if (camera) camera->SetFieldOfView(Mathf::Lerp(camera->fieldOfView(), chosen->fieldOfView(), t));
    return;
  }
  own.SetPositionAndRotation(position, rotation);
  if (camera) camera->SetFieldOfView(chosen->fieldOfView());
}

}  // namespace Platform
