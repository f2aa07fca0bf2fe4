/*
 * Follows a target by adding its movement to a stored eye position, then places a camera there and
 * adjusts the eye's depth by speed. FollowEntity sets the starting point, UpdateCamera carries the
 * eye along, and Update applies both and zooms last, so a zoom step shows on the next frame.
 */
#include "game/presentation/camera/ThrustCamera_Old.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV {

using Platform::Vector3;

void ThrustCamera_Old::Awake() {
  if (!defaultCamera) defaultCamera = Platform::Camera::main();
  FollowEntity(m_target.Get());
}

void ThrustCamera_Old::FollowEntity(Platform::Transform* target) {
  if (target) {
    m_state = CameraState::CAMERA_STATE_FOLLOW;
    m_target = oldTarget = target;
    m_look_at = target->position();
    m_eye = Vector3(m_look_at.x, m_look_at.y, minZoom);
    // Cleared so that the jump to a new target doesn't count as speed.
    target_velocity = Vector3::zero;
  }
  m_rot_x = m_rot_z = 0.0f;
  m_up = Vector3::up;
}

void ThrustCamera_Old::IdleCamera() {
  m_target.Reset();
  m_state = CameraState::CAMERA_STATE_IDLE;
}

Platform::Transform* ThrustCamera_Old::GetFollowEntity() const {
  return m_state == CameraState::CAMERA_STATE_FOLLOW ? m_target.Get() : nullptr;
}

void ThrustCamera_Old::UpdateCamera() {
  // Eye holds angles in degrees, added to defaultRotValues in Update; the position is m_eye.
  Eye = Vector3(m_rot_x, m_rot_z, 0.0f);
  if (m_state != CameraState::CAMERA_STATE_FOLLOW) return;
  Platform::Transform* target = m_target.Get();
  if (!target) {
    IdleCamera();
    return;
  }
  // Old position minus new, so it points against the movement and is measured per frame. A target
  // going from x 3 to 5 gives -2, and subtracting that moves the eye by +2.
  target_velocity = m_look_at - target->position();
  m_look_at = target->position();
  m_eye -= target_velocity;
  Platform::Console::Log(std::to_string(target_velocity.magnitude()), this);
}

void ThrustCamera_Old::Update() {
  // When the countdown ends, forgetting oldTarget makes the next line see a change and centre on
  // the current target afresh.
  if (reset_target_delay > 0 && --reset_target_delay == 0) oldTarget.Reset();
  if (oldTarget.Get() != m_target.Get()) FollowEntity(m_target.Get());
  UpdateCamera();
  if (Platform::Camera* camera = defaultCamera.Get())
    camera->transform().SetPositionAndRotation(m_eye + defaultOffset, Platform::Quaternion::Euler(Eye + defaultRotValues));

  // With limits 0.05 and 1, a speed of 0.525 gives 0.5, halfway between the zooms. Equal limits
  // would divide by zero, hence the test.
  const float s = maxSpeedToZoom != minSpeedToZoom
                      ? Platform::Mathf::Clamp01((target_velocity.magnitude() - minSpeedToZoom) /
                                                 (maxSpeedToZoom - minSpeedToZoom))
                      : 0.0f;
  const float wanted = minZoom + (maxZoom - minZoom) * s;
  if (m_eye.z < wanted)
    m_eye.z = std::min(wanted, m_eye.z + zoomOutSpeed);
  else if (m_eye.z > wanted)
    m_eye.z = std::max(wanted, m_eye.z - zoomInSpeed);
}

}  // namespace SKV
