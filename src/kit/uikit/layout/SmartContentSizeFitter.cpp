/*
 * Post-processes the size the base fitter produces: ResizeTransform raises it to the minimum and
 * then cuts it to the parent limit. That limit uses the size difference stored by
 * MeasurePreservedOffset, so OnEnable and the delayed refresh both measure first.
 */
#include "kit/uikit/layout/SmartContentSizeFitter.hpp"

#include "platform/engine/math/Mathf.hpp"

namespace Tessarine::UIKit {

using Platform::Mathf;
using FitMode = Platform::UI::ContentSizeFitter::FitMode;

void SmartContentSizeFitter::OnEnable() {
  // Still asks for a layout pass as the plain fitter does: without one an element enabled
  // with nothing else changing would stay unfitted.
  SetDirty();
  MeasurePreservedOffset();
  if (_frameRefreshDelay >= 0) StartCoroutine(RefreshAfterFrames(_frameRefreshDelay));
}

void SmartContentSizeFitter::OnRectTransformDimensionsChange() {
  ContentSizeFitter::OnRectTransformDimensionsChange();
  ResizeTransform();
}

Platform::Routine SmartContentSizeFitter::RefreshAfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await Platform::WaitForNextFrame{};
  // Measured again because sizes may have changed during the wait.
  MeasurePreservedOffset();
  ResizeTransform();
}

void SmartContentSizeFitter::MeasurePreservedOffset() {
  const Platform::UI::RectTransform* parent = _parentRectWithOffsets.Get();
  if (!parent) {
    _preservedParentOffsetPadding = Platform::Vector2::zero;
    return;
  }
  const Platform::Rect own = rectTransform().rect();
  _preservedParentOffsetPadding = {parent->rect().width - own.width, parent->rect().height - own.height};
}

// A 500-wide parent with paddings 20 and 30 and a kept difference of 50 limits the width to 400;
// without a parent there is no limit.
float SmartContentSizeFitter::ParentLimit(int axis) const {
  const Platform::UI::RectTransform* parent = _parentRectWithPadding.Get();
  if (!parent) return Mathf::Infinity;
  return parent->rect().size()[axis] - _bottomLeftPadding[axis] - _topRightPadding[axis] -
         _preservedParentOffsetPadding[axis];
}

void SmartContentSizeFitter::ResizeTransform() {
  if (!IsActive()) return;
  Platform::UI::RectTransform& rect = rectTransform();
  Platform::Vector2 size = rect.sizeDelta();
  const float minimum[2] = {_minWidth, _minHeight};
  const float maximum[2] = {_maxWidth, _maxHeight};
  const FitMode fits[2] = {horizontalFit(), verticalFit()};
  for (int axis = 0; axis < 2; ++axis) {
    float& value = size[axis];
    if (fits[axis] != FitMode::PreferredSize || value < 0.0f) continue;
    // With minimum 100 and maximum 200, a size of 60 becomes 100 and one of 300 stays 300, since
    // the upper bound is never below the size.
    value = Mathf::Clamp(value, Mathf::Max(minimum[axis], 0.0f), Mathf::Max(Mathf::Max(maximum[axis], value), 0.0f));
    // Runs after the minimum, so a small parent can push the size below it.
    value = Mathf::Min(value, ParentLimit(axis));
  }
  if (fits[0] == FitMode::Unconstrained && fits[1] == FitMode::Unconstrained && _applyPaddingRegardless)
    for (int axis = 0; axis < 2; ++axis) size[axis] = Mathf::Min(size[axis], ParentLimit(axis));
  rect.SetSizeDelta(size);
}

}  // namespace Tessarine::UIKit
