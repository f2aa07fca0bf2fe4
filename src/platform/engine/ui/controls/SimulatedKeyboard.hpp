#pragma once
// SimulatedKeyboard: the on-screen keyboard that a focused InputField stands for. Typing a
// character or an editing key presses one of its keys; ending the edit with Submit presses
// its done key. Each press sounds what the game handed it, in the current engine only: each
// simulated device has its own keyboard.

#include <functional>

namespace Platform::UI {

class SimulatedKeyboard {
 public:
  using Sound = std::function<void()>;

  // None: that key is silent.
  static void SetKeySound(Sound sound);
  static void SetDoneSound(Sound sound);

  // What the field calls.
  static void PressKey();
  static void PressDone();
};

}  // namespace Platform::UI
