/*
 * Drives the whole game flow from one top machine whose main states may hold machines of their
 * own. A request arrives as a boxed main, menus or gameplay value, and its enumeration decides
 * which machines move. Listeners and the audio mix hear of the change after the machines have run.
 * The queries work from the deepest current value, so they follow the same machines and keep no
 * copy.
 */
#include "game/core/states/StateManager.hpp"

#include <exception>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace SKV::Managers {

StateManager::StateManager() = default;
StateManager::~StateManager() = default;

void StateManager::Initialise(const GameManagerConfig& config) {
  _config = config.StateManagerConfig;
  _audioManager = GameManager::Get<IAudioManager>();
  _transitionManager = GameManager::Get<ITransitionManager>();
  _onboardingManager = GameManager::Get<OnboardingManager>();

  // The states keep a reference to the machine and the machine keeps plain pointers to them, so
  // both must live as long as the flow runs.
  _menusMainState = std::make_unique<States::MenusState>(_stateMachine);
  _matchMakingMainState = std::make_unique<States::MatchMakingState>(_stateMachine);
  _gameplayMainState = std::make_unique<States::GameplayState>(_stateMachine);
  _stateMachine.AddState(SKV::MainState::Menus, _menusMainState.get());
  _stateMachine.AddState(SKV::MainState::MatchMaking, _matchMakingMainState.get());
  _stateMachine.AddState(SKV::MainState::Gameplay, _gameplayMainState.get());

  _menusMainState->Initialise(_config);
  _matchMakingMainState->Initialise(_config);
  _gameplayMainState->Initialise(_config);

  GameSystem::Initialise(config);
}

void StateManager::Update() { _stateMachine.Update(); }

void StateManager::ChangeState(EnumValue state, bool force) {
  if (!state.Is<SKV::MainState>() && !state.Is<EMenusState>() && !state.Is<EGameplayState>()) return;
  // Force lets a repeat through this check, yet the machines still ignore their current value: a
  // forced Hub while in Hub closes popups and is announced, but runs no Exit or Enter.
  if (state == GetCurrentState() && !force) return;

  if (auto* ui = GameManager::Get<IUIManager>()) ui->CloseAllPopups();
  // A state's Enter may change the flow again before this change is announced; the inner
  // change overwrites the field, so the announcement keeps its own old state.
  const EnumValue previous = GetCurrentState();
  _previousStateEnum = previous;

  try {
    if (auto main = state.As<SKV::MainState>()) {
      _stateMachine.ChangeState(*main);
    } else if (auto menus = state.As<EMenusState>()) {
      // The main machine moves first, and does nothing when Menus is already current. Coming from
      // MatchMaking to Hub, Menus is entered with its sub-machine at None, then Hub is entered
      // with None as its previous state; from Hub to Garage only the sub-machine moves.
      _stateMachine.ChangeState(SKV::MainState::Menus);
      _menusMainState->ChangeState(*menus);
    } else if (auto gameplay = state.As<EGameplayState>()) {
      _stateMachine.ChangeState(SKV::MainState::Gameplay);
      _gameplayMainState->ChangeState(*gameplay);
    }
  } catch (...) {
    // The machines stay where the error left them; the change is still announced below.
    Platform::Console::LogError("[StateManager] changing from " + previous.ToString() + " to " +
                                state.ToString() + " failed: " +
                                Quillarc::Framework::ExceptionText(std::current_exception()));
  }

  // Listeners get the requested value even after a failure, so it can differ from what
  // GetCurrentState returns.
  Listeners().Dispatch<&IStateManagerListener::OnStateChanged>(previous, state);
  if (_audioManager) _audioManager->SetMixByGameState(state);
}

void StateManager::TransitionState(EnumValue state) {
  if (!_transitionManager) {
    // Nothing to hide the change behind.
    ChangeState(state, false);
    return;
  }
  // The value is captured by copy because the change runs when the transition manager calls back;
  // the check for a repeated state is made then, against the state current at that moment.
  _transitionManager->CoverScreen([this, state] { ChangeState(state, false); });
}

EnumValue StateManager::GetCurrentState() const {
  if (States::IState* main = _stateMachine.GetCurrentState()) {
    // Without a sub-machine, as in matchmaking, this is null and the main value is returned. A
    // sub-machine at None still gives a value, so None is returned and not Menus.
    EnumValue sub = main->GetSubStateEnum();
    if (sub.HasValue()) return sub;
  }
  return EnumValue(_stateMachine.CurrentEnum());
}

States::IState* StateManager::GetCurrentStateImplementaiton() const {
  States::IState* main = _stateMachine.GetCurrentState();
  if (!main) return nullptr;
  // At None there is no sub-state object, so here the main state is returned although
  // GetCurrentState reports None.
  if (States::IState* sub = main->GetSubState()) return sub;
  return main;
}

// The race asks these several times per racer-frame: each finds the current state once.
namespace {

template <typename... E>
bool IsAnyOf(const EnumValue& current, E... states) {
  return ((current == EnumValue(states)) || ...);
}

}  // namespace

// Unlock and LevelSelect do not count as being in the menu here.
bool StateManager::InMenu() const { return IsAnyOf(GetCurrentState(), EMenusState::Hub, EMenusState::Garage); }
bool StateManager::InMatchmaking() const { return IsInState(SKV::MainState::MatchMaking); }
bool StateManager::InNotStartedState() const {
  return IsAnyOf(GetCurrentState(), EGameplayState::NotStarted, EGameplayState::TutorialNotStarted);
}
bool StateManager::InReadyState() const { return IsInState(EGameplayState::Ready); }
bool StateManager::InLobby() const {
  return IsAnyOf(GetCurrentState(), EGameplayState::NotStarted, EGameplayState::TutorialNotStarted,
                 EGameplayState::Ready);
}
bool StateManager::InPlayState() const {
  return IsAnyOf(GetCurrentState(), EGameplayState::Play, EGameplayState::TutorialPlay);
}
bool StateManager::InPlacementState() const { return IsInState(EGameplayState::Placement); }
bool StateManager::InSpectateState() const {
  return IsAnyOf(GetCurrentState(), EGameplayState::Spectate, EGameplayState::TutorialSpectate);
}
bool StateManager::InLevelCompleteState() const { return IsInState(EGameplayState::LevelComplete); }
bool StateManager::InGame() const {
  return IsAnyOf(GetCurrentState(), EGameplayState::NotStarted, EGameplayState::TutorialNotStarted,
                 EGameplayState::Ready, EGameplayState::Play, EGameplayState::TutorialPlay, EGameplayState::Placement,
                 EGameplayState::Spectate, EGameplayState::TutorialSpectate, EGameplayState::LevelComplete);
}

}  // namespace SKV::Managers
