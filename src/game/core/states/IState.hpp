#pragma once
// The contract of a state of the game flow. Values arrive boxed (EnumValue): a sub-state's
// Exit hears the next sub-state when its own machine moves on, and the next main state when
// its main state is left.

#include "game/core/util/EnumValue.hpp"

namespace SKV::States {

class IState {
 public:
  virtual ~IState() = default;

  virtual void Enter(EnumValue previous) = 0;
  virtual void Update() = 0;
  virtual void Exit(EnumValue next) = 0;
  // Changes this state's own sub-state.
  virtual void ChangeState(EnumValue state) = 0;
  // The current sub-state value, or null without sub-states.
  virtual EnumValue GetSubStateEnum() const = 0;
  // The current sub-state object, or null.
  virtual IState* GetSubState() const = 0;
};

}  // namespace SKV::States
