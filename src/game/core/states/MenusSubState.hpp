#pragma once
// A state of the menus machine (hub, garage, unlock, level select), and its initialise contract.

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/State.hpp"
#include "game/core/states/StateConfig.hpp"

namespace SKV::States {

class IMenusSubState {
 public:
  virtual ~IMenusSubState() = default;
  virtual void Initialise(const MenusConfig& config) = 0;
};

template <typename TSubStateEnum>
class MenusSubState : public State<EMenusState, TSubStateEnum>, public IMenusSubState {
 public:
  using State<EMenusState, TSubStateEnum>::ChangeState;

  void Initialise(const MenusConfig& config) override {}

 protected:
  explicit MenusSubState(StateMachine<EMenusState>& parentStateMachine)
      : State<EMenusState, TSubStateEnum>(parentStateMachine) {}
};

}  // namespace SKV::States
