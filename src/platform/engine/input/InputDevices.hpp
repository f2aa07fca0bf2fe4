#pragma once
// The four devices of the input stand-in, one of each per engine. Tests and the program
// drive them through the static functions, which queue state for the input phase of the
// next frame (Keyboard::Press(Key::A), Gamepad::SetLeftStick(-0.7f, 0), Touchscreen::
// BeginTouch(0, {100, 200})); reading a device gives the state as last processed.
//
// Control names, as binding paths write them after the device ("<Gamepad>/leftStick/left"):
//   Keyboard     the key's name with a lower-case first letter: "a", "digit1", "numpad4",
//                "leftArrow", "space", "enter", "leftShift"...
//   Gamepad      "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
//                "rightShoulder", "start", "select", "leftStickPress", "rightStickPress",
//                "dpad/up", "dpad/down", "dpad/left", "dpad/right", "leftTrigger",
//                "rightTrigger" (0 to 1), and per stick ("leftStick", "rightStick") "x" and
//                "y" (-1 to 1) and the halves "left", "right", "up", "down" (0 to 1:
//                "left" is -x when x is negative, else 0)
//   Touchscreen  "press": 1 while any finger is down
//   Mouse        "leftButton", "rightButton", "middleButton"

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/input/InputDevice.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {

AERORIG_ENUM(Key, int, (A, 0), (B, 1), (C, 2), (D, 3), (E, 4), (F, 5), (G, 6), (H, 7), (I, 8), (J, 9),
             (K, 10), (L, 11), (M, 12), (N, 13), (O, 14), (P, 15), (Q, 16), (R, 17), (S, 18), (T, 19),
             (U, 20), (V, 21), (W, 22), (X, 23), (Y, 24), (Z, 25), (Digit0, 26), (Digit1, 27), (Digit2, 28),
             (Digit3, 29), (Digit4, 30), (Digit5, 31), (Digit6, 32), (Digit7, 33), (Digit8, 34), (Digit9, 35),
             (Numpad0, 36), (Numpad1, 37), (Numpad2, 38), (Numpad3, 39), (Numpad4, 40), (Numpad5, 41),
             (Numpad6, 42), (Numpad7, 43), (Numpad8, 44), (Numpad9, 45), (LeftArrow, 46), (RightArrow, 47),
             (UpArrow, 48), (DownArrow, 49), (Space, 50), (Enter, 51), (Escape, 52), (Tab, 53),
             (Backspace, 54), (LeftShift, 55), (RightShift, 56), (LeftCtrl, 57), (RightCtrl, 58),
             (LeftAlt, 59), (RightAlt, 60));

AERORIG_ENUM(GamepadButton, int, (ButtonSouth, 0), (ButtonEast, 1), (ButtonWest, 2), (ButtonNorth, 3),
             (LeftShoulder, 4), (RightShoulder, 5), (Start, 6), (Select, 7), (LeftStickPress, 8),
             (RightStickPress, 9), (DpadUp, 10), (DpadDown, 11), (DpadLeft, 12), (DpadRight, 13));

AERORIG_ENUM(MouseButton, int, (Left, 0), (Right, 1), (Middle, 2));

// How a finger's touch changed in the current frame.
AERORIG_ENUM(TouchPhase, int, (Began, 0), (Moved, 1), (Stationary, 2), (Ended, 3), (Canceled, 4));

struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
  Vector2 deltaPosition;  // how far the finger moved in this frame
};

class Keyboard final : public InputDevice {
 public:
  Keyboard();

  InputControl& key(Key key) const;
  bool IsPressed(Key key) const { return this->key(key).isPressed(); }

  // The current engine's keyboard; null without an engine.
  static Keyboard* current();
  static void Press(Key key);
  static void Release(Key key);
};

class Gamepad final : public InputDevice {
 public:
  Gamepad();

  InputControl& button(GamepadButton button) const;
  Vector2 leftStick() const;
  Vector2 rightStick() const;
  float leftTrigger() const;
  float rightTrigger() const;

  static Gamepad* current();
  static void Press(GamepadButton button);
  static void Release(GamepadButton button);
  // Each component is held to -1..1 (not a number counts as 0).
  static void SetLeftStick(float x, float y);
  static void SetRightStick(float x, float y);
  // Held to 0..1.
  static void SetLeftTrigger(float value);
  static void SetRightTrigger(float value);

 private:
  friend class InputSystem;
  int StickControl(bool left) const { return left ? m_leftStick : m_rightStick; }  // index of its "x"

  int m_leftStick = 0;
  int m_rightStick = 0;
  int m_leftTrigger = 0;
};

class Touchscreen final : public InputDevice {
 public:
  Touchscreen();

  // Fingers down, by touch id, with their screen positions.
  const std::map<int, Vector2>& touches() const noexcept { return m_touches; }
  int touchCount() const noexcept { return static_cast<int>(m_touches.size()); }
  InputControl& press() const { return *allControls()[0]; }
  // The touches of the current frame by touch id, each with its phase: the fingers down, and
  // those lifted in this frame (Ended, at their last position).
  const std::vector<Touch>& frameTouches() const noexcept { return m_frameTouches; }
  // The first touch of the frame, as a single-pointer gesture reads it: of this frame's touches,
  // the finger that went down first (lifted this frame or not); null without one.
  const Touch* firstTouch() const noexcept { return m_first < 0 ? nullptr : &m_frameTouches[static_cast<std::size_t>(m_first)]; }

  static Touchscreen* current();
  // A finger goes down; beginning a touch id that is down already moves it.
  static void BeginTouch(int touchId, Vector2 position);
  static void MoveTouch(int touchId, Vector2 position);
  // Ending a touch id that is not down does nothing.
  static void EndTouch(int touchId);

 private:
  friend class InputSystem;
  // Turns this frame's changes into frameTouches and forgets them.
  void EndFrame();

  std::map<int, Vector2> m_touches;
  std::map<int, TouchPhase> m_changes;  // began, moved or ended this frame
  std::map<int, Vector2> m_lifted;      // last positions of the fingers lifted this frame
  std::vector<Touch> m_frameTouches;
  std::map<int, std::uint64_t> m_downOrder;  // when each finger went down, in touches
  std::uint64_t m_downs = 0;
  std::map<int, Vector2> m_deltas;  // movement this frame
  int m_first = -1;                 // index of the first touch in m_frameTouches
};

class Mouse final : public InputDevice {
 public:
  Mouse();

  InputControl& button(MouseButton button) const;
  Vector2 position() const noexcept { return m_position; }

  static Mouse* current();
  static void Press(MouseButton button);
  static void Release(MouseButton button);
  static void SetPosition(Vector2 position);

 private:
  friend class InputSystem;
  Vector2 m_position;
};

}  // namespace Platform
