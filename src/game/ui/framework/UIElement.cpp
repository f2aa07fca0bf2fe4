/*
 * Show and Hide set the flag before raising the event, so subscribers already read the new
 * visibility; the completion follows them.
 */
#include "game/ui/framework/UIElement.hpp"

namespace SKV::UI {

void UIElement::Show(Completed completed) {
  m_isVisible = true;
  m_onOpened.Invoke();
  if (completed) completed();
}

void UIElement::Hide(Completed completed) {
  m_isVisible = false;
  m_onClosed.Invoke();
  if (completed) completed();
}

void UIElement::Free() {
  m_onOpened.Clear();
  m_onClosed.Clear();
}

}  // namespace SKV::UI
