/*
 * Computes one factor from the height first, then switches to the width-based factor when the
 * width breaks the chosen mode. RescaleChild divides by the size that Awake records, and returns
 * while either side of it is zero.
 */
#include "kit/uikit/layout/ScaleToFit.hpp"

#include <cmath>

#include "platform/engine/core/Transform.hpp"

void ScaleToFit::Awake() {
  if (const Platform::UI::RectTransform* child = _childTransform.Get()) _childStartingSize = child->rect();
}

void ScaleToFit::RescaleChild() {
  Platform::UI::RectTransform* child = _childTransform.Get();
  const Platform::Rect natural = _childStartingSize;
  if (!child || natural.width == 0.0f || natural.height == 0.0f) return;
  const Platform::Rect own = rectTransform().rect();
  // Paddings shrink the box to fit in and grow the box to cover.
  const float sign = _scaleMode == RescaleMode::FitInParent ? 1.0f : -1.0f;
  float scale = (own.height - sign * _verticalPadding) / natural.height;
  if (_scaleMode == RescaleMode::FitInParent) {
    // With no padding, a 200 by 100 child in a 300 by 300 box starts at 3; width 600 exceeds 300,
    // so the scale drops to 1.5.
    if (natural.width * scale > own.width - _horizontalPadding) scale = (own.width - _horizontalPadding) / natural.width;
  } else {
    // With the same sizes here, width 600 already covers 300, so 3 stays.
    if (natural.width * scale < own.width + _horizontalPadding) scale = (own.width + _horizontalPadding) / natural.width;
  }
  if (std::isinf(scale)) return;
  child->transform().SetLocalScale({scale, scale, scale});
}

void ScaleToFit::Update() {
  const Platform::UI::RectTransform* child = _childTransform.Get();
  if (!child || !_updateOnChildRectChange) return;
  const Platform::Rect current = child->rect();
  if (current.width == _childStartingSize.width && current.height == _childStartingSize.height) return;
  RescaleChild();
  _childStartingSize = current;
}
