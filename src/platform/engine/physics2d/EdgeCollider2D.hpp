#pragma once
// EdgeCollider2D: an open chain of segments in its object's x-y plane, rounded by its edge
// radius. Edges touch boxes; two edge chains never touch each other.

#include <span>
#include <vector>

#include "platform/engine/physics2d/Collider2D.hpp"

namespace Platform {

class EdgeCollider2D final : public Collider2D {
 public:
  // Two points at least; the default chain runs from (-0.5, 0) to (0.5, 0). Fewer points or
  // points that are not finite are refused with an error.
  const std::vector<Vector2>& points() const noexcept { return m_points; }
  bool SetPoints(std::span<const Vector2> points);
  int pointCount() const noexcept { return static_cast<int>(m_points.size()); }
  int edgeCount() const noexcept { return pointCount() - 1; }

  float edgeRadius() const noexcept { return m_edgeRadius; }
  void SetEdgeRadius(float radius);

 private:
  Collider2DShape Shape() const override;

  std::vector<Vector2> m_points{Vector2(-0.5f, 0.0f), Vector2(0.5f, 0.0f)};
  float m_edgeRadius = 0.0f;
};

}  // namespace Platform
