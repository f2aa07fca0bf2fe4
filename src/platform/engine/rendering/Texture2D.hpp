#pragma once
// Texture2D: a picture asset. Most pictures are data only (name and size); a picture that
// tools read keeps its pixels, row 0 at the bottom as the engine counts them.

#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Color32.hpp"
#include "platform/engine/rendering/Texture.hpp"

namespace Platform {

class Texture2D final : public Texture {
 public:
  Texture2D(std::string name, int width, int height) : Texture(std::move(name), width, height) {}

  // Whether the picture keeps its pixels (after SetPixels32 or SetPixel).
  bool isReadable() const noexcept { return !m_pixels.empty(); }
  // width x height pixels, row by row from the bottom; any other count is refused (false).
  bool SetPixels32(std::span<const Color32> pixels);
  const std::vector<Color32>& GetPixels32() const noexcept { return m_pixels; }
  // Clear outside the picture or while it keeps no pixels.
  Color32 GetPixel32(int x, int y) const noexcept;
  Color GetPixel(int x, int y) const noexcept { return GetPixel32(x, y); }
  // Outside the picture nothing happens; the first write gives the picture clear pixels.
  void SetPixel(int x, int y, Color color);

  // A picture uploaded for drawing only (a downloaded image): it is drawn with these pixels
  // but stays unreadable; the same count rule as SetPixels32.
  bool SetDrawingPixels(std::span<const Color32> pixels);
  // What the picture is drawn with: its readable pixels, else its drawing copy; empty for a
  // picture known by name and size alone.
  const std::vector<Color32>& DrawingPixels() const noexcept { return m_pixels.empty() ? m_drawing : m_pixels; }

 private:
  std::vector<Color32> m_pixels;
  std::vector<Color32> m_drawing;
};

}  // namespace Platform
