#pragma once
// A state of the race machine, and its initialise contract: it keeps the race's main state,
// through which it reaches the pieces its siblings share.

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/State.hpp"
#include "game/core/states/StateConfig.hpp"

namespace SKV::States {

class GameplayState;

class IGameplaySubState {
 public:
  virtual ~IGameplaySubState() = default;
  virtual void Initialise(GameplayState& state, const GameplayConfig& config) = 0;
};

template <typename TSubStateEnum>
class GameplaySubState : public State<EGameplayState, TSubStateEnum>, public IGameplaySubState {
 public:
  using State<EGameplayState, TSubStateEnum>::ChangeState;

  void Initialise(GameplayState& state, const GameplayConfig& config) override { _mainState = &state; }

 protected:
  explicit GameplaySubState(StateMachine<EGameplayState>& parentStateMachine)
      : State<EGameplayState, TSubStateEnum>(parentStateMachine) {}

  GameplayState* _mainState = nullptr;
};

}  // namespace SKV::States
