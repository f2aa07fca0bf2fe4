/*
 * Resizes a rect to its own layout sizes, in two stages. Changes to the settings, enabling and
 * dimension changes only mark the rect for rebuild; the size is written when the layout calls
 * arrive, one axis at a time.
 */
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"

#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/layout/LayoutUtility.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (mode == m_horizontalFit) return;
  m_horizontalFit = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == m_verticalFit) return;
  m_verticalFit = mode;
  SetDirty();
}

// Marks directly instead of through SetDirty, so the request does not depend on what IsActive
// reports while disabling.
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void ContentSizeFitter::SetDirty() {
  if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = rectTransform();
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                        : LayoutUtility::GetPreferredSize(rect, axis);
  // The cast relies on RectTransform::Axis numbering horizontal 0 and vertical 1.
  rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace Platform::UI
