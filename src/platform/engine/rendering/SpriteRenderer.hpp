#pragma once
// SpriteRenderer: shows a sprite in the world, tinted by a colour. Nothing draws headless;
// the sprite and colour are kept for whoever reads them.

#include <memory>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/core/Component.hpp"

namespace Platform {

class Sprite;

class SpriteRenderer final : public Component {
 public:
  bool enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }

  const std::shared_ptr<Sprite>& sprite() const noexcept { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

  Color color() const noexcept { return m_color; }
  void SetColor(Color color) noexcept { m_color = color; }
  // Higher orders draw on top of lower ones.
  int sortingOrder() const noexcept { return m_sortingOrder; }
  void SetSortingOrder(int order) noexcept { m_sortingOrder = order; }

  // The drawn size in world units, for sprites drawn tiled or sliced.
  Vector2 size() const noexcept { return m_size; }
  void SetSize(Vector2 size) noexcept { m_size = size; }

 private:
  std::shared_ptr<Sprite> m_sprite;
  Color m_color = Color::white;
  Vector2 m_size{1.0f, 1.0f};
  int m_sortingOrder = 0;
  bool m_enabled = true;
};

}  // namespace Platform
