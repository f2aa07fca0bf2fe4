#pragma once
// A hovering robot that patrols a curved path in the hub: forward with three stops (looking
// right, left, then away from the middle), back with one, bobbing as it goes.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

class MenuRobot : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // The patrol curve's ends and its control point.
  void OnDrawGizmos() override {
    Platform::Gizmos::SetColor(Platform::Color::white);
    Platform::Gizmos::DrawLine(point0, point1);
    Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.92f, 0.016f, 1.0f));
    Platform::Gizmos::DrawLine(point0, point2);
    Platform::Gizmos::DrawLine(point1, point2);
  }

  AERORIG_NESTED_ENUM(State, int, (Forward, 0), (Backward, 1));

  static float EaseInOutSine(float t);
  // Where the robot heads along the patrol curve at this eased progress.
  Platform::Vector3 PatrolPoint(float eased) const;

  Platform::Vector3 point0{4.34f, 0.15f, 1.28f};
  Platform::Vector3 point1{-3.91f, 0.15f, 2.93f};
  Platform::Vector3 point2{1.06f, 0.15f, 6.56f};
  float m_patrolTime = 5.0f;
  float m_patrolTimer = 0.0f;
  Platform::Vector2 m_idleTime{1.0f, 2.0f};
  float m_idleTimer = 0.0f;
  State m_state = State::Forward;
  int m_step = 0;
  float m_turnSpeed = 5.0f;
  Platform::Quaternion m_targetRotation;
  float m_moveSpeed = 5.0f;
  Platform::Vector3 m_targetPosition;
  float m_floatAmplitude = 0.5f;
  float m_floatFrequency = 1.0f;
  float m_easedProgress = 0.0f;

 protected:
  void Update() override;

 private:
  void Pause(Platform::Vector3 facing);
};

}  // namespace SKV
