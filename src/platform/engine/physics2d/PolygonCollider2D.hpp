#pragma once
// PolygonCollider2D: one or more closed paths in its object's x-y plane. Contacts come from
// the paths' outlines: a box touching or crossing an outline touches the polygon, a box
// wholly inside it does not. Starts with no path.

#include <span>
#include <vector>

#include "platform/engine/physics2d/Collider2D.hpp"

namespace Platform {

class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const noexcept { return static_cast<int>(m_paths.size()); }
  // New paths are empty; a negative count is refused with an error.
  void SetPathCount(int count);
  // An empty list for an index outside the paths.
  const std::vector<Vector2>& GetPath(int index) const;
  // Refused with an error for an index outside the paths or a point that is not finite.
  bool SetPath(int index, std::span<const Vector2> points);

 private:
  Collider2DShape Shape() const override;

  std::vector<std::vector<Vector2>> m_paths;
};

}  // namespace Platform
