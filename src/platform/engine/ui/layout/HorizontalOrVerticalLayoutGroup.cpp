/*
 * Measures children and then places them, one axis at a time, for rows and columns alike.
 * CalcAlongAxis turns the children's sizes into the group's own min, preferred and flexible totals
 * and stores them in the base class. SetChildrenAlongAxis reads those totals back and compares
 * them with the actual rect, so CalcAlongAxis must have run for the same axis first. Both take
 * their figures from GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.hpp"

#include "platform/engine/ui/layout/LayoutUtility.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // An uncontrolled child has min equal to preferred, so interpolating between them later gives
  // its sizeDelta back.
  if (!controlSize) {
    min = child.sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // For an uncontrolled child this widens the slot it is placed in, not the child itself.
  if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  bool controlSize = axis == 0 ? m_controlWidth : m_controlHeight;
  bool useScale = axis == 0 ? m_scaleWidth : m_scaleHeight;
  bool forceExpand = axis == 0 ? m_forceExpandWidth : m_forceExpandHeight;
  // True when this axis is perpendicular to the line of children: axis 1 for a row, axis 0 for a
  // column.
  bool across = isVertical != (axis == 1);

  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      float scale = child->transform().localScale()[axis];
      // Flexible is scaled too, because placing advances by childSize * scale and the shares must
      // still add up to the surplus.
      min *= scale, preferred *= scale, flexible *= scale;
    }
    if (across) {
      totalMin = Mathf::Max(min + padding, totalMin);
      totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
      totalFlexible = Mathf::Max(flexible, totalFlexible);
    } else {
      totalMin += min + m_spacing;
      totalPreferred += preferred + m_spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds one spacing per child, one more than there are gaps: padding 10, spacing 5 and
  // three children of 20 give 85, then 80. With no children there is none to take back.
  if (!across && !children.empty()) {
    totalMin -= m_spacing;
    totalPreferred -= m_spacing;
  }
  totalPreferred = Mathf::Max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = rectTransform().rect().size()[axis];
  bool controlSize = axis == 0 ? m_controlWidth : m_controlHeight;
  bool useScale = axis == 0 ? m_scaleWidth : m_scaleHeight;
  bool forceExpand = axis == 0 ? m_forceExpandWidth : m_forceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());

  if (across) {
    float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    for (int i = 0; i < count; ++i) {
      RectTransform& child = *children[static_cast<std::size_t>(m_reverseArrangement ? count - 1 - i : i)];
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float scale = useScale ? child.transform().localScale()[axis] : 1.0f;
      // With inner 100, min 20 and preferred 60, the child gets 60 when not flexible and 100 when
      // flexible. A min larger than inner wins, so the child then overflows the padded area.
      float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
      float start = GetStartOffset(axis, required * scale);
      // An uncontrolled child keeps its size and is aligned within its slot: 40 wide in a slot of
      // 100 at alignment 0.5, it moves 30 further.
      if (controlSize)
        SetChildAlongAxisWithScale(child, axis, start, required, scale);
      else
        SetChildAlongAxisWithScale(child, axis, start + (required - child.sizeDelta()[axis]) * alignment,
                                   scale);
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float flexibleMultiplier = 0.0f;
  // Size 200 against a preferred total of 150 leaves 50; with a flexible total of 2, each flexible
  // unit is worth 25.
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    // GetStartOffset adds the padding itself, so it is taken out of the total passed in.
    if (GetTotalFlexibleSize(axis) == 0.0f)
      pos = GetStartOffset(axis,
                           GetTotalPreferredSize(axis) -
                               static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
    else if (GetTotalFlexibleSize(axis) > 0.0f)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Equal totals would make the divisor zero. Size 100 between min 80 and preferred 120 gives 0.5,
  // so a child of min 20 and preferred 40 gets 30.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

  for (int i = 0; i < count; ++i) {
    RectTransform& child = *children[static_cast<std::size_t>(m_reverseArrangement ? count - 1 - i : i)];
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = useScale ? child.transform().localScale()[axis] : 1.0f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (controlSize)
      SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
    else
      SetChildAlongAxisWithScale(child, axis, pos + (childSize - child.sizeDelta()[axis]) * alignment, scale);
    // Steps by the slot, not the child's own sizeDelta, so an uncontrolled child leaves its
    // neighbours' positions alone.
    pos += childSize * scale + m_spacing;
  }
}

}  // namespace Platform::UI
