#pragma once
// RenderTexture: a texture a camera renders into. Headless it holds its size and whether
// it is created; a created texture refuses a new size until released, as on a GPU. Its
// pixels are kept only once something reads or writes them (a picture's effects, a
// compute program), rows from the bottom.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/math/Color.hpp"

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
  void Release() noexcept {
    m_created = false;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
  }

  // Whether compute programs may write it; set before creating, as on a GPU.
  bool enableRandomWrite() const noexcept { return m_randomWrite; }
  void SetEnableRandomWrite(bool enable) noexcept {
    if (!m_created) m_randomWrite = enable;
  }

  // Outside the texture reads as clear and writes are dropped, as a GPU's out-of-range
  // accesses are.
  Color GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return Color(0, 0, 0, 0);
    return m_pixels[Index(x, y)];
  }
  void SetPixel(int x, int y, Color colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_created) return;
    Pixels()[Index(x, y)] = colour;
  }
  // The pixels written so far, without making them: empty while nothing drew into it.
  const std::vector<Color>& WrittenPixels() const noexcept { return m_pixels; }
  // Every pixel, made clear on first use; empty while not created.
  std::vector<Color>& Pixels() {
    if (m_created && m_pixels.empty()) m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, Color(0, 0, 0, 0));
    return m_pixels;
  }

  // Ignored while created.
  void SetWidth(int width) noexcept {
    if (!m_created) m_width = width;
  }
  void SetHeight(int height) noexcept {
    if (!m_created) m_height = height;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

  bool m_created = false;
  bool m_randomWrite = false;
  std::vector<Color> m_pixels;
};

}  // namespace Platform
