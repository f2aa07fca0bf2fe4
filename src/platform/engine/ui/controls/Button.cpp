/*
 * Raises onClick for left clicks and direct Press calls alike, while the button is active and
 * interactable.
 */
#include "platform/engine/ui/controls/Button.hpp"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  m_onClick.Invoke();
}

}  // namespace Platform::UI
