#pragma once
// The bounce a pressed button plays. The menus build the animation itself; the rest of the
// game only asks a button's object for it and calls Pressed().

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class Bounce_ButtonAnimation : public Platform::Behaviour {
 public:
  // Plays the pressed bounce.
  virtual void Pressed() = 0;
};

}  // namespace SKV
