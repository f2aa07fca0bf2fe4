#pragma once
// The base of the scene transitions of the menus: where the transition leads, whether it is
// moving on (1) or off (2) or idle (0), and whether it fully covers the screen. The base's
// operations do nothing.

#include "game/core/util/EnumValue.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class SceneTransition : public Platform::Behaviour {
 public:
  EnumValue NextState;
  int transitioning = 0;
  bool on = false;

  virtual void TransitionState(int transition) {}
  virtual void BeginTransition(EnumValue next, Platform::Vector3 targetPosition) {}
  virtual void BeginDetransition() {}
  virtual void ForceActive(bool active) {}
};

}  // namespace SKV
