#pragma once
// A state of the top machine (menus, matchmaking, a race), and its initialise contract.

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/State.hpp"
#include "game/core/states/StateConfig.hpp"

namespace SKV::States {

class IMainState {
 public:
  virtual ~IMainState() = default;
  virtual void Initialise(const StateConfig& config) = 0;
};

template <typename TSubStateEnum>
class MainState : public State<SKV::MainState, TSubStateEnum>, public IMainState {
 public:
  using State<SKV::MainState, TSubStateEnum>::ChangeState;

  void Initialise(const StateConfig& config) override {}

 protected:
  explicit MainState(StateMachine<SKV::MainState>& parentStateMachine)
      : State<SKV::MainState, TSubStateEnum>(parentStateMachine) {}
};

}  // namespace SKV::States
