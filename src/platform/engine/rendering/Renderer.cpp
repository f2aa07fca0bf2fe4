/*
 * Copies each non-null material once, replacing the shared pointers in place; null entries keep
 * their position.
 */
#include "platform/engine/rendering/Renderer.hpp"

namespace Platform {

const Renderer::MaterialList& Renderer::materials() {
  if (!m_instanced) {
    for (auto& material : m_materials)
      if (material) material = std::make_shared<Material>(*material);
    m_instanced = true;
  }
  return m_materials;
}

}  // namespace Platform
