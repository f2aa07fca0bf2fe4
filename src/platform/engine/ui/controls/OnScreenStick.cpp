/*
 * Turns a press and drag into a capped offset from the press point, which both shifts the knob
 * from its position at Start and, divided by the range, drives the gamepad's left stick.
 */
#include "platform/engine/ui/controls/OnScreenStick.hpp"

#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

void OnScreenStick::Start() { m_startPosition = rectTransform().anchoredPosition(); }

void OnScreenStick::OnPointerDown(PointerEventData& eventData) { m_pointerDownPosition = eventData.position; }

void OnScreenStick::OnDrag(PointerEventData& eventData) {
  Vector2 delta = eventData.position - m_pointerDownPosition;
  delta = Vector2::ClampMagnitude(delta, m_movementRange);
  rectTransform().SetAnchoredPosition(m_startPosition + delta);
  // With a range of 50, a 25 pixel drag sends 0.5; a range of 0 sends rest instead of dividing by
  // zero.
  Send(m_movementRange > 0.0f ? delta / m_movementRange : Vector2{});
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
  rectTransform().SetAnchoredPosition(m_startPosition);
  Send({});
}

void OnScreenStick::Send(Vector2 value) {
  m_value = value;
  Gamepad::SetLeftStick(value.x, value.y);
}

}  // namespace Platform::UI
