#pragma once
// AspectRatioFitter: keeps its own rect at a width/height ratio. EnvelopeParent makes the rect
// the smallest of that ratio that covers its parent (centred, overflowing one axis);
// FitInParent the largest that fits inside it. None leaves the rect as it is.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class AspectRatioFitter : public UIBehaviour {
 public:
  AERORIG_NESTED_ENUM(AspectMode, int, (None, 0), (FitInParent, 1), (EnvelopeParent, 2));

  AspectMode aspectMode() const noexcept { return m_aspectMode; }
  void SetAspectMode(AspectMode mode);
  float aspectRatio() const noexcept { return m_aspectRatio; }
  void SetAspectRatio(float ratio);

 protected:
  void OnEnable() override { Fit(); }
  void OnRectTransformDimensionsChange() override { Fit(); }

 private:
  void Fit();

  AspectMode m_aspectMode = AspectMode::None;
  float m_aspectRatio = 1.0f;
  bool m_fitting = false;
};

}  // namespace Platform::UI
