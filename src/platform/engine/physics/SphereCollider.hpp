#pragma once
// SphereCollider: a sphere in its object's space; its radius grows with the object's
// largest scale.

#include "platform/engine/physics/Collider.hpp"

namespace Platform {

class SphereCollider final : public Collider {
 public:
  Vector3 center() const noexcept { return m_center; }
  void SetCenter(Vector3 center);
  float radius() const noexcept { return m_radius; }
  void SetRadius(float radius);

 private:
  ColliderShape Shape() const override;

  Vector3 m_center;
  float m_radius = 0.5f;
};

}  // namespace Platform
