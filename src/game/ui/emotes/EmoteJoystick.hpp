#pragma once
// The race's emote joystick: a floating stick that shows up where it is pressed and opens the
// emote wheel; dragging points the wheel's arrow, releasing far enough from the centre sends
// the emote under it. Either way the wheel closes and the stick's holder goes back to rest.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace SKV::UI {

class EmoteWheel;

class EmoteJoystick final : public Platform::Behaviour,
                            public Platform::UI::IPointerDownHandler,
                            public Platform::UI::IDragHandler,
                            public Platform::UI::IPointerUpHandler {
 public:
  Platform::Ref<Platform::UI::RectTransform> m_parent;
  Platform::Ref<EmoteWheel> m_emoteWheel;
  // Compared with the squared deflection.
  float MinDelta = 0.25f;
  Platform::Vector3 m_initialPosition;
  // Screen pixels from the press to a full deflection.
  float HandleRange = 100.0f;

  // -1..1 per axis, at most 1 long; zero while not pressed.
  Platform::Vector2 Direction() const noexcept { return m_direction; }
  float SquaredDeflection() const noexcept { return m_direction.sqrMagnitude(); }

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override;
  // The application gaining or losing focus (from the engine): a press that was running is
  // dropped, the wheel closes and the stick goes back to rest.
  void OnApplicationFocus(bool hasFocus) override;
  void HandleJoystickRelease();

 private:
  void Press(Platform::Vector2 screenPoint);
  void Release();

  Platform::Vector2 m_pressPoint;
  Platform::Vector2 m_direction;
};

}  // namespace SKV::UI
