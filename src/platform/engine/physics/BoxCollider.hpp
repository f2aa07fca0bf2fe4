#pragma once
// BoxCollider: a box in its object's space, turned and scaled with the object.

#include "platform/engine/physics/Collider.hpp"

namespace Platform {

class BoxCollider final : public Collider {
 public:
  Vector3 center() const noexcept { return m_center; }
  void SetCenter(Vector3 center);
  // Full size along the object's axes; no part may be negative.
  Vector3 size() const noexcept { return m_size; }
  void SetSize(Vector3 size);

 private:
  ColliderShape Shape() const override;

  Vector3 m_center;
  Vector3 m_size = Vector3::one;
};

}  // namespace Platform
