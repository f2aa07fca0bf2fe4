#pragma once
// What the services root needs of the two buttons it places in the game's toolbar: the
// season pass's profile button and the rich inbox's button. Their owners derive from these.

#include <functional>

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class ScreenProfileButton : public Platform::Behaviour {
 public:
  virtual void SetShadowActive(bool active) = 0;
};

class InboxNotification : public Platform::Behaviour {
 public:
  virtual void SetShadowActive(bool active) = 0;
  virtual void SetOnClickListener(std::function<void()> action) = 0;
};

}  // namespace Quillarc
