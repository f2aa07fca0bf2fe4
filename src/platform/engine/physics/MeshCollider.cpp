/*
 * Bakes the mesh for physics on assignment and hands that bake out as the collider's shape.
 */
#include "platform/engine/physics/MeshCollider.hpp"

#include "platform/engine/physics/world/PhysicsMeshData.hpp"

namespace Platform {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  m_mesh = std::move(mesh);
  m_baked = m_mesh ? PhysicsMeshData::BakeShared(*m_mesh) : nullptr;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  // Without a bake the shape keeps its default kind, None.
  if (!m_baked) return shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.mesh = m_baked;
  return shape;
}

}  // namespace Platform
