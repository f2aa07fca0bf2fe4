#pragma once
// SmartContentSizeFitter: a content-size fitter that also keeps a fitted size above given
// minimums and inside a parent's size less margins. It applies its rules after the
// fitter's own reaction to every size change of its rectangle, and on demand.

#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Tessarine::UIKit {

class SmartContentSizeFitter : public Platform::UI::ContentSizeFitter {
 public:
  // --- editor settings ---
  float _minWidth = 0.0f;   // negative values act as 0
  float _minHeight = 0.0f;
  // Never shrink the fitted size: the upper bound is the larger of these and the size.
  float _maxWidth = 0.0f;
  float _maxHeight = 0.0f;
  int _frameRefreshDelay = -1;  // frames after enabling before one extra resize; negative: none
  bool _applyPaddingRegardless = false;  // the parent limit applies with both axes unconstrained
  // A parent whose size difference to this element is kept (measured when enabled).
  Platform::Ref<Platform::UI::RectTransform> _parentRectWithOffsets;
  // The parent whose size, less the paddings and that difference, limits this element.
  Platform::Ref<Platform::UI::RectTransform> _parentRectWithPadding;
  Platform::Vector2 _bottomLeftPadding;  // x for width, y for height
  Platform::Vector2 _topRightPadding;

  // Applies the size rules once.
  void ResizeTransform();
  Platform::Vector2 preservedParentOffsetPadding() const noexcept { return _preservedParentOffsetPadding; }

 protected:
  // Measures the offset to keep and, with a frame delay, resizes once more after it.
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override;

 private:
  void MeasurePreservedOffset();
  float ParentLimit(int axis) const;
  Platform::Routine RefreshAfterFrames(int frames);

  Platform::Vector2 _preservedParentOffsetPadding;
};

}  // namespace Tessarine::UIKit
