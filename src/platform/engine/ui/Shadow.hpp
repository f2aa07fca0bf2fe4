#pragma once
// Shadow: the interface's drop-shadow effect on a graphic: a copy of it, offset by
// effectDistance, in effectColor. Nothing is drawn headless; the settings are kept.

#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {

class Shadow : public UIBehaviour {
 public:
  Color effectColor() const noexcept { return m_effectColor; }
  void SetEffectColor(Color color) noexcept { m_effectColor = color; }
  Vector2 effectDistance() const noexcept { return m_effectDistance; }
  void SetEffectDistance(Vector2 distance) noexcept { m_effectDistance = distance; }
  bool useGraphicAlpha() const noexcept { return m_useGraphicAlpha; }
  void SetUseGraphicAlpha(bool value) noexcept { m_useGraphicAlpha = value; }

 private:
  Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 m_effectDistance{1.0f, -1.0f};
  bool m_useGraphicAlpha = true;
};

}  // namespace Platform::UI
