/*
 * Stores the polygon's paths and flattens them into one edge shape when Shape is called. An edit
 * validates first, then replaces the stored data and calls ShapeChanged; a refused edit logs an
 * error and leaves the paths as they were.
 */
#include "platform/engine/physics2d/PolygonCollider2D.hpp"

#include <cmath>
#include <string>

#include "platform/engine/core/Console.hpp"

namespace Platform {

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) {
    Console::LogError("PolygonCollider2D pathCount cannot be negative (got " + std::to_string(count) + ")",
                      this);
    return;
  }
  m_paths.resize(static_cast<std::size_t>(count));
  ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vector2> none;
  if (index < 0 || index >= pathCount()) return none;
  return m_paths[static_cast<std::size_t>(index)];
}

bool PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
  if (index < 0 || index >= pathCount()) {
    Console::LogError("PolygonCollider2D has no path " + std::to_string(index), this);
    return false;
  }
  // Checks the whole list before storing, so one bad point cannot leave a half-written path.
  for (Vector2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Console::LogError("PolygonCollider2D path points must be finite; the path is refused", this);
      return false;
    }
  m_paths[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
  ShapeChanged();
  return true;
}

Collider2DShape PolygonCollider2D::Shape() const {
  Collider2DShape shape;
  shape.kind = Collider2DShape::Kind::Edges;
  shape.closed = true;
  for (const auto& path : m_paths) {
    // A path of fewer than two points has no edge, so it adds neither points nor a chain: paths of
    // 4, 1 and 3 points give 7 points and chains {4, 3}.
    if (path.size() < 2) continue;
    for (Vector2 p : path) shape.points.push_back(p + offset());
    shape.chains.push_back(static_cast<int>(path.size()));
  }
  if (shape.chains.empty()) shape.kind = Collider2DShape::Kind::None;
  return shape;
}

}  // namespace Platform
