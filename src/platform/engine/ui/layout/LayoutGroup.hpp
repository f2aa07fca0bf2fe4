#pragma once
// LayoutGroup: the base of the groups that place their children (horizontal, vertical,
// grid). A group lays out its active children that have a rect transform and are not
// ignoring layout (nor being destroyed), in hierarchy order, inside its rect less padding,
// aligned by childAlignment. It is itself a layout element: its sizes are what its
// children need. Any change (settings, children added, removed, reordered, switched on or
// off, its rect resized when it is the outermost group) marks its layout for rebuild.
//
// Placing a child anchors it at the group's top left and sets its position (and size,
// when given) along one axis: what the derived groups use.

#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {

AERORIG_ENUM(TextAnchor, int, (UpperLeft, 0), (UpperCenter, 1), (UpperRight, 2), (MiddleLeft, 3),
             (MiddleCenter, 4), (MiddleRight, 5), (LowerLeft, 6), (LowerCenter, 7), (LowerRight, 8));

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  constexpr int horizontal() const noexcept { return left + right; }
  constexpr int vertical() const noexcept { return top + bottom; }
  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const noexcept { return m_padding; }
  void SetPadding(RectOffset padding);
  TextAnchor childAlignment() const noexcept { return m_childAlignment; }
  void SetChildAlignment(TextAnchor alignment);

  // --- layout element: what the children need ---
  void CalculateLayoutInputHorizontal() override;  // collects the children; derived groups add theirs
  float minWidth() const override { return m_totalMin.x; }
  float preferredWidth() const override { return m_totalPreferred.x; }
  float flexibleWidth() const override { return m_totalFlexible.x; }
  float minHeight() const override { return m_totalMin.y; }
  float preferredHeight() const override { return m_totalPreferred.y; }
  float flexibleHeight() const override { return m_totalFlexible.y; }
  int layoutPriority() const override { return 0; }

 protected:
  LayoutGroup() = default;

  // The children being laid out (valid during a layout pass).
  const std::vector<RectTransform*>& rectChildren() const noexcept { return m_rectChildren; }
  float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
  float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
  float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // 0, 0.5 or 1 along the axis, from childAlignment.
  float GetAlignmentOnAxis(int axis) const;
  // Where content of that size starts along the axis: padding plus the aligned surplus.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetChildAlongAxis(RectTransform& rect, int axis, float pos);
  void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size);
  void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor);
  void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size, float scaleFactor);
  // No enabled layout group on the parent.
  bool isRootLayoutGroup() const;

  void SetDirty();
  template <typename T>
  void SetProperty(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override;

 private:
  void Place(RectTransform& rect, int axis, float pos, float size, float scaleFactor);

  RectOffset m_padding;
  TextAnchor m_childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> m_rectChildren;
  Vector2 m_totalMin, m_totalPreferred, m_totalFlexible;
};

}  // namespace Platform::UI
