#pragma once
// Builds a wall from a 2D edge collider: a strip from depth 0 to zOffset along the
// collider's points, each quad listed with both windings so that it is seen and hit from
// either side, into the mesh filter and as the mesh collider's mesh.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class ConvertEdgeColliderToMesh final : public Platform::Behaviour {
 public:
  float zOffset = 1.0f;

  Platform::EdgeCollider2D* EdgeCollider() const noexcept { return edgeCollider.Get(); }
  void SetEdgeCollider(Platform::EdgeCollider2D* collider) { edgeCollider = collider; }
  void SetMeshFilter(Platform::MeshFilter* filter) { meshFilter = filter; }
  void SetMeshCollider(Platform::MeshCollider* collider) { meshCollider = collider; }

  // Also moves this object to (x, 0, y) of the edge collider's object. Without an edge
  // collider nothing happens but an error; a missing target is left out.
  void GenerateMesh();

 private:
  Platform::Ref<Platform::EdgeCollider2D> edgeCollider;
  Platform::Ref<Platform::MeshFilter> meshFilter;
  Platform::Ref<Platform::MeshCollider> meshCollider;
};

}  // namespace SKV
