#pragma once
// HorizontalOrVerticalLayoutGroup: children in a row or a column, spacing apart.
//
// Along the main axis each child gets its min size, grown towards its preferred size as far
// as the group's size allows, then its share of any space left in proportion to its
// flexible size; with no flexible child the row is aligned instead. Across it each child
// fills the inner size clamped between its min and (when not flexible) its preferred size.
// Child sizes come from their layout elements when the group controls that size, else from
// their own sizeDelta (then only placed). Force-expand gives every child a flexible size of
// at least 1. With useChildScale the children's local scale counts.

#include "platform/engine/ui/layout/LayoutGroup.hpp"

namespace Platform::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const noexcept { return m_spacing; }
  void SetSpacing(float spacing) { SetProperty(m_spacing, spacing); }
  bool childForceExpandWidth() const noexcept { return m_forceExpandWidth; }
  void SetChildForceExpandWidth(bool value) { SetProperty(m_forceExpandWidth, value); }
  bool childForceExpandHeight() const noexcept { return m_forceExpandHeight; }
  void SetChildForceExpandHeight(bool value) { SetProperty(m_forceExpandHeight, value); }
  bool childControlWidth() const noexcept { return m_controlWidth; }
  void SetChildControlWidth(bool value) { SetProperty(m_controlWidth, value); }
  bool childControlHeight() const noexcept { return m_controlHeight; }
  void SetChildControlHeight(bool value) { SetProperty(m_controlHeight, value); }
  bool childScaleWidth() const noexcept { return m_scaleWidth; }
  void SetChildScaleWidth(bool value) { SetProperty(m_scaleWidth, value); }
  bool childScaleHeight() const noexcept { return m_scaleHeight; }
  void SetChildScaleHeight(bool value) { SetProperty(m_scaleHeight, value); }
  // Children placed last to first.
  bool reverseArrangement() const noexcept { return m_reverseArrangement; }
  void SetReverseArrangement(bool value) { SetProperty(m_reverseArrangement, value); }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;

  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;

  float m_spacing = 0.0f;
  bool m_forceExpandWidth = true;
  bool m_forceExpandHeight = true;
  bool m_controlWidth = true;
  bool m_controlHeight = true;
  bool m_scaleWidth = false;
  bool m_scaleHeight = false;
  bool m_reverseArrangement = false;
};

}  // namespace Platform::UI
