#pragma once
// RectMask2D: clips the objects below it to its own rectangle (shrunk by padding: left,
// bottom, right, top), without a graphic. As with Mask, points outside it reach none of
// the clipped children.

#include "platform/engine/ui/events/ICanvasRaycastFilter.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform::UI {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  Vector4 padding() const noexcept { return m_padding; }
  void SetPadding(Vector4 padding) noexcept { m_padding = padding; }
  Vector2 softness() const noexcept { return m_softness; }
  void SetSoftness(Vector2 softness) noexcept { m_softness = softness; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 private:
  Vector4 m_padding;
  Vector2 m_softness;
};

}  // namespace Platform::UI
