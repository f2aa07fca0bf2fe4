/*
 * Gives the race sub-states one owner, through which a state holding its main state can reach a
 * sibling and the data it keeps. The constructor creates the states, Initialise passes them this
 * object and the race config, and the accessors lend them out by reference. The machine they run
 * in is inherited, and it refers to the same objects without owning them.
 */
#pragma once
// The main state of everything in a race scene: owns the race sub-states, the tutorial's
// among them. Leaving it resets its machine to None.

#include <memory>

#include "game/core/states/race/LevelCompleteState.hpp"
#include "game/core/states/MainState.hpp"
#include "game/core/states/race/NotStartedState.hpp"
#include "game/core/states/race/PlacementState.hpp"
#include "game/core/states/race/PlayState.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "game/core/states/race/SpectateState.hpp"
#include "game/core/states/race/TutorialNotStartedState.hpp"
#include "game/core/states/race/TutorialPlayState.hpp"
#include "game/core/states/race/TutorialSpectateState.hpp"

namespace SKV::States {

class GameplayState : public MainState<EGameplayState> {
 public:
  explicit GameplayState(StateMachine<SKV::MainState>& parentStateMachine);

  void Initialise(const StateConfig& config) override;
  void Exit(EnumValue nextState) override;

  // The accessors dereference without a check: the constructor fills the pointers and they stay
  // set for this object's lifetime. Callers must not keep a reference longer than that.
  NotStartedState& NotStarted() { return *_notStartedState; }
  ReadyState& Ready() { return *_readyState; }
  PlayState& Play() { return *_playState; }
  PlacementState& Placement() { return *_placementState; }
  SpectateState& Spectate() { return *_spectateState; }
  LevelCompleteState& LevelComplete() { return *_levelCompleteState; }
  TutorialNotStartedState& TutorialNotStarted() { return *_tutorialNotStartedState; }
  TutorialPlayState& TutorialPlay() { return *_tutorialPlayState; }
  TutorialSpectateState& TutorialSpectate() { return *_tutorialSpectateState; }

 private:
  // Being members of the derived class, the states are destroyed before the inherited machine, so
  // the machine reference they were built with is still valid in their destructors.
  std::unique_ptr<NotStartedState> _notStartedState;
  std::unique_ptr<ReadyState> _readyState;
  std::unique_ptr<PlayState> _playState;
  std::unique_ptr<PlacementState> _placementState;
  std::unique_ptr<SpectateState> _spectateState;
  std::unique_ptr<LevelCompleteState> _levelCompleteState;
  std::unique_ptr<TutorialNotStartedState> _tutorialNotStartedState;
  std::unique_ptr<TutorialPlayState> _tutorialPlayState;
  std::unique_ptr<TutorialSpectateState> _tutorialSpectateState;
  GameplayConfig _config;
};

}  // namespace SKV::States
