/*
 * Checks a new size before storing it and hands the rectangle to the 2D world as a box centred on
 * the collider's offset.
 */
#include "platform/engine/physics2d/BoxCollider2D.hpp"

#include <cmath>

#include "platform/engine/core/Console.hpp"

namespace Platform {

void BoxCollider2D::SetSize(Vector2 size) {
  // Zero is accepted; Rebuild later gives such a box Kind::None.
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f) {
    Console::LogError("BoxCollider2D size must be finite, neither side negative; the value is refused", this);
    return;
  }
  m_size = size;
  ShapeChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
  Collider2DShape shape;
  shape.kind = Collider2DShape::Kind::Box;
  shape.center = offset();
  shape.size = m_size;
  return shape;
}

}  // namespace Platform
