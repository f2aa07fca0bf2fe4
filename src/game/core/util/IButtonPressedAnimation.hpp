#pragma once
// What the core asks of a pressed button's animation (the menus' bouncing button): play it.

namespace SKV {

class IButtonPressedAnimation {
 public:
  virtual ~IButtonPressedAnimation() = default;
  virtual void Pressed() = 0;
};

}  // namespace SKV
