#pragma once
// The game flow: a top machine over MainState whose menus and race states each own a machine
// of sub-states. It runs inside this manager's update, and ChangeState (or TransitionState,
// behind the transition cover) is the one way to change it. Every change is told to the
// listeners and sets the audio mix for the new state.

#include <memory>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/states/race/GameplayState.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/core/states/MatchMakingState.hpp"
#include "game/core/states/MenusState.hpp"
#include "game/core/states/StateMachine.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IAudioManager;
class ITransitionManager;
class OnboardingManager;

class StateManager : public GameSystem<IStateManagerListener> {
 public:
  static constexpr EManagers kManagerSlot = EManagers::StateManager;
  StateManager();
  ~StateManager() override;

  // Builds the tree; no state is entered until the first change.
  void Initialise(const GameManagerConfig& config) override;
  void Update() override;

  // Changes the game flow to a MainState, EMenusState or EGameplayState value; anything else
  // is ignored, and so is the current state unless forced. A state whose Enter or Exit throws
  // is logged; the change is still announced.
  void ChangeState(EnumValue state, bool force = false);
  // The same once the transition cover is full. The screen stays covered: the state entered
  // clears it when its screen is ready.
  void TransitionState(EnumValue state);

  SKV::MainState CurrentMainState() const { return _stateMachine.CurrentEnum(); }
  // The deepest current state: the current main state's sub-state (None included) when it
  // has sub-states, else the main state itself.
  EnumValue GetCurrentState() const;
  // The current sub-state object when there is one, else the main state object; null before
  // the first change.
  States::IState* GetCurrentStateImplementaiton() const;
  bool IsInState(EnumValue state) const { return state == GetCurrentState(); }
  // The deepest state before the last change; null before the first.
  EnumValue PreviousStateEnum() const { return _previousStateEnum; }

  bool InMenu() const;
  bool InMatchmaking() const;
  bool InNotStartedState() const;
  bool InReadyState() const;
  bool InLobby() const;
  bool InPlayState() const;
  bool InPlacementState() const;
  bool InSpectateState() const;
  bool InLevelCompleteState() const;
  bool InGame() const;

  States::StateMachine<SKV::MainState>& MainStateMachine() { return _stateMachine; }
  States::MenusState& MenusMainState() { return *_menusMainState; }
  States::MatchMakingState& MatchMakingMainState() { return *_matchMakingMainState; }
  States::GameplayState& GameplayMainState() { return *_gameplayMainState; }

 private:
  ManagerRef<IAudioManager> _audioManager;
  ManagerRef<ITransitionManager> _transitionManager;
  ManagerRef<OnboardingManager> _onboardingManager;
  StateConfig _config;
  States::StateMachine<SKV::MainState> _stateMachine;
  std::unique_ptr<States::MenusState> _menusMainState;
  std::unique_ptr<States::MatchMakingState> _matchMakingMainState;
  std::unique_ptr<States::GameplayState> _gameplayMainState;
  EnumValue _previousStateEnum;
};

}  // namespace SKV::Managers
