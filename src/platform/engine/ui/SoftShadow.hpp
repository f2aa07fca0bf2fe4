#pragma once
// SoftShadow: the soft-shadow package's effect on a graphic: a blurred shadow of its shape,
// of a colour, size and offset. Nothing is drawn headless; the settings are kept.

#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class SoftShadow final : public UIBehaviour {
 public:
  Color color() const noexcept { return m_color; }
  void SetColor(Color color) noexcept { m_color = color; }
  float size() const noexcept { return m_size; }
  void SetSize(float size) noexcept { m_size = size; }
  float offsetDistance() const noexcept { return m_offsetDistance; }
  void SetOffsetDistance(float distance) noexcept { m_offsetDistance = distance; }
  float offsetAngle() const noexcept { return m_offsetAngle; }  // degrees
  void SetOffsetAngle(float degrees) noexcept { m_offsetAngle = degrees; }

 private:
  Color m_color{0.0f, 0.0f, 0.0f, 0.35f};
  float m_size = 14.0f;
  float m_offsetDistance = 4.0f;
  float m_offsetAngle = 90.0f;
};

}  // namespace Platform::UI
