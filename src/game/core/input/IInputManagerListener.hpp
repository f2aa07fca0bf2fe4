/*
 * Hears from InputManager when input is switched; the default handler ignores it.
 */
#pragma once

namespace SKV::Managers {

class IInputManagerListener {
 public:
  virtual ~IInputManagerListener() = default;
  virtual void OnInputStateChanged(bool inputEnabled) {}
};

}  // namespace SKV::Managers
