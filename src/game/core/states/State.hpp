#pragma once
// The base of every game-flow state: it knows the machine that holds it and may own a machine
// of sub-states, to which it passes Enter, Update and Exit. A state with sub-states creates
// that machine in its constructor and registers its sub-states there.

#include <memory>

#include "game/core/states/IState.hpp"
#include "game/core/states/StateMachine.hpp"

namespace SKV::States {

template <typename TParentStateEnum, typename TSubStateEnum>
class State : public IState {
 public:
  void Enter(EnumValue previousState) override {
    if (_subStateMachine) _subStateMachine->Enter(previousState);
  }
  void Update() override {
    if (_subStateMachine) _subStateMachine->Update();
  }
  void Exit(EnumValue nextState) override {
    if (_subStateMachine) _subStateMachine->Exit(nextState);
  }
  // A value of another enumeration is ignored.
  void ChangeState(EnumValue stateEnum) override {
    if (!_subStateMachine) return;
    if (auto value = stateEnum.As<TSubStateEnum>()) _subStateMachine->ChangeState(*value);
  }
  // The sub-machine's value (None included), or null without a sub-machine.
  EnumValue GetSubStateEnum() const override {
    return _subStateMachine ? EnumValue(_subStateMachine->CurrentEnum()) : EnumValue();
  }
  IState* GetSubState() const override { return _subStateMachine ? _subStateMachine->GetCurrentState() : nullptr; }

  void ChangeState(TSubStateEnum stateEnum) {
    if (_subStateMachine) _subStateMachine->ChangeState(stateEnum);
  }
  void ChangeStateSilently(TSubStateEnum stateEnum) {
    if (_subStateMachine) _subStateMachine->ChangeStateSilently(stateEnum);
  }

  // This state's machine of sub-states, or null.
  StateMachine<TSubStateEnum>* SubStateMachine() const { return _subStateMachine.get(); }

 protected:
  explicit State(StateMachine<TParentStateEnum>& parentStateMachine) : _parentStateMachine(parentStateMachine) {}

  StateMachine<TParentStateEnum>& _parentStateMachine;
  std::unique_ptr<StateMachine<TSubStateEnum>> _subStateMachine;
};

}  // namespace SKV::States
