#pragma once
// Renderer: a drawable with a list of materials, one per sub-mesh, as bodies and track meshes
// carry them. Nothing draws headless; the list is kept for whoever reads it. The shared list
// is what the renderer was given; materials() gives the renderer its own copies on first use
// (as the engine instances materials) and returns those from then on.

#include <memory>
#include <vector>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/rendering/Material.hpp"

namespace Platform {

class Renderer : public Component {
 public:
  using MaterialList = std::vector<std::shared_ptr<Material>>;

  const MaterialList& sharedMaterials() const noexcept { return m_materials; }
  void SetSharedMaterials(MaterialList materials) {
    m_materials = std::move(materials);
    m_instanced = false;
  }
  // The first entry, or null.
  std::shared_ptr<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
  void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterials({std::move(material)}); }

  // The renderer's own copies.
  const MaterialList& materials();
  // Takes the list as the renderer's own.
  void SetMaterials(MaterialList materials) {
    m_materials = std::move(materials);
    m_instanced = true;
  }
  std::shared_ptr<Material> material() {
    const MaterialList& own = materials();
    return own.empty() ? nullptr : own.front();
  }

  bool enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }
  int sortingOrder() const noexcept { return m_sortingOrder; }
  void SetSortingOrder(int order) noexcept { m_sortingOrder = order; }

 private:
  MaterialList m_materials;
  bool m_instanced = false;
  bool m_enabled = true;
  int m_sortingOrder = 0;
};

// The renderer of an animated body.
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace Platform
