/*
 * Requests a layout rebuild starting from the element's own rect, but only while its object is
 * active in the hierarchy.
 */
#include "platform/engine/LayoutElement.hpp"

#include "platform/engine/LayoutRebuilder.hpp"
#include "platform/engine/RectTransform.hpp"

namespace Platform::UI {

void LayoutElement::SetDirty() {
  if (gameObject().activeInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace Platform::UI
