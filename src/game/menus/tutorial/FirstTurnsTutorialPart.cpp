/*
 * Runs the first lesson as a stage machine. Triggered enters Setup, PartUpdate polls the current
 * stage each frame while the part is triggered, and ChangeStage moves between stages until
 * LeaveAvoidWallsGoal closes the lesson. BeginStage holds a stage's entry work, UpdateStage the
 * work that is polled and the test for moving on. The ring goal reports back through callbacks
 * kept by the objective panel, which set _currentStep for the next poll to see.
 */
#include "game/menus/tutorial/FirstTurnsTutorialPart.hpp"

#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/tutorial/RaceAITutorialPart.hpp"
#include "game/menus/tutorial/TutorialArrows.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/menus/tutorial/TutorialReferences.hpp"
#include "game/menus/tutorial/TutorialRing.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/camera/ThrustsCamera.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::States {

namespace {
// Gives null for a missing ship, a missing control or a camera of another type, so callers need
// just one test on the result.
ThrustsCamera* CameraOf(NetworkedShip* ship) {
  Ship* control = ship ? ship->shipControl.Get() : nullptr;
  return control ? dynamic_cast<ThrustsCamera*>(control->m_camera.Get()) : nullptr;
}
Managers::OnboardingManager* Onboarding() { return GameManager::Get<Managers::OnboardingManager>(); }
}  // namespace

void FirstTurnsTutorialPart::Initialise(TutorialPartsRunner* runner, TutorialPlayScreen* screen,
                                        TutorialReferences* references, Platform::GameObject* positionTarget,
                                        Platform::GameObject* directionTarget,
                                        std::vector<Platform::GameObject*> replayObjects) {
  TutorialPart::Initialise(runner, screen, references, positionTarget, directionTarget, std::move(replayObjects));
  if (references) {
    _firstTurnsTutorialRingsContainer = references->_firstTurnsTutorialRingsContainer;
    _allOtherTutorialRingsContainer = references->_allOtherTutorialRingsContainer;
  }
}

void FirstTurnsTutorialPart::Triggered(TutorialPartsRunner* runner) {
  TutorialPart::Triggered(runner);
  ChangeStage(Stage::Setup);
}

// Relies on the stages being numbered without gaps: from ShipPan, 2, it goes to LeftRightPrompt,
// 3.
void FirstTurnsTutorialPart::GotoNextStage() {
  ChangeStage(static_cast<Stage>(static_cast<std::int32_t>(_currentStage) + 1));
}

// The timers and the step are cleared before BeginStage, so a new stage never sees the old one's
// values. UpdateStage runs in the same call, so a stage with nothing to wait for is left at once:
// triggering the part passes through Setup and is in ShipPan before Triggered returns.
void FirstTurnsTutorialPart::ChangeStage(Stage stage) {
  _previousStage = _currentStage;
  _stageStartTime = Platform::Time::time();
  _stageTimer = 0.0f;
  _stepTimer = 0.0f;
  _currentStep = 0;
  _currentStage = stage;
  BeginStage();
  UpdateStage();
}

void FirstTurnsTutorialPart::PartUpdate() {
  if (!_isTriggered) return;
  AdjustPlayerTransformUpdate();
  UpdateStage();
  const float dt = Platform::Time::deltaTime();
  // The timers grow after the poll, so the poll made inside ChangeStage sees 0 and the _maxPanTime
  // wait counts from the stage's start.
  _stageTimer += dt;
  _stepTimer += dt;
}

void FirstTurnsTutorialPart::InitialiseRings(Platform::Transform* container) {
  if (!container) return;
  // Looks at direct children alone and passes over those without a TutorialRing.
  for (int i = 0; i < container->childCount(); ++i)
    if (auto* ring = container->GetChild(i).GetComponent<TutorialRing>()) ring->Init(this);
}

void FirstTurnsTutorialPart::RevealTurningRings(float) {
  Platform::Transform* container = _firstTurnsTutorialRingsContainer.Get();
  InitialiseRings(container);
  // The order of the container's children decides which ring is current first.
  if (container && container->childCount() > 0)
    _currentTutorialRing = container->GetChild(0).GetComponent<TutorialRing>();
}

