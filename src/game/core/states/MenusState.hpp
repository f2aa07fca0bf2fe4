#pragma once
// The menus main state: owns the hub, garage, unlock and level-select sub-states. Leaving it
// resets its machine to None, so coming back never re-enters the sub-state it was left in.

#include <memory>

#include "game/core/states/GarageState.hpp"
#include "game/core/states/HubState.hpp"
#include "game/core/states/LevelSelectState.hpp"
#include "game/core/states/MainState.hpp"
#include "game/core/states/UnlockState.hpp"

namespace SKV::States {

class MenusState : public MainState<EMenusState> {
 public:
  explicit MenusState(StateMachine<SKV::MainState>& parentStateMachine);

  void Initialise(const StateConfig& config) override;
  void Exit(EnumValue nextState) override;

  HubState& Hub() { return *_hubState; }
  GarageState& Garage() { return *_garageState; }
  UnlockState& Unlock() { return *_unlockState; }
  LevelSelectState& LevelSelect() { return *_levelSelectState; }

 private:
  std::unique_ptr<HubState> _hubState;
  std::unique_ptr<GarageState> _garageState;
  std::unique_ptr<UnlockState> _unlockState;
  std::unique_ptr<LevelSelectState> _levelSelectState;
  MenusConfig _config;
};

}  // namespace SKV::States
