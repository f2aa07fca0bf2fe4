#pragma once
// Draws a convex and a concave sample polygon in the editor's scene view, to check how
// polygons are triangulated.

#include <array>
#include <span>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class DrawShapes final : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  static std::array<Platform::Vector3, 5> convexVerts;
  std::vector<Platform::Vector3> concaveVerts = std::vector<Platform::Vector3>(8);

  // A fan of the points at 10 times the object's scale, shifted 10 along x; fewer than
  // three points are reported instead.
  void DrawConvex(std::span<const Platform::Vector3> verts);
  void DrawConcave();

  void OnDrawGizmos() override;

 protected:
  void Start() override;
};

}  // namespace SKV
