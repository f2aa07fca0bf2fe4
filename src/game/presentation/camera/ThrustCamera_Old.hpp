#pragma once
// An older follow camera: it keeps its eye moving with the target and zooms out along z as
// the target speeds up. A scene component that no code addresses.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Camera;
}

namespace SKV {

class ThrustCamera_Old : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(CameraState, int, (CAMERA_STATE_IDLE, 0), (CAMERA_STATE_FOLLOW, 1));

  // Unused; kept with the component.
  struct Entity {
    Platform::Vector3 position;
  };

  void FollowEntity(Platform::Transform* target);
  void IdleCamera();
  // The eye and follow part of the frame, without the zoom.
  void UpdateCamera();
  Platform::Transform* GetFollowEntity() const;

  // Developer controls, all inert.
  bool DebugFlyUp() { return true; }
  bool DebugFlyDown() { return true; }
  bool DebugFlyLeft() { return true; }
  bool DebugFlyRight() { return true; }
  bool DebugZoomUp() { return true; }
  bool DebugZoomDown() { return true; }
  bool DebugTiltUp() { return true; }
  bool DebugTiltDown() { return true; }
  bool DebugTiltLeft() { return true; }
  bool DebugTiltRight() { return true; }

  Platform::Ref<Platform::Transform> m_target;
  Platform::Ref<Platform::Transform> oldTarget;
  CameraState m_state = CameraState::CAMERA_STATE_IDLE;
  Platform::Vector3 m_eye;
  Platform::Vector3 Eye;
  Platform::Vector3 m_look_at;
  float minSpeedToZoom = 0.05f;
  float maxSpeedToZoom = 1.0f;
  float minZoom = 0.0f;
  float maxZoom = 0.0f;
  float zoomInSpeed = 0.0f;
  float zoomOutSpeed = 0.0f;
  Platform::Vector3 defaultRotValues;
  Platform::Ref<Platform::Camera> defaultCamera;
  Platform::Vector3 defaultOffset;
  int reset_target_delay = 3;
  float m_rot_x = 0.0f;
  float m_rot_y = 0.0f;
  float m_rot_z = 0.0f;
  Platform::Vector3 m_up = Platform::Vector3::up;
  Platform::Vector3 target_velocity;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace SKV
