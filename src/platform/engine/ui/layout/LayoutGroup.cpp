/*
 * Collects the children to lay out, holds the group's totals per axis and turns positions measured
 * from the top left into anchored positions. The horizontal calculation step fills the child list,
 * and the later steps of the pass reuse it. Changes to settings, children or the outermost rect
 * end in MarkLayoutForRebuild, which queues work instead of placing anything at once.
 */
#include "platform/engine/ui/layout/LayoutGroup.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

void LayoutGroup::SetPadding(RectOffset padding) { SetProperty(m_padding, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(m_childAlignment, alignment); }

// Rebuilds the list from scratch, so a child that was switched off or set to ignore layout drops
// out at the next pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  m_rectChildren.clear();
  for (RectTransform* rect : rectTransform().childRects()) {
    const GameObject& child = rect->gameObject();
    if (!child.activeInHierarchy() || child.IsDestroyPending() || rect->parts().IgnoresLayout()) continue;
    m_rectChildren.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  m_totalMin[axis] = totalMin;
  m_totalPreferred[axis] = totalPreferred;
  m_totalFlexible[axis] = totalFlexible;
}

// Relies on the enum's numbering, three columns by three rows: MiddleRight is 5, so 5 % 3 = 2
// gives 1 horizontally and 5 / 3 = 1 gives 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int anchor = static_cast<int>(m_childAlignment);
  return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float padding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
  float available = rectTransform().rect().size()[axis];
  // Width 200, padding 10 on both sides and content of 100 leave 80; centred, the content starts
  // at 10 + 40 = 50. Content that is too large makes this negative, and unless aligned to the
  // start it begins before the padding.
  float surplus = available - (requiredSpaceWithoutPadding + padding);
  return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::Place(RectTransform& rect, int axis, float pos, float size, float scaleFactor) {
  Vector2 sizeDelta = rect.sizeDelta();
  // With both anchors on one point, sizeDelta is the size itself. For pos 10, size 40, pivot 0.5
  // and scale 1, x becomes 30 and y becomes -30.
  sizeDelta[axis] = size;
  Vector2 anchored = rect.anchoredPosition();
  float pivot = rect.pivot()[axis];
  // From the group's top left: x grows right, y grows down.
  anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  rect.SetAnchorsSizeAndPosition(Vector2::up, Vector2::up, sizeDelta, anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos) {
  Place(rect, axis, pos, rect.sizeDelta()[axis], 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) {
  Place(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor) {
  Place(rect, axis, pos, rect.sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size,
                                             float scaleFactor) {
  Place(rect, axis, pos, size, scaleFactor);
}

bool LayoutGroup::isRootLayoutGroup() const {
  RectTransform* parent = rectTransform().parentRect();
  return !parent || !parent->parts().HasEnabledGroup();
}

void LayoutGroup::SetDirty() {
  if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
  // Drops the raw child pointers, which are not kept up to date while the group is off.
  m_rectChildren.clear();
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  // A nested group is resized by its parent's pass, which goes on to lay it out, so it needs no
  // mark of its own.
  if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

}  // namespace Platform::UI
