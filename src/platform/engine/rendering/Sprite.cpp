/*
 * Builds sprites and copies out their secondary textures. Both Create forms end in the textured
 * one, so the pivot conversion and the pixels-per-unit fallback are applied in one place.
 */
#include "platform/engine/rendering/Sprite.hpp"

#include <algorithm>

namespace Platform {

namespace {
// Zero, negative and NaN values all fail the comparison and become 100.
float SafePixelsPerUnit(float pixelsPerUnit) { return pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f; }
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  auto sprite = std::make_shared<Sprite>();
  // Must come before the move on the next line, which empties the pointer.
  sprite->m_name = texture ? texture->name() : std::string();
  sprite->m_texture = std::move(texture);
  sprite->m_rect = rect;
  // From a fraction of the rectangle to pixels: (0.5, 0.5) of a 64 x 32 rectangle becomes (32,
  // 16).
  sprite->m_pivot = {pivot.x * rect.width, pivot.y * rect.height};
  sprite->m_pixelsPerUnit = SafePixelsPerUnit(pixelsPerUnit);
  sprite->m_border = border;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, Vector2 sizeInPixels, float pixelsPerUnit, Vector4 border) {
  auto sprite = Create(nullptr, Rect(0.0f, 0.0f, sizeInPixels.x, sizeInPixels.y), {0.5f, 0.5f}, pixelsPerUnit, border);
  sprite->m_name = std::move(name);
  return sprite;
}

int Sprite::GetSecondaryTextures(std::span<SecondarySpriteTexture> into) const {
  // With three stored and room for two, two are copied; an empty span copies none and returns 0.
  std::size_t count = std::min(into.size(), m_secondary.size());
  std::copy_n(m_secondary.begin(), count, into.begin());
  return static_cast<int>(count);
}

}  // namespace Platform
