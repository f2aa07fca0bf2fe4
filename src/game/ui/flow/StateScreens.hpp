#pragma once
// The screens one game-flow state shows: loaded when the state is entered, driven every frame
// while it is current, handed back when it is left. Each race state has its own.

#include "game/core/util/EnumValue.hpp"

namespace SKV::UI {

class StateScreens {
 public:
  virtual ~StateScreens() = default;
  virtual void Enter(EnumValue previous) {}
  // After the state's own update of the frame.
  virtual void Update() {}
  virtual void Exit(EnumValue next) {}
};

}  // namespace SKV::UI
