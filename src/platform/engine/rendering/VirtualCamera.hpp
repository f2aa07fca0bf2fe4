#pragma once
// VirtualCamera: a pose the camera rig can put the real camera in. Menu code only switches
// virtual cameras (or the objects holding them) on and off; the rig does the moving. With a
// follow target the pose sits at the target's position plus the follow offset; with a
// look-at target it faces that target, else it keeps its own rotation.

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class VirtualCamera final : public Behaviour {
 public:
  // Higher wins among the live ones; on a tie the one switched on last.
  int priority() const noexcept { return m_priority; }
  void SetPriority(int priority) noexcept { m_priority = priority; }
  float fieldOfView() const noexcept { return m_fieldOfView; }
  void SetFieldOfView(float degrees) noexcept { m_fieldOfView = degrees; }

  Transform* Follow() const noexcept { return m_follow.Get(); }
  void SetFollow(Transform* target) noexcept { m_follow = target; }
  Transform* LookAt() const noexcept { return m_lookAt.Get(); }
  void SetLookAt(Transform* target) noexcept { m_lookAt = target; }
  Vector3 followOffset() const noexcept { return m_followOffset; }
  void SetFollowOffset(Vector3 offset) noexcept { m_followOffset = offset; }

  // Where the rig puts the camera this frame.
  Vector3 PosePosition() const;
  Quaternion PoseRotation() const;

  // When it was last switched on: the tie-break of equal priorities.
  std::uint64_t ActivationOrder() const noexcept { return m_activation; }

 protected:
  void OnEnable() override;

 private:
  int m_priority = 10;
  float m_fieldOfView = 60.0f;
  Ref<Transform> m_follow;
  Ref<Transform> m_lookAt;
  Vector3 m_followOffset;
  std::uint64_t m_activation = 0;
};

}  // namespace Platform
