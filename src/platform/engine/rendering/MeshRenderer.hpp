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
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_instanced = false;
  }
  // The renderer's own material: the first call replaces the shared one by a copy of it (a
  // renderer without one gets none).
  const std::shared_ptr<Material>& material() {
    if (!m_instanced && m_material) m_material = std::make_shared<Material>(*m_material);
    m_instanced = m_material != nullptr;
    return m_material;
  }
  bool enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }
  // Where it draws among transparent things of its sorting layer (higher on top).
  int sortingOrder() const noexcept { return m_sortingOrder; }
  void SetSortingOrder(int order) noexcept { m_sortingOrder = order; }

 private:
  std::shared_ptr<Material> m_material;
  bool m_instanced = false;
  bool m_enabled = true;
  int m_sortingOrder = 0;
};

}  // namespace Platform
