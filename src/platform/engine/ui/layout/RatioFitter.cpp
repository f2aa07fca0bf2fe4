/*
 * Resizes a rect to a fixed shape within or around its parent. Setters, enabling and size changes
 * all lead to Fit.
 */
#include "platform/engine/ui/layout/RatioFitter.hpp"

#include <algorithm>

#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
  m_aspectMode = mode;
  Fit();
}

// The lower bound also keeps Fit's division by the ratio away from zero.
void AspectRatioFitter::SetAspectRatio(float ratio) {
  // A ratio of zero or less has no shape to keep.
  m_aspectRatio = std::max(ratio, 0.001f);
  Fit();
}

void AspectRatioFitter::Fit() {
  if (m_fitting || m_aspectMode == AspectMode::None) return;
  RectTransform* rect = &RectTransform::Of(gameObject());
  const RectTransform* parent = rect->parentRect();
  if (!parent) return;
  const float parentWidth = parent->rect().width, parentHeight = parent->rect().height;
  if (parentWidth <= 0.0f || parentHeight <= 0.0f) return;
  // For a 200 by 100 parent and ratio 1, EnvelopeParent lets the width lead and gives 200 by 200,
  // while FitInParent follows the height and gives 100 by 100.
  const bool widthLeads = (m_aspectMode == AspectMode::EnvelopeParent) == (parentWidth / parentHeight > m_aspectRatio);
  const float width = widthLeads ? parentWidth : parentHeight * m_aspectRatio;
  const float height = widthLeads ? parentWidth / m_aspectRatio : parentHeight;
  m_fitting = true;  // the resize below calls back here
  rect->SetAnchorsSizeAndPosition({0.5f, 0.5f}, {0.5f, 0.5f}, {width, height}, {0.0f, 0.0f});
  m_fitting = false;
}

}  // namespace Platform::UI
