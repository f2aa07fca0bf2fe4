#pragma once
// Lesson 1: the HUD goes away, the camera pans onto the ship while the pilot introduces
// themself, the turn buttons appear and a course of rings teaches left and right turns;
// then an avoid-the-walls goal stays on screen until the last lesson starts, and lap
// counting begins.

#include <string>

#include "game/menus/tutorial/TutorialDialogues.hpp"
#include "game/menus/tutorial/TutorialArrows.hpp"
#include "game/menus/tutorial/TutorialPart.hpp"
#include "game/menus/tutorial/TutorialRing.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV::States {

class FirstTurnsTutorialPart : public TutorialPart {
 public:
  AERORIG_NESTED_ENUM(Stage, std::int32_t, (NULL_STAGE, 0), (Setup, 1), (ShipPan, 2), (LeftRightPrompt, 3),
                      (TouchRings, 4), (MAXSTAGES, 5));

  Platform::Template tutorialArrow;
  std::string m_avoidWallsObjective = "Avoid the walls";
  std::string m_ringsObjective = "Fly through the rings";
  DialoguesList introDialogue;
  float _maxPanTime = 5.0f;

  void Initialise(TutorialPartsRunner* runner, TutorialPlayScreen* screen, TutorialReferences* references,
                  Platform::GameObject* positionTarget, Platform::GameObject* directionTarget,
                  std::vector<Platform::GameObject*> replayObjects) override;
  void Triggered(TutorialPartsRunner* runner) override;

  void GotoNextStage();
  void GotoNextStep() { ++_currentStep; }
  void RevealTurningRings(float delay);

  Stage CurrentStage() const noexcept { return _currentStage; }
  int CurrentStep() const noexcept { return _currentStep; }
  TutorialRing* CurrentTutorialRing() const { return _currentTutorialRing.Get(); }
  void SetCurrentTutorialRing(TutorialRing* ring) { _currentTutorialRing = ring; }
  TutorialArrows* Arrows() const { return _tutorialArrows.Get(); }

 protected:
  void PartUpdate() override;

 private:
  void ChangeStage(Stage stage);
  void BeginStage();
  void UpdateStage();
  void InitialiseRings(Platform::Transform* container);
  void LeaveAvoidWallsGoal();

  Stage _currentStage = Stage::NULL_STAGE;
  Stage _previousStage = Stage::NULL_STAGE;
  float _stageStartTime = 0.0f, _stageTimer = 0.0f, _stepTimer = 0.0f;
  int _currentStep = 0;
  Platform::Ref<TutorialArrows> _tutorialArrows;
  Platform::Ref<Platform::Transform> _firstTurnsTutorialRingsContainer, _allOtherTutorialRingsContainer;
  Platform::Ref<TutorialRing> _currentTutorialRing;
};

}  // namespace SKV::States
