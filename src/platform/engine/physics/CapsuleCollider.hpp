#pragma once
// CapsuleCollider: a capsule along one of its object's axes. The height runs end to end,
// caps included; a height below two radii gives a sphere.

#include "platform/engine/physics/Collider.hpp"

namespace Platform {

class CapsuleCollider final : public Collider {
 public:
  Vector3 center() const noexcept { return m_center; }
  void SetCenter(Vector3 center);
  float radius() const noexcept { return m_radius; }
  void SetRadius(float radius);
  float height() const noexcept { return m_height; }
  void SetHeight(float height);
  // The axis: 0 = x, 1 = y, 2 = z; other values are refused with an error.
  int direction() const noexcept { return m_direction; }
  void SetDirection(int direction);

 private:
  ColliderShape Shape() const override;

  Vector3 m_center;
  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = 1;
};

}  // namespace Platform
