#pragma once
// RenderTexture: a texture a camera renders into. Headless it holds its size and whether
// it is created; a created texture refuses a new size until released, as on a GPU.

#include <string>

#include "platform/engine/rendering/Texture.hpp"

namespace Platform {

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = "RenderTexture") : Texture(std::move(name), width, height) {}

  bool IsCreated() const noexcept { return m_created; }
  bool Create() {
    m_created = m_width > 0 && m_height > 0;
    return m_created;
  }
  void Release() noexcept { m_created = false; }

  // Ignored while created.
  void SetWidth(int width) noexcept {
    if (!m_created) m_width = width;
  }
  void SetHeight(int height) noexcept {
    if (!m_created) m_height = height;
  }

 private:
  bool m_created = false;
};

}  // namespace Platform
