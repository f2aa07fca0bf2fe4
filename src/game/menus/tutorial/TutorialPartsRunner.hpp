#pragma once
// Runs the tutorial's seven lessons in order. Each starts when the player's ship comes within
// its trigger's radius; the runner may then stop time, easing the race's game speed down
// along its curve, and resumes it when the lesson asks. Destroying the runner gives the race
// its normal speed back.

#include <cstdint>
#include <vector>

#include "game/core/states/race/ITutorialParts.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::States {

class DialogueAndPanTutorialPart;
class FirstTurnsTutorialPart;
class RaceAITutorialPart;
class TutorialPart;
class TutorialPartTrigger;
class TutorialPlayScreen;
class TutorialReferences;

class TutorialPartsRunner : public Platform::Behaviour, public ITutorialPartsRunner {
 public:
  struct Trigger {
    Platform::Ref<TutorialPartTrigger> _tutorialPartTrigger;
    TutorialPart* _tutorialPart = nullptr;
  };

  // --- editor settings: the lessons, children of the runner in step order ---
  Platform::Ref<FirstTurnsTutorialPart> _firstTurnsTutorialPart;
  Platform::Ref<DialogueAndPanTutorialPart> _wallAvoidanceTutorialPart, _firstGrindTutorialPart,
      _slowZoneTutorialPart, _cutoutZoneTutorialPart, _boostZoneTutorialPart;
  Platform::Ref<RaceAITutorialPart> _raceAITutorialPart;
  float _pauseTimeRate = 1.0f;
  // The game speed along a time stop's progress: full speed to a standstill.
  Platform::AnimationCurve _timeStopCurve = Platform::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);

  // Raised when a lesson triggers, with whether it stops time; every device's trails and
  // slipstream visuals hear it.
  static Platform::Event<bool>& OnTutorialPause();

  void Initialise(UI::IPlayScreen& screen) override;
  void UpdateRunner() override;
  bool StartedFinalRace() const override { return m_startedFinalRace; }
  void SetStartedFinalRace(bool started) { m_startedFinalRace = started; }

  void ContinueTutorial(bool isUnpause);
  void PauseTime();
  void UnpauseTime();
  void SetPauseProgress(float progress);
  void DisplayBoostButtonUnusable();

  static bool ShouldAdjustPlayerDirection(const NetworkedShip& ship, const Platform::GameObject& target, float minimumAngle);
  // True once the ship faces the target.
  static bool AdjustPlayerDirection(NetworkedShip& ship, const Platform::GameObject& target, float speed, bool updateCamera);

  int TutorialProgress() const noexcept { return _tutorialProgress; }
  int TriggerCount() const noexcept { return static_cast<int>(_triggers.size()); }
  bool PausingTime() const noexcept { return _pausingTime; }
  bool UnpausingTime() const noexcept { return _unpauseTime; }
  bool ViewingTutorial() const noexcept { return _viewingTutorial; }
  TutorialPlayScreen* Screen() const { return _screen.Get(); }
  TutorialReferences* References() const { return _references.Get(); }
  RaceAITutorialPart* RaceAIPart() const { return _raceAITutorialPart.Get(); }
  const std::vector<Trigger>& Triggers() const noexcept { return _triggers; }

 protected:
  void OnDestroy() override;

 private:
  void SetGameSpeed(float speed);
  void CheckProgress();
  void StepTimeStop();

  std::vector<Trigger> _triggers;
  Platform::Ref<TutorialPlayScreen> _screen;
  Platform::Ref<TutorialReferences> _references;
  Platform::Ref<NetworkedShip> _playerShip;
  bool _firstUpdate = true;
  bool _viewingTutorial = false;
  int _tutorialProgress = 0;
  bool _pausingTime = false, _unpauseTime = false;
  float _pauseTimeProgress = 0.0f;
  bool m_startedFinalRace = false;
};

}  // namespace SKV::States
