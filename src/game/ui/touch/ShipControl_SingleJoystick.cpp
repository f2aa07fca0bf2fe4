/*
 * Turns a drag into thruster commands in two stages. The touch or mouse handler first updates the
 * joystick's state: whether it is held, whether both thrusters fire and how strongly each side
 * turns. SendToShip then compares that state with what it last sent and passes the difference to
 * the ship's input. Release only clears the held state, so the thrusters stop through the
 * SendToShip call that ends every Update.
 */
#include "game/ui/touch/ShipControl_SingleJoystick.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/touch/TouchArea.hpp"
#include "platform/engine/input/InputDevices.hpp"

namespace Assets::Scripts::Controller::Ui {

void ShipControl_SingleJoystick::Awake() {
  m_area = &Platform::UI::RectTransform::Of(gameObject());
  ShowGraphics(false);
  // If any step of this lookup finds nothing, both references stay empty: the heading then counts
  // as 0 and no command is sent, though the joystick still moves on screen.
  if (auto* ships = SKV::GameManager::Get<SKV::Managers::ShipManager>())
    if (SKV::NetworkedShip* player = ships->GetPlayerShip())
      if (SKV::Ship* ship = player->shipControl.Get()) {
        shipTransform = &ship->transform();
        shipInput = ship->GetComponent<SKV::ShipInput>();
      }
  boostingBoth = false;
  leftBoosterActive = false;
  rightBoosterActive = false;
}

void ShipControl_SingleJoystick::Update() {
  const Platform::Touchscreen* screen = Platform::Touchscreen::current();
  if (screen && !screen->frameTouches().empty())
    HandleTouches();
  else
    HandleMouse();
  SendToShip();
}

void ShipControl_SingleJoystick::HandleTouches() {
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
      if (touch->fingerId == activeTouchId) Release();
      break;
    case Platform::TouchPhase::Began:
      break;
  }
}

void ShipControl_SingleJoystick::HandleMouse() {
  const Platform::Mouse* mouse = Platform::Mouse::current();
  if (!mouse || !m_area) return;
  const Platform::InputControl& button = mouse->button(Platform::MouseButton::Left);
  // Only a press that starts inside the area takes the joystick, and not while a finger holds it.
  // The drag may then leave the area.
  if (button.wasPressedThisFrame() && !movingJoystick && ContainsScreenPoint(*m_area, mouse->position())) {
    isMouseActive = true;
    Press(mouse->position());
  }
  // A joystick held by touch has this flag unset, so a mouse button that is up cannot release it.
  if (!isMouseActive) return;
  if (button.isPressed())
    Move(mouse->position());
  else
    Release();
}

void ShipControl_SingleJoystick::Press(Platform::Vector2 point) {
  movingJoystick = true;
  pressOrigin = point;
  ShowGraphics(true);
  PlaceAt(backgroundImage.Get(), point);
  PlaceAt(joyStickImage.Get(), point);
  UpdateDirection(point);
}

void ShipControl_SingleJoystick::Move(Platform::Vector2 point) {
  if (!movingJoystick) return;
  const Platform::Vector2 d = point - pressOrigin;
  const Platform::Vector2 knob = pressOrigin + UnitOrZero(d) * std::min(d.magnitude(), joystickRange);
  PlaceAt(joyStickImage.Get(), knob);
  // The knob, not the finger: the drag used below never passes the joystick's range.
  UpdateDirection(knob);
}

void ShipControl_SingleJoystick::Release() {
  movingJoystick = false;
  isMouseActive = false;
  activeTouchId = -1;
  ShowGraphics(false);
}

void ShipControl_SingleJoystick::UpdateDirection(Platform::Vector2 point) {
  const Platform::Vector2 d = point - pressOrigin;
  const float length = d.magnitude();
  const float angle = DragAngle(UnitOrZero(d));
  // The cone is tested on both sides of the heading. With fullAccDiff at 90 and a heading of 0, a
  // drag at 60 degrees fires both thrusters, while one at 120 leaves only the turn.
  const float delta = SignedAngleDifference(Heading(), angle);
  // A press that has not moved yet fires both thrusters.
  bothBoostersActive = !(length > 0.0f && std::abs(delta) > fullAccDiff);
  if (length > 0.0f) UpdateTurn(angle, length / (joystickDistanceRange * joystickRange));
}

// The strength is the angle's share times the curve's value for the drag's length, each input
// capped at 1. With the default settings, a heading of 350, a drag angle of 20 and half the full
// length give a delta of 30, so 30/45 * 0.5, about 0.33, on the right. The other side is set to 0,
// so the two never turn against each other. turnDampening is a divisor and has to be above zero.
void ShipControl_SingleJoystick::UpdateTurn(float angle, float share) {
  const float delta = SignedAngleDifference(Heading(), angle);
  const float amount = std::min(std::abs(delta) / turnDampening, 1.0f) * rotatePadding.Evaluate(std::min(share, 1.0f));
  if (delta >= 0.0f) {
    rightBoosterAmount = amount;
    leftBoosterAmount = 0.0f;
  } else {
    leftBoosterAmount = amount;
    rightBoosterAmount = 0.0f;
  }
}

float ShipControl_SingleJoystick::Heading() const {
  const Platform::Transform* ship = shipTransform.Get();
  if (!ship) return 0.0f;
  // fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330 below.
  float heading = std::fmod(ship->eulerAngles().z, 360.0f);
  return heading < 0.0f ? heading + 360.0f : heading;
}

// Switches are sent only when they change, amounts in every frame while above zero. Right amounts
// of 0.4, 0.6 and 0 in three frames give RightBoost(true) with 0.4, then 0.6 alone, then
// RightBoost(false) with 0. The sent flags change even without an input.
void ShipControl_SingleJoystick::SendToShip() {
  SKV::ShipInput* input = shipInput.Get();
  if (!movingJoystick) {
    leftBoosterAmount = 0.0f;
    rightBoosterAmount = 0.0f;
    bothBoostersActive = false;
    if (boostingBoth) {
      if (input) input->BoostBoth(false);
      boostingBoth = false;
    }
  } else if (bothBoostersActive != boostingBoth) {
    if (input) input->BoostBoth(bothBoostersActive);
    boostingBoth = bothBoostersActive;
  }
  const auto side = [input](bool isLeft, float amount, bool& active) {
    if (amount > 0.0f) {
      if (!active) {
        if (input) isLeft ? input->LeftBoost(true) : input->RightBoost(true);
        active = true;
      }
      if (input) input->BoostAnalogue(isLeft, amount);
    } else if (active) {
      // An analogue 0 too: the stick flag and the amount must not outlive the finger, or the
      // ship would go on turning on the last amount.
      if (input) {
        isLeft ? input->LeftBoost(false) : input->RightBoost(false);
        input->BoostAnalogue(isLeft, 0.0f);
      }
      active = false;
    }
  };
  side(false, rightBoosterAmount, rightBoosterActive);
  side(true, leftBoosterAmount, leftBoosterActive);
}

void ShipControl_SingleJoystick::ShowGraphics(bool shown) {
  if (Platform::UI::RectTransform* base = backgroundImage.Get()) base->gameObject().SetActive(shown);
  if (Platform::UI::RectTransform* knob = joyStickImage.Get()) knob->gameObject().SetActive(shown);
}

}  // namespace Assets::Scripts::Controller::Ui
