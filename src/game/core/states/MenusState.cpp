/*
 * Builds the menus main state, wiring its four sub-states to a machine that points at them without
 * owning them.
 */
#include "game/core/states/MenusState.hpp"

namespace SKV::States {

MenusState::MenusState(StateMachine<SKV::MainState>& parentStateMachine) : MainState(parentStateMachine) {
  // The machine comes first because each sub-state's constructor takes a reference to it.
  _subStateMachine = std::make_unique<StateMachine<EMenusState>>();
  _hubState = std::make_unique<HubState>(*_subStateMachine);
  _garageState = std::make_unique<GarageState>(*_subStateMachine);
  _unlockState = std::make_unique<UnlockState>(*_subStateMachine);
  _levelSelectState = std::make_unique<LevelSelectState>(*_subStateMachine);
  _subStateMachine->AddState(EMenusState::Hub, _hubState.get());
  _subStateMachine->AddState(EMenusState::Garage, _garageState.get());
  _subStateMachine->AddState(EMenusState::Unlock, _unlockState.get());
  _subStateMachine->AddState(EMenusState::LevelSelect, _levelSelectState.get());
}

void MenusState::Initialise(const StateConfig& config) {
  _config = config.MenusConfig();
  _hubState->Initialise(_config);
  _garageState->Initialise(_config);
  _unlockState->Initialise(_config);
  _levelSelectState->Initialise(_config);
}

void MenusState::Exit(EnumValue nextState) {
  // The open sub-state must hear its Exit before the reset; at None the machine finds no
  // registered state, so the reverse order would skip its clean-up.
  MainState::Exit(nextState);
  ChangeStateSilently(EMenusState::None);
}

}  // namespace SKV::States
