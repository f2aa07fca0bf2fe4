#pragma once
// OnScreenStick: the input package's on-screen stick. A pointer pressed on it and dragged
// moves the stick's knob (this object's rectangle) up to movementRange pixels from where the
// press began and feeds the offset, as a share of the range, to the gamepad's left stick;
// releasing puts the knob back and the stick to rest. The ship's bindings read that stick as
// they read a real one.

#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {

class OnScreenStick : public UIBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  float movementRange() const noexcept { return m_movementRange; }
  void SetMovementRange(float pixels) noexcept { m_movementRange = pixels; }
  // The value last sent to the stick, each component in -1..1.
  Vector2 value() const noexcept { return m_value; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  void Send(Vector2 value);

  float m_movementRange = 50.0f;
  Vector2 m_startPosition;  // the knob's resting anchored position
  Vector2 m_pointerDownPosition;
  Vector2 m_value;
};

}  // namespace Platform::UI
