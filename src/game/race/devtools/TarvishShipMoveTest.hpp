#pragma once
// Moves its object along a fixed direction for a while, then puts it back near where it
// started, shifted sideways at random: a moving target for test scenes.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class TarvishShipMoveTest final : public Platform::Behaviour {
 public:
  Platform::Vector3 m_moveDirection;
  float m_moveSpeed = 1.0f;
  float m_moveTime = 3.0f;  // seconds
  float m_moveTimer = 0.0f;
  Platform::Vector3 m_startPosition;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
