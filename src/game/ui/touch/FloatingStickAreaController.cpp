/*
 * Turns one finger's touches into the pointer events an on-screen stick expects. Each frame
 * ChooseTouch picks the touch to follow and gets Press as its callback; Update then passes the
 * touch's phase on to Move or Release. The three share one pointer event, so the stick sees a
 * press, its drags and its release as a single gesture.
 */
#include "game/ui/touch/FloatingStickAreaController.hpp"

#include <algorithm>

#include "game/ui/touch/TouchArea.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"

namespace Assets::Scripts::Controller::Ui {

void FloatingStickAreaController::Awake() {
  m_area = &Platform::UI::RectTransform::Of(gameObject());
  m_pointer.eventSystem = Platform::UI::EventSystem::current();
  ShowGraphics(false);
}

void FloatingStickAreaController::Update() {
  if (!m_area) return;
  const auto touch =
      ChooseTouch(*m_area, activeTouchId, movingJoystick, [this](Platform::Vector2 point) { Press(point); });
  if (!touch) return;
  switch (touch->phase) {
    case Platform::TouchPhase::Moved:
    case Platform::TouchPhase::Stationary:
      Move(touch->position);
      break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled:
      // Only the finger that holds the stick may let it go; another one lifting changes nothing.
      if (touch->fingerId == activeTouchId) Release();
      break;
    case Platform::TouchPhase::Began:
      break;
  }
}

void FloatingStickAreaController::Press(Platform::Vector2 point) {
  movingJoystick = true;
  pressOrigin = point;
  ShowGraphics(true);
  PlaceAt(backgroundImage.Get(), point);
  PlaceAt(joyStickImage.Get(), point);
  // A new event for each press, so nothing from the previous gesture carries over.
  m_pointer = Platform::UI::PointerEventData(Platform::UI::EventSystem::current());
  m_pointer.position = point;
  m_pointer.pressPosition = point;
  if (Platform::UI::OnScreenStick* control = stick.Get()) control->OnPointerDown(m_pointer);
}

void FloatingStickAreaController::Move(Platform::Vector2 point) {
  if (!movingJoystick) return;
  const Platform::Vector2 d = point - pressOrigin;
  // The knob stops at the stick's range while the event below gets the finger's real place. With a
  // range of 50, a drag of (60, 80) is 100 long and puts the knob at (30, 40) from the press
  // point. Without a stick the knob stays put.
  const float range = stick ? stick->movementRange() : 0.0f;
  PlaceAt(joyStickImage.Get(), pressOrigin + UnitOrZero(d) * std::min(d.magnitude(), range));
  // Must come before the position is overwritten, as it is measured from the previous one.
  m_pointer.delta = point - m_pointer.position;
  m_pointer.position = point;
  if (Platform::UI::OnScreenStick* control = stick.Get()) control->OnDrag(m_pointer);
}

void FloatingStickAreaController::Release() {
  if (Platform::UI::OnScreenStick* control = stick.Get()) control->OnPointerUp(m_pointer);
  movingJoystick = false;
  activeTouchId = -1;
  ShowGraphics(false);
}

void FloatingStickAreaController::ShowGraphics(bool shown) {
  if (Platform::UI::RectTransform* base = backgroundImage.Get()) base->gameObject().SetActive(shown);
  if (Platform::UI::RectTransform* knob = joyStickImage.Get()) knob->gameObject().SetActive(shown);
}

}  // namespace Assets::Scripts::Controller::Ui
