/*
 * Turns a press, drag and release into a direction at most 1 long and drives the wheel from it. A
 * press records its point as the centre and opens the wheel, drags are measured from that point,
 * and the release sends and then closes. In between, the wheel polls the deflection from its own
 * update.
 */
#include "game/ui/emotes/EmoteJoystick.hpp"

#include "game/ui/emotes/EmoteWheel.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace SKV::UI {

void EmoteJoystick::OnPointerDown(Platform::UI::PointerEventData& eventData) {
  Press(eventData.position);
  EmoteWheel* wheel = m_emoteWheel.Get();
  if (wheel && wheel->state != EmoteWheel::EmoteWheelState::Open) wheel->OpenEmotes();
}

void EmoteJoystick::OnDrag(Platform::UI::PointerEventData& eventData) {
  // With a range of 100, a drag of (30, 40) pixels gives (0.3, 0.4); one of (300, 400) gives (3,
  // 4) and is shortened to (0.6, 0.8).
  Platform::Vector2 offset = (eventData.position - m_pressPoint) / (HandleRange > 0.0f ? HandleRange : 1.0f);
  if (offset.sqrMagnitude() > 1.0f) offset = offset.normalized();
  m_direction = offset;
}

void EmoteJoystick::OnPointerUp(Platform::UI::PointerEventData&) {
  EmoteWheel* wheel = m_emoteWheel.Get();
  // Sending comes first: Release zeroes the deflection tested here, and closing the wheel forgets
  // the highlighted slot.
  if (wheel && SquaredDeflection() > MinDelta) wheel->SendEmote();
  Release();
  HandleJoystickRelease();
}

void EmoteJoystick::OnApplicationFocus(bool) {
  Release();
  HandleJoystickRelease();
}

void EmoteJoystick::HandleJoystickRelease() {
  if (EmoteWheel* wheel = m_emoteWheel.Get()) wheel->CloseEmoteWheel();
  if (Platform::UI::RectTransform* holder = m_parent.Get()) {
    holder->transform().SetLocalPosition(m_initialPosition);
    holder->gameObject().SetActive(true);
  }
}

// The holder jumps under the finger, so the stick's centre is where it was pressed.
void EmoteJoystick::Press(Platform::Vector2 screenPoint) {
  m_pressPoint = screenPoint;
  m_direction = Platform::Vector2::zero;
  // Without a parent rectangle or a hit on its plane the holder stays where it is, but the press
  // still counts.
  Platform::UI::RectTransform* holder = m_parent.Get();
  Platform::Transform* area = holder ? holder->transform().parent() : nullptr;
  Platform::UI::RectTransform* areaRect = area ? Platform::UI::RectTransform::Find(area->gameObject()) : nullptr;
  Platform::Vector3 world;
  if (areaRect &&
      Platform::UI::RectTransformUtility::ScreenPointToWorldPointInRectangle(*areaRect, screenPoint, nullptr, world))
    holder->transform().SetPosition(world);
}

void EmoteJoystick::Release() { m_direction = Platform::Vector2::zero; }

}  // namespace SKV::UI