void FirstTurnsTutorialPart::BeginStage() {
  TutorialPlayScreen* hud = _tutorialPlayScreen.Get();
  switch (_currentStage) {
    case Stage::Setup:
      if (auto* transition = GameManager::Get<Managers::ITransitionManager>()) transition->ClearScreen(nullptr);
      // Laps stay uncounted through the ring course, until LeaveAvoidWallsGoal sets this back to
      // true.
      if (auto* onboarding = Onboarding()) onboarding->CanIncrementLapCount = false;
      break;
    case Stage::ShipPan:
      if (ThrustsCamera* camera = CameraOf(PlayerShip())) {
        camera->SetCyclePans(false);
        camera->ChoosePanNode();
        camera->LerpBackTo3pCamera();
      }
      if (auto* dialogues = Dialogues(); dialogues && !introDialogue.empty()) dialogues->ActivateDialogueSystem(introDialogue);
      break;
    case Stage::LeftRightPrompt:
      if (_partsRunner) _partsRunner->UnpauseTime();
      break;
    case Stage::TouchRings: {
      if (!hud) break;
      RevealTurningRings(0.0f);
      if (tutorialArrow)
        if (Platform::GameObject* arrows = Platform::Object::Instantiate(tutorialArrow))
          _tutorialArrows = arrows->GetComponent<TutorialArrows>();
      hud->AnimateTutorialButtons(UI::CanvasGroupAnimParams::Show());
      hud->SetControlsActive(true);
      if (_partsRunner) _partsRunner->UnpauseTime();
      // TotalRings is read once, here, as the target, while RingsPassed is called again at each
      // check of the panel. With a total of 5, the goal is ticked at the check where RingsPassed
      // gives 5.
      if (UI::ObjectiveView* view = hud->ObjectiveView()) {
        view->SetObjective(
            m_ringsObjective, true, UI::Objective::Create(TutorialRing::TotalRings(), [] { return TutorialRing::RingsPassed(); }),
            [this] {
              // Runs as soon as the last ring is counted. The callback after it comes once the
              // tick and the fade are over, and just sets the step that UpdateStage waits for.
              if (TutorialArrows* arrows = _tutorialArrows.Get()) arrows->FadeOut();
              if (_partsRunner) _partsRunner->PauseTime();
            },
            [this] { _currentStep = 1; });
        view->Show();
      }
      break;
    }
    default:
      break;
  }
}

void FirstTurnsTutorialPart::UpdateStage() {
  TutorialPlayScreen* hud = _tutorialPlayScreen.Get();
  switch (_currentStage) {
    case Stage::Setup:
      if (hud) {
        hud->AnimateHUD(UI::CanvasGroupAnimParams::Hide());
        hud->AnimateSpeedo(UI::CanvasGroupAnimParams::Hide());
        hud->AnimateBoostButton(UI::CanvasGroupAnimParams::Hide());
        hud->AnimateTutorialButtons(UI::CanvasGroupAnimParams::Hide());
        hud->SetScreenCutoutVFXActive(false);
        hud->SetWrongWayIndicatorActive(false);
        hud->SetBoostButtonHandIndicatorShowable(false);
        hud->SetControlsActive(false);
      }
      if (NetworkedShip* player = PlayerShip()) {
        if (Ship* ship = player->shipControl.Get()) ++ship->myLapCount;
        player->ResetTrails();
      }
      // Leaving at once makes the hiding above happen a single time, although it stands in the
      // polled half of the stage.
      GotoNextStage();
      break;
    case Stage::ShipPan: {
      ThrustsCamera* camera = CameraOf(PlayerShip());
      if (camera) camera->SetLookAtTargetOverride(true);
      if (_stageTimer < _maxPanTime && DialogueIndex() == 0) break;
      if (camera) {
        camera->StopPanning();
        camera->SetCyclePans(true);
        camera->SetLookAtTargetOverride(false);
        camera->oldShipRot = {-1.0f, 0.0f, 0.0f};
      }
      // The end of the pan is not the end of the stage: the camera stays released while the rest
      // of the dialogue plays.
      if (DialogueFinished()) GotoNextStage();
      break;
    }
    case Stage::LeftRightPrompt:
      if (hud) hud->AnimateTutorialButtons(UI::CanvasGroupAnimParams::Show());
      GotoNextStage();
      break;
    case Stage::TouchRings:
      if (_currentStep == 1) LeaveAvoidWallsGoal();
      break;
    default:
      break;
  }
}

// The rings are done: the avoid-walls goal stays up until the race against the bots
// starts, whose dialogue its completion opens; the lesson ends without resuming time.
void FirstTurnsTutorialPart::LeaveAvoidWallsGoal() {
  TutorialPlayScreen* hud = _tutorialPlayScreen.Get();
  // May be null; the goal's test then stays false and the goal stays unticked.
  RaceAITutorialPart* race = _partsRunner ? _partsRunner->RaceAIPart() : nullptr;
  if (UI::ObjectiveView* view = hud ? hud->ObjectiveView() : nullptr)
    view->SetObjective(
        m_avoidWallsObjective, false, UI::Objective::Create([race] { return race && race->IsTriggered(); }),
        [this] {
          if (_partsRunner) _partsRunner->PauseTime();
        },
        [race] {
          if (race) race->ActivateDialogue();
        });
  // The ring goal's completion call comes at the end of its fade-out, so the panel stands at alpha
  // 0 here and must be shown again.
  if (UI::ObjectiveView* view = hud ? hud->ObjectiveView() : nullptr) view->Show();
  InitialiseRings(_allOtherTutorialRingsContainer.Get());
  if (hud) hud->SetWrongWayIndicatorActive(true);
  if (_partsRunner) _partsRunner->ContinueTutorial(false);
  // Written directly, not through ChangeStage, so no stage work runs again; MAXSTAGES has no case
  // in either switch.
  _currentStage = Stage::MAXSTAGES;
  Platform::Console::Log("[Tutorial] Can incremement lap count");
  if (auto* onboarding = Onboarding()) onboarding->CanIncrementLapCount = true;
  // Stops PartUpdate, but the goal set above lives on in the panel and its tick callback holds
  // this part, which must therefore outlast it.
  _isTriggered = false;
}

}  // namespace SKV::States
