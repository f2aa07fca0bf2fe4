#pragma once
// Mask: clips the objects below it to its graphic's rectangle. Headless there is nothing
// to clip when drawing; what counts is that pointer events outside the mask do not reach
// the clipped children (a list scrolled out of its viewport takes no taps).

#include "platform/engine/ui/events/ICanvasRaycastFilter.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class Graphic;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const noexcept { return m_showMaskGraphic; }
  void SetShowMaskGraphic(bool value) noexcept { m_showMaskGraphic = value; }
  Graphic* graphic() const;
  bool MaskEnabled() const { return IsActive() && graphic(); }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 private:
  bool m_showMaskGraphic = true;
};

}  // namespace Platform::UI
