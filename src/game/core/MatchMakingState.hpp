#pragma once
// The wait while the networked race finds a session. Its loading screen and time-out come
// with the networked race; until then entering and leaving it change nothing.

#include "game/core/MainState.hpp"

namespace SKV::States {

class MatchMakingState : public MainState<ENone> {
 public:
  explicit MatchMakingState(StateMachine<SKV::MainState>& parentStateMachine) : MainState(parentStateMachine) {}

  void Initialise(const StateConfig& config) override { _config = config.MatchMakingConfig(); }

 private:
  MatchMakingConfig _config;
};

}  // namespace SKV::States
