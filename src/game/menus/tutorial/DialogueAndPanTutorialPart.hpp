#pragma once
// Lessons 2 to 6: time stops, the camera flies along the lesson's pan while one dialogue list
// after another explains a track feature, then time resumes. The ship is turned toward the
// lesson's direction target while time stands still.

#include <vector>

#include "game/menus/tutorial/TutorialCameraPan.hpp"
#include "game/menus/tutorial/TutorialDialogues.hpp"
#include "game/menus/tutorial/TutorialPart.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV::States {

class DialogueAndPanTutorialPart : public TutorialPart {
 public:
  AERORIG_NESTED_ENUM(Stage, std::int32_t, (None, 0), (Pause, 1), (Pan, 2), (Resume, 3), (MAXSTAGES, 4));
  static constexpr float TimeBetweenDialogues = 1.0f;

  std::vector<DialoguesList> _dialoguesList;
  bool m_isPanningNeeded = true;
  bool m_panFadesObjective = false;
  Platform::Vector3 m_panFocusOffset;
  Platform::Event<> m_onCameraPanEvent, m_onPartDismissedEvent;
  float _panFovScale = 50.0f;
  float _panDuration = 20.0f;
  float _resumeTime = 0.5f;

  void Triggered(TutorialPartsRunner* runner) override;
  void InitialisePanning(const TutorialCameraPan& pan) { _tutorialCameraPan = pan; }
  void GotoNextStage();
  void GotoNextStep() { ++_currentStep; }

  Stage CurrentStage() const noexcept { return _currentStage; }
  int DialogueCounter() const noexcept { return _dialogueCounter; }

 protected:
  void PartUpdate() override;

 private:
  void ChangeStage(Stage stage);
  void BeginStage();
  void UpdateStage();

  Stage _currentStage = Stage::None;
  int _currentStep = 0;
  float _stepTime = 0.0f;
  float _resumeTimer = 0.0f;
  int _dialogueCounter = 0;
  TutorialCameraPan _tutorialCameraPan;
};

}  // namespace SKV::States
