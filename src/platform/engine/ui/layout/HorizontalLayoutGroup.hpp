/*
 * Binds the shared row-or-column code to a row: axis 0 runs along it, axis 1 across it.
 */
#pragma once
// HorizontalLayoutGroup: children side by side, left to right.

#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.hpp"

namespace Platform::UI {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    // Collects the children first, since CalcAlongAxis on either axis and both placement steps
    // read that list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace Platform::UI
