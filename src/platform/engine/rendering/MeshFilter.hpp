#pragma once
// MeshFilter: the mesh an object shows. Nothing renders headless; the mesh is kept for
// whoever reads it (previews, colliders built from it, tests).

#include <memory>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/rendering/Mesh.hpp"

namespace Platform {

class MeshFilter final : public Component {
 public:
  // Null while no mesh is assigned.
  const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return m_mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> m_mesh;
};

}  // namespace Platform
