#pragma once
// BoxCollider2D: a rectangle in its object's x-y plane, turned and scaled with the object.

#include "platform/engine/physics2d/Collider2D.hpp"

namespace Platform {

class BoxCollider2D final : public Collider2D {
 public:
  // Full size; neither side may be negative. A box with a side of zero touches nothing.
  Vector2 size() const noexcept { return m_size; }
  void SetSize(Vector2 size);

 private:
  Collider2DShape Shape() const override;

  Vector2 m_size = Vector2::one;
};

}  // namespace Platform
