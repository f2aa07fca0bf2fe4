/*
 * Runs the normal race and, on top of it, owns one parts runner object that is updated each frame.
 * Enter only marks a runner as wanted; Update creates it once a play screen exists, and Exit or
 * the destructor destroys it. The offline finish raises the ended event, records the place and
 * changes to TutorialSpectate.
 */
#include "game/core/states/race/TutorialPlayState.hpp"

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/race/GameplayState.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "game/core/states/race/TutorialTemplates.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"

namespace SKV::States {

using namespace Race;

TutorialPlayState::~TutorialPlayState() { DestroyRunner(); }

// Goes through the state manager's main state, so it returns the state object whether or not the
// tutorial is running; callers learn that from PartsRunner.
TutorialPlayState* TutorialPlayState::Current() {
  Managers::StateManager* states = GameManager::StateManager();
  return states ? &states->GameplayMainState().TutorialPlay() : nullptr;
}

ITutorialPartsRunner* TutorialPlayState::TutorialPartRunner() {
  const TutorialPlayState* state = Current();
  return state ? state->PartsRunner() : nullptr;
}

void TutorialPlayState::Enter(EnumValue previousState) {
  PlayState::Enter(previousState);
  _transitioningToTutorial = false;
  // A creation still waiting from an earlier entry is replaced by this one's.
  _createRunner = true;
}

// The runner is made in the first frame the tutorial HUD exists; leaving before then leaves
// no runner behind.
void TutorialPlayState::CreateRunner() {
  UI::IPlayScreen* screen = PlayScreen();
  if (!_createRunner || !screen) return;
  // Cleared before the attempt, so a missing or unsuitable template is logged once per entry and
  // not every frame.
  _createRunner = false;
  DestroyRunner();
  const Platform::Template* original = TutorialTemplates::Find(_config.TutorialPartsRunner);
  Platform::GameObject* object = original ? Platform::Object::Instantiate(*original) : nullptr;
  ITutorialPartsRunner* runner = nullptr;
  if (object)
    for (Platform::Component* component : object->GetComponents<Platform::Component>())
      if ((runner = dynamic_cast<ITutorialPartsRunner*>(component))) break;
  if (!runner) {
    Platform::Console::LogError("[Tutorial] No parts runner in template \"" + _config.TutorialPartsRunner + "\"");
    // An object without a runner component is of no use here and would otherwise stay behind,
    // since nothing keeps a reference to it.
    if (object) Platform::Object::Destroy(object);
    return;
  }
  _runnerObject = object;
  _runner = runner;
  runner->Initialise(*screen);
}

void TutorialPlayState::Update() {
  PlayState::Update();
  // Comes after the race's own update and before the runner's, so a new runner gets its first
  // update in the frame that made it.
  CreateRunner();
  if (_runner && _runnerObject) _runner->UpdateRunner();
}

void TutorialPlayState::FinishLevelOffline() {
  // The finish may be reported more than once; only the first report after Enter raises the event
  // and changes state.
  if (_transitioningToTutorial) return;
  _transitioningToTutorial = true;
  _onEnded.Invoke();
  if (auto* onboarding = GameManager::Get<Managers::OnboardingManager>())
    if (const INetworkedShip* player = PlayerShip()) onboarding->SetTutorialEndPlace(player->Place());
  Race::ChangeState(EGameplayState::TutorialSpectate);
}

void TutorialPlayState::Exit(EnumValue nextState) {
  PlayState::Exit(nextState);
  _createRunner = false;
  DestroyRunner();
}

void TutorialPlayState::DestroyRunner() {
  // The runner is a component of the object destroyed below, so its raw pointer must not outlive
  // it. Calling this with no runner does nothing.
  _runner = nullptr;
  if (Platform::GameObject* object = _runnerObject.Get()) Platform::Object::Destroy(object);
  _runnerObject.Reset();
}

}  // namespace SKV::States
