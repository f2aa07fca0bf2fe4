#pragma once
// MeshRenderer: shows its object's mesh filter with a material. Nothing draws headless; the
// material is kept for whoever reads it.

#include <memory>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/rendering/Material.hpp"

namespace Platform {

class MeshRenderer final : public Component {
 public:
  // Null while none is assigned.
  const std::shared_ptr<Material>& sharedMaterial() const noexcept { return m_material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

 private:
  std::shared_ptr<Material> m_material;
};

}  // namespace Platform
