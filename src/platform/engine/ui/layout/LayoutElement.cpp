/*
 * Marks the layout for rebuild while the object is active, even if this component itself is
 * disabled.
 */
#include "platform/engine/ui/layout/LayoutElement.hpp"

#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

void LayoutElement::SetDirty() {
  if (gameObject().activeInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace Platform::UI
