/*
 * Gets the tutorial level requested exactly once after the race scene is there, then checks every
 * frame whether the tutorial may start. Enter sets up the request, either through the scene-loaded
 * handler or directly when the scene was already loaded. Update then runs UpdateCheckTransition,
 * which moves to TutorialPlay when the level and its rules match.
 */
#include "game/core/states/race/TutorialNotStartedState.hpp"

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace SKV::States {

using namespace Race;

TutorialNotStartedState::~TutorialNotStartedState() { Unsubscribe(); }

void TutorialNotStartedState::Enter(EnumValue previousState) {
  _requestedTutorial = false;
  Unsubscribe();
  // Heard before the base asks for the scene: its load may finish within the request.
  _sceneLoaded = Platform::SceneManager::sceneLoaded().Add([this](Platform::Scene& scene, Platform::LoadSceneMode) {
    // Other scenes leave the subscription in place, so the wait goes on until the race scene
    // itself loads.
    if (scene.name() != GameSceneName) return;
    Unsubscribe();
    RequestTutorialLevel();
  });
  // Must be read before the base Enter, which may load the scene; afterwards the two cases could
  // not be told apart.
  const bool sceneWasLoaded = Platform::SceneManager::GetSceneByName(GameSceneName) != nullptr;
  NotStartedState::Enter(previousState);
  // A handle still set means the handler has not run during the base Enter, so the request is made
  // here and not a second time.
  if (sceneWasLoaded && _sceneLoaded) {
    Unsubscribe();
    RequestTutorialLevel();
  }
}

void TutorialNotStartedState::RequestTutorialLevel() {
  if (Managers::ILevelManager* levels = Levels()) {
    levels->SetTargetLevel(levels->TutorialLevel());
    levels->SwitchToTargetLevel();
  }
  // Set even without a level manager; the checks then stop at the missing level instead.
  _requestedTutorial = true;
  if (auto* onboarding = GameManager::Get<Managers::OnboardingManager>())
    onboarding->CompleteState(Managers::OnboardingState::FirstLoad);
}

void TutorialNotStartedState::Unsubscribe() {
  if (!_sceneLoaded) return;
  Platform::SceneManager::sceneLoaded().Remove(_sceneLoaded);
  _sceneLoaded = {};
}

void TutorialNotStartedState::Update() {
  NotStartedState::Update();
  UpdateCheckTransition();
}

bool TutorialNotStartedState::UpdateCheckTransition() {
  using Platform::Console;
  // The checks build on each other: the level must be known before it is compared with the
  // tutorial's, and its default rules are read only after that match.
  if (!IsInState(EGameplayState::TutorialNotStarted)) {
    Console::Log("[Tutorial] Aborted: current state is not the Tutorial state.");
    return false;
  }
  if (!_requestedTutorial) {
    Console::Log("[Tutorial] Aborted: tutorial was not requested (_requestedTutorial == false).");
    return false;
  }
  const Managers::ILevelManager* levels = Levels();
  const LevelConfig* current = levels ? levels->CurrentLevel() : nullptr;
  if (!current) {
    Console::Log("[Tutorial] Aborted: level loaded is null.");
    return false;
  }
  const LevelConfig* tutorial = levels->TutorialLevel();
  if (current != tutorial) {
    Console::Log("[Tutorial] Aborted: wrong level (Current=" + current->DisplayName +
                 ", Expected=" + (tutorial ? tutorial->DisplayName : std::string("null")) + ").");
    return false;
  }
  const Managers::IRaceManager* races = Races();
  const nlohmann::json* rules = races ? races->TrackRulesConfig() : nullptr;
  // Compares the whole JSON value, so a single differing rule keeps the tutorial waiting.
  if (!rules || *rules != current->DefaultGameRules) {
    Console::Log("[Tutorial] Aborted: game rules do not match the level default rules.");
    return false;
  }
  Console::Log("[Tutorial] All conditions met: starting tutorial.");
  // Cleared before the change of state, so a later call stops at the request check and cannot
  // start the tutorial twice.
  _requestedTutorial = false;
  ResetState();
  Race::ChangeState(EGameplayState::TutorialPlay);
  ClearScreen();
  return true;
}

void TutorialNotStartedState::Exit(EnumValue nextState) {
  // Leaving before the scene has loaded must drop the handler, which would otherwise request the
  // tutorial level from a state no longer current.
  Unsubscribe();
  NotStartedState::Exit(nextState);
}

}  // namespace SKV::States
