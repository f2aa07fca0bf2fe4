/*
 * Looks up the object's rect transform once and caches the reference; when that reference has gone
 * empty, RectTransform::Of supplies a fresh one.
 */
#include "platform/engine/ui/UIBehaviour.hpp"

#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

RectTransform& UIBehaviour::rectTransform() const {
  if (RectTransform* rect = m_rectTransform.Get()) return *rect;
  RectTransform& rect = RectTransform::Of(gameObject());
  m_rectTransform = rect;
  return rect;
}

void UIBehaviour::OnAttached() { m_rectTransform = RectTransform::Of(gameObject()); }

}  // namespace Platform::UI
