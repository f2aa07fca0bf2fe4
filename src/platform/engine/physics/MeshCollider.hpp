#pragma once
// MeshCollider: the triangles of a mesh, placed, turned and scaled with the object. Its
// triangles are hit from both sides. The collider takes its copy of the mesh when the mesh
// is assigned; later edits of the mesh need a new assignment. A mesh made by
// Mesh::ExtrudePolyline keeps its wall profile, which lets character controllers slide
// along it in 2D (CharacterController.hpp).

#include <memory>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/rendering/Mesh.hpp"

namespace Platform {

class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const Mesh>& sharedMesh() const noexcept { return m_mesh; }
  // Null, or a mesh without a usable triangle (reported on the console), collides with nothing.
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  // The physics' bake of the mesh, null when the mesh collides with nothing. Holding it keeps
  // it shared with every later collider given a mesh of the same content.
  const std::shared_ptr<const PhysicsMeshData>& bakedMesh() const noexcept { return m_baked; }

 private:
  ColliderShape Shape() const override;

  std::shared_ptr<const Mesh> m_mesh;
  std::shared_ptr<const PhysicsMeshData> m_baked;
};

}  // namespace Platform
