#pragma once
// A floating one-finger joystick inside its rectangle that steers the player's ship: it
// compares the way the finger dragged with the ship's heading and drives the ship's input
// directly. Within a cone around the heading both thrusters fire; a drag clockwise of the
// heading adds an analogue amount on the right thruster, anticlockwise on the left, growing
// with the angle and the drag's length. The mouse works as one finger in frames with no
// touches.
//
// The player's ship must exist when the joystick is created: it takes the ship's
// orientation and input then.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {
class ShipInput;
}

namespace Assets::Scripts::Controller::Ui {

class ShipControl_SingleJoystick : public Platform::Behaviour {
 public:
  // --- editor settings ---
  float joystickRange = 100.0f;  // screen pixels the knob follows the finger
  Platform::Ref<Platform::UI::RectTransform> joyStickImage;
  Platform::Ref<Platform::UI::RectTransform> backgroundImage;
  float fullAccDiff = 90.0f;          // half-angle of the both-thrusters cone
  float turnDampening = 45.0f;        // angle at which the turning thruster is at full strength
  float joystickDistanceRange = 1.0f;  // share of joystickRange that counts as a full drag
  Platform::AnimationCurve rotatePadding = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  bool MovingJoystick() const noexcept { return movingJoystick; }
  int ActiveTouchId() const noexcept { return activeTouchId; }
  float LeftBoosterAmount() const noexcept { return leftBoosterAmount; }
  float RightBoosterAmount() const noexcept { return rightBoosterAmount; }
  bool BothBoostersActive() const noexcept { return bothBoostersActive; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HandleTouches();
  void HandleMouse();
  void Press(Platform::Vector2 point);
  void Move(Platform::Vector2 point);
  void Release();
  void UpdateDirection(Platform::Vector2 point);
  void UpdateTurn(float angle, float share);
  float Heading() const;
  void SendToShip();
  void ShowGraphics(bool shown);

  Platform::Ref<Platform::UI::RectTransform> m_area;
  Platform::Ref<Platform::Transform> shipTransform;
  Platform::Ref<SKV::ShipInput> shipInput;
  bool movingJoystick = false;
  Platform::Vector2 pressOrigin;
  int activeTouchId = -1;
  bool isMouseActive = false;
  bool bothBoostersActive = false;
  bool boostingBoth = false;
  float leftBoosterAmount = 0.0f;
  float rightBoosterAmount = 0.0f;
  bool leftBoosterActive = false;
  bool rightBoosterActive = false;
};

}  // namespace Assets::Scripts::Controller::Ui
