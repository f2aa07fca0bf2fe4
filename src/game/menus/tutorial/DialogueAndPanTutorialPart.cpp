/*
 * Plays a tutorial part as a sequence of stages: wait for the game to slow to a stop, pan the
 * camera while dialogues play, then give control back. ChangeStage does the one-time work of a
 * stage through BeginStage, and PartUpdate runs UpdateStage every frame until the stage moves on.
 * _stepTime is shared by the stages and restarts at each change. The last stage tells the runner
 * to continue and clears _isTriggered, which ends the updates.
 */
#include "game/menus/tutorial/DialogueAndPanTutorialPart.hpp"

#include "game/core/managers/ICameraManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/presentation/camera/ThrustsCamera.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV::States {

namespace {
// Null at any link of the chain, or a camera of another type, gives null; the stages then skip
// their camera work.
ThrustsCamera* CameraOf(NetworkedShip* ship) {
  Ship* control = ship ? ship->shipControl.Get() : nullptr;
  return control ? dynamic_cast<ThrustsCamera*>(control->m_camera.Get()) : nullptr;
}
float GameSpeed() {
  // Without a ship manager the game counts as running at full speed, so the Pause stage keeps
  // waiting.
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->GameSpeed : 1.0f;
}
}  // namespace

void DialogueAndPanTutorialPart::Triggered(TutorialPartsRunner* runner) {
  TutorialPart::Triggered(runner);
  _partsRunner = runner;
  _currentStage = Stage::None;
  _currentStep = 0;
  ChangeStage(Stage::Pause);
}

void DialogueAndPanTutorialPart::GotoNextStage() {
  // Relies on the stages being numbered one after another in playing order.
  ChangeStage(static_cast<Stage>(static_cast<std::int32_t>(_currentStage) + 1));
}

void DialogueAndPanTutorialPart::ChangeStage(Stage stage) {
  _currentStage = stage;
  _stepTime = 0.0f;
  BeginStage();
}

void DialogueAndPanTutorialPart::PartUpdate() {
  if (!_isTriggered) return;
  AdjustPlayerTransformUpdate();
  // Tested again so that a part ended during the call above does no stage work in this frame.
  if (!_isTriggered) return;
  _stepTime += Platform::Time::deltaTime();
  UpdateStage();
}

void DialogueAndPanTutorialPart::BeginStage() {
  TutorialPlayScreen* hud = _tutorialPlayScreen.Get();
  UI::ObjectiveView* objective = hud ? hud->ObjectiveView() : nullptr;
  ThrustsCamera* camera = CameraOf(PlayerShip());
  switch (_currentStage) {
    case Stage::Pause:
      if (m_isPanningNeeded && m_panFadesObjective && objective) objective->Hide();
      break;
    case Stage::Pan: {
      LevelPath* path = _tutorialCameraPan.BezierPath();
      if (m_isPanningNeeded && camera && path) {
        const auto* cameras = GameManager::Get<Managers::ICameraManager>();
        if (Platform::Camera* main = cameras ? cameras->GetMainCamera() : nullptr) main->SetFieldOfView(_panFovScale);
        Platform::Ref<Platform::GameObject> focus = _tutorialCameraPan.FocusPoint();
        Platform::Ref<Platform::Behaviour> self(this);
        const Platform::Vector3 offset = m_panFocusOffset;
        camera->SetBezierCameraOverride(
            path, [self, this] { return !self || _currentStage >= Stage::Resume; },
            [focus, camera, offset] {
              // If the focus point has been destroyed, the camera's own position stands in for it.
              const Platform::Vector3 at = focus ? focus->transform().position() : camera->transform().position();
              return at + offset;
            },
            _panDuration, Platform::Tweening::Ease::OutSine);
      } else if (camera) {
        // Without a pan the camera stays where it is; Resume turns this influence back on.
        camera->SetGameSpeedInfluence(false);
      }
      ActivateShipDirectionTarget();
      m_onCameraPanEvent.Invoke();
      if (auto* dialogues = Dialogues(); dialogues && !_dialoguesList.empty() && !_dialoguesList.front().empty())
        dialogues->ActivateDialogueSystem(_dialoguesList.front());
      // The first list has been dealt with here, so UpdateStage goes on from index 1. With three
      // lists it plays 1 and 2, and at 3 moves to Resume.
      _dialogueCounter = 1;
      break;
    }
    case Stage::Resume:
      if (camera) camera->SetGameSpeedInfluence(true);
      _resumeTimer = 0.0f;
      if (m_isPanningNeeded) {
        if (camera) camera->Update3PCamera(true);
        if (m_panFadesObjective && objective) objective->Show();
      }
      break;
    default:
      break;
  }
}

void DialogueAndPanTutorialPart::UpdateStage() {
  switch (_currentStage) {
    case Stage::Pause:
      // A small threshold instead of zero, so a speed that only approaches zero still ends the
      // wait.
      if (GameSpeed() > 0.001f) break;
      if (NetworkedShip* player = PlayerShip())
        if (Ship* ship = player->shipControl.Get()) ship->ResetPhysics();
      GotoNextStage();
      break;
    case Stage::Pan:
      if (!DialogueFinished()) {
        // Held at zero while lines are running, so TimeBetweenDialogues is measured from the end
        // of a dialogue and not from its start.
        _stepTime = 0.0f;
        break;
      }
      if (_stepTime < TimeBetweenDialogues) break;
      if (static_cast<std::size_t>(_dialogueCounter) < _dialoguesList.size()) {
        if (auto* dialogues = Dialogues(); dialogues && !_dialoguesList[static_cast<std::size_t>(_dialogueCounter)].empty())
          dialogues->ActivateDialogueSystem(_dialoguesList[static_cast<std::size_t>(_dialogueCounter)]);
        // Advances even when the list at this index is empty, so an empty entry is passed over and
        // cannot stall the part.
        ++_dialogueCounter;
        GotoNextStep();
        _stepTime = 0.0f;
      } else {
        GotoNextStage();
      }
      break;
    case Stage::Resume:
      _resumeTimer += Platform::Time::deltaTime();
      if (_resumeTimer < _resumeTime) break;
      if (_partsRunner) _partsRunner->ContinueTutorial(true);
      // Past Resume, so the camera override's end test stays true and UpdateStage has nothing more
      // to do.
      _currentStage = Stage::MAXSTAGES;
      m_onPartDismissedEvent.Invoke();
      _isTriggered = false;
      break;
    default:
      break;
  }
}

}  // namespace SKV::States
