#pragma once
// Sprite: a picture cut from a texture, as the interface shows it: its rectangle in
// pixels, pivot, nine-slice border, pixels per unit and optional secondary textures
// (a normal map, say). Data only; sprites are shared by the images that show them.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Rect.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

struct SecondarySpriteTexture {
  std::string name;
  std::shared_ptr<Texture2D> texture;
};

class Sprite {
 public:
  // A sprite of `rect` (pixels) of the texture; pivot normalised (0.5, 0.5 is the centre);
  // border in pixels as (left, bottom, right, top).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});
  // A sprite known by name and size alone (its texture is not needed headless).
  static std::shared_ptr<Sprite> Create(std::string name, Vector2 sizeInPixels, float pixelsPerUnit = 100.0f,
                                        Vector4 border = {});

  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  Rect rect() const noexcept { return m_rect; }
  // In pixels from the rectangle's lower-left corner.
  Vector2 pivot() const noexcept { return m_pivot; }
  Vector4 border() const noexcept { return m_border; }
  float pixelsPerUnit() const noexcept { return m_pixelsPerUnit; }
  const std::shared_ptr<Texture2D>& texture() const noexcept { return m_texture; }

  int GetSecondaryTextureCount() const noexcept { return static_cast<int>(m_secondary.size()); }
  // Copies as many as fit; returns how many were copied.
  int GetSecondaryTextures(std::span<SecondarySpriteTexture> into) const;
  void SetSecondaryTextures(std::vector<SecondarySpriteTexture> textures) { m_secondary = std::move(textures); }

 private:
  std::string m_name;
  std::shared_ptr<Texture2D> m_texture;
  Rect m_rect;
  Vector2 m_pivot;
  Vector4 m_border;
  float m_pixelsPerUnit = 100.0f;
  std::vector<SecondarySpriteTexture> m_secondary;
};

}  // namespace Platform
