/*
 * Builds the race and tutorial sub-states around one machine, hands them their configuration and
 * resets that machine when the race is left. The constructor files each state under its
 * EGameplayState value, which is how a change by enum finds the object. Initialise has to follow
 * before a state is entered, since the constructor gives the states neither this object nor the
 * config.
 */
#include "game/core/states/race/GameplayState.hpp"

#include "game/core/managers/IDialogueManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"

namespace SKV::States {

// The machine is made first because each state's constructor takes a reference to it. It is given
// plain pointers, while the unique_ptr members keep the ownership, so a new sub-state needs a
// member, a construction and an AddState here.
GameplayState::GameplayState(StateMachine<SKV::MainState>& parentStateMachine) : MainState(parentStateMachine) {
  _subStateMachine = std::make_unique<StateMachine<EGameplayState>>();
  auto& machine = *_subStateMachine;
  _notStartedState = std::make_unique<NotStartedState>(machine);
  _readyState = std::make_unique<ReadyState>(machine);
  _playState = std::make_unique<PlayState>(machine);
  _placementState = std::make_unique<PlacementState>(machine);
  _spectateState = std::make_unique<SpectateState>(machine);
  _levelCompleteState = std::make_unique<LevelCompleteState>(machine);
  _tutorialNotStartedState = std::make_unique<TutorialNotStartedState>(machine);
  _tutorialPlayState = std::make_unique<TutorialPlayState>(machine);
  _tutorialSpectateState = std::make_unique<TutorialSpectateState>(machine);
  machine.AddState(EGameplayState::NotStarted, _notStartedState.get());
  machine.AddState(EGameplayState::Ready, _readyState.get());
  machine.AddState(EGameplayState::Play, _playState.get());
  machine.AddState(EGameplayState::Placement, _placementState.get());
  machine.AddState(EGameplayState::Spectate, _spectateState.get());
  machine.AddState(EGameplayState::LevelComplete, _levelCompleteState.get());
  machine.AddState(EGameplayState::TutorialNotStarted, _tutorialNotStartedState.get());
  machine.AddState(EGameplayState::TutorialPlay, _tutorialPlayState.get());
  machine.AddState(EGameplayState::TutorialSpectate, _tutorialSpectateState.get());
}

// The config is copied before the calls, so the states are passed a reference to this object's own
// copy and not to the caller's.
void GameplayState::Initialise(const StateConfig& config) {
  _config = config.GameplayConfig();
  _notStartedState->Initialise(*this, _config);
  _readyState->Initialise(*this, _config);
  _playState->Initialise(*this, _config);
  _placementState->Initialise(*this, _config);
  _spectateState->Initialise(*this, _config);
  _levelCompleteState->Initialise(*this, _config);
  _tutorialNotStartedState->Initialise(*this, _config);
  _tutorialPlayState->Initialise(*this, _config);
  _tutorialSpectateState->Initialise(*this, _config);
}

// The base exit runs while the machine still holds its last sub-state; resetting to None first
// would hide that state from it.
void GameplayState::Exit(EnumValue nextState) {
  MainState::Exit(nextState);
  ChangeStateSilently(EGameplayState::None);
  // A tutorial line still up when the race is left would wait for a tap that never comes.
  if (auto* dialogue = GameManager::Get<Managers::IDialogueManager>())
    dialogue->TerminateDialogue();
}

}  // namespace SKV::States
