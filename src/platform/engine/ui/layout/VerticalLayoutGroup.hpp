/*
 * Binds the shared row-or-column code to a column: axis 1 runs along it, axis 0 across it.
 */
#pragma once
// VerticalLayoutGroup: children stacked, top to bottom.

#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.hpp"

namespace Platform::UI {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    // Must come before CalcAlongAxis, which would otherwise measure the child list left by the
    // previous pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Platform::UI
