#pragma once
// ContentSizeFitter: sizes its own rect, per axis, to the min or preferred size its layout
// elements give (a text's preferred width, a group's children), keeping the anchors and
// pivot: the rect grows away from the pivot.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  AERORIG_NESTED_ENUM(FitMode, int, (Unconstrained, 0), (MinSize, 1), (PreferredSize, 2));

  FitMode horizontalFit() const noexcept { return m_horizontalFit; }
  void SetHorizontalFit(FitMode mode);
  FitMode verticalFit() const noexcept { return m_verticalFit; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
  void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void SetDirty();
  void HandleSelfFittingAlongAxis(int axis);

 private:
  FitMode m_horizontalFit = FitMode::Unconstrained;
  FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace Platform::UI
