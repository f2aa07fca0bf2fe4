#pragma once
// Lesson 7: the boost button is taught, the bots wake up, and the final race against them
// starts; its finish ends the tutorial.

#include <string>

#include "game/menus/tutorial/TutorialDialogues.hpp"
#include "game/menus/tutorial/TutorialPart.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Platform::UI

namespace SKV::States {

class RaceAITutorialPart : public TutorialPart {
 public:
  AERORIG_NESTED_ENUM(State, std::int32_t, (Setup, 0), (Start, 1), (Race, 2), (MaxStages, 3));
  static constexpr int PressButtonButtonDialogueIndex = 1;
  static constexpr float FadeOutObjectiveDelay = 5.0f;

  std::string m_raceObjective = "Win the race";
  DialoguesList dialogue;

  // Takes the HUD's boost hand hint and where it rests.
  void Initialise(TutorialPartsRunner* runner, TutorialPlayScreen* screen, TutorialReferences* references,
                  Platform::GameObject* positionTarget, Platform::GameObject* directionTarget,
                  std::vector<Platform::GameObject*> replayObjects) override;
  void Triggered(TutorialPartsRunner* runner) override;
  void ActivateDialogue();
  void EnableAIShips();

  State CurrentState() const noexcept { return _currentState; }
  bool Viewing() const noexcept { return _viewing; }
  bool ActivatedShips() const noexcept { return _activatedShips; }
  bool TutorialEnded() const noexcept { return _tutorialEnded; }
  // The boost prompt is up: the player is asked to press boost.
  bool ShowingBoost() const noexcept { return _showingBoost; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void PartUpdate() override;

 private:
  void SetState(State state);
  void SetupUpdate();
  void BoostPressed();
  void FillBoost();
  // While the player is asked to press boost: the button breathes and the hand points at it.
  void IdleBoostPrompt();
  void HandleTutorialPlayStateEnded();

  bool _viewing = false, _activatedShips = false, _showingBoost = false, _fillOneChargeOvertime = false;
  bool _tutorialEnded = false, _hasHiddenObjective = false, _isRaceFinished = false;
  State _currentState = State::Setup;
  float _stateTime = 0.0f;
  Platform::EventHandle _endedHandle;
  Platform::Ref<Platform::UI::RectTransform> _handIndicator;
  Platform::Ref<Platform::UI::CanvasGroup> _handGroup;
  Platform::Vector2 _handInitialPos;
  Platform::AnimationCurve _handAnimationCurve;
};

}  // namespace SKV::States
