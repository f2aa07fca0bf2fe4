#pragma once
// AutoRotateAnimation: turns a part of the scenery from a start angle to a maximum angle by
// a speed curve, once (Linear), back and forth (PingPong) or over and over (Wrap).

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Transform;
}

namespace SKV {

class AutoRotateAnimation : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(RotateKind, int, (Linear, 0), (PingPong, 1), (Wrap, 2));

  Platform::Ref<Platform::Transform> m_rotateTransform;
  RotateKind m_rotateKind = RotateKind::Linear;
  Platform::AnimationCurve m_speedCurve;
  float m_rotateSpeed = 1.0f;
  float m_startRotation = 0.0f;  // degrees
  float m_maxRotation = 180.0f;  // degrees
  Platform::Vector3 m_rotateAxis{1.0f, 1.0f, 1.0f};
  Platform::Vector3 m_defaultRotation;  // degrees
  float m_currentRotation = 0.0f;       // progress

  // The angle the part is at for the current progress.
  float CurrentAngle() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
