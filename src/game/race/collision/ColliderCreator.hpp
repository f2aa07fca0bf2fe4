#pragma once
// Gives a flat mesh a 2D polygon collider from its boundary when the object starts: the
// edges used by one triangle only, walked as loops from vertex 0.

#include "platform/engine/core/Behaviour.hpp"

namespace Platform {
class Mesh;
class PolygonCollider2D;
}  // namespace Platform

namespace SKV {

class ColliderCreator final : public Platform::Behaviour {
 public:
  // The paths of the mesh's boundary into the collider. The first loop runs through
  // vertex 0; a further one is walked from the index after the highest one visited, while
  // that index is on the boundary. A mesh whose vertex 0 is not on its boundary, or whose
  // boundary cannot be walked back to its start, gets no further paths and an error.
  static void BuildPaths(const Platform::Mesh& mesh, Platform::PolygonCollider2D& collider);

 protected:
  void Start() override;
};

}  // namespace SKV
