/*
 * Stores and reads a picture's pixels in two separate buffers, a readable one and a drawing-only
 * one, each either empty or exactly width times height long.
 */
#include "platform/engine/rendering/Texture2D.hpp"

namespace Platform {

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // The signs are tested first because a negative size would wrap to a huge number in the cast. A
  // 4 x 2 picture takes exactly 8 pixels; a refusal leaves the old ones in place.
  if (m_width <= 0 || m_height <= 0 ||
      pixels.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
    return false;
  m_pixels.assign(pixels.begin(), pixels.end());
  return true;
}

bool Texture2D::SetDrawingPixels(std::span<const Color32> pixels) {
  if (m_width <= 0 || m_height <= 0 ||
      pixels.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
    return false;
  m_drawing.assign(pixels.begin(), pixels.end());
  return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const noexcept {
  if (m_pixels.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  // Rows follow one another: in a picture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  // From this first write on, DrawingPixels returns this buffer and no longer the drawing copy.
  if (m_pixels.empty()) m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), {});
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = color;
}

}  // namespace Platform
