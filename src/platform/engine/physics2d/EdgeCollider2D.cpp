/*
 * Holds an open chain of points with a radius and passes it to the 2D world in object space; a
 * setter that accepts its value marks the shape as changed.
 */
#include "platform/engine/physics2d/EdgeCollider2D.hpp"

#include <cmath>

#include "platform/engine/core/Console.hpp"

namespace Platform {

bool EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
  if (points.size() < 2) {
    Console::LogError("EdgeCollider2D needs at least two points; the points are refused", this);
    return false;
  }
  // Every point is checked before any is stored, so a refused call keeps the previous chain.
  for (Vector2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Console::LogError("EdgeCollider2D points must be finite; the points are refused", this);
      return false;
    }
  m_points.assign(points.begin(), points.end());
  ShapeChanged();
  return true;
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f) {
    Console::LogError("EdgeCollider2D edgeRadius must be finite, not negative; the value is refused", this);
    return;
  }
  m_edgeRadius = radius;
  ShapeChanged();
}

Collider2DShape EdgeCollider2D::Shape() const {
  Collider2DShape shape;
  shape.kind = Collider2DShape::Kind::Edges;
  shape.points.reserve(m_points.size());
  // The offset is added here because Rebuild reads no center for an Edges shape. One chain of 3
  // points becomes 2 segments there.
  for (Vector2 p : m_points) shape.points.push_back(p + offset());
  shape.chains.push_back(static_cast<int>(m_points.size()));
  shape.edgeRadius = m_edgeRadius;
  return shape;
}

}  // namespace Platform
