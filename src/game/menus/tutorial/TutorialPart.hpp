#pragma once
// The base of the tutorial's lessons: a lesson is triggered by the parts runner when the
// player's ship reaches its trigger, and ends itself. While triggered it may steer the ship
// toward a position and turn it toward a direction target.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::States {

class TutorialPartsRunner;
class TutorialPlayScreen;
class TutorialReferences;

class TutorialPart : public Platform::Behaviour {
 public:
  float m_minimumAngleToAdjust = 25.0f;
  bool updateCameraRotation = false;

  virtual void Initialise(TutorialPartsRunner* runner, TutorialPlayScreen* screen, TutorialReferences* references,
                          Platform::GameObject* positionTarget, Platform::GameObject* directionTarget,
                          std::vector<Platform::GameObject*> replayObjects);
  virtual void Triggered(TutorialPartsRunner* runner);

  void SetPositionTarget(Platform::GameObject* target) { _shipPositionTarget = target; }
  void SetDirectionTarget(Platform::GameObject* target) { _shipDirectionTarget = target; }
  void ActivateShipPositionTarget() { _isShipPositionTargetActive = true; }
  // Only when the ship is turned away from the target by the minimum angle or more.
  void ActivateShipDirectionTarget();
  void EnableReplay(int index) { SetReplay(index, true); }
  void DisableReplay(int index) { SetReplay(index, false); }
  // Every frame while triggered.
  void AdjustPlayerTransformUpdate();

  bool IsTriggered() const noexcept { return _isTriggered; }
  std::int32_t StepNumber() const noexcept { return _stepNumber; }
  const std::string& StepName() const noexcept { return _stepName; }
  bool DirectionGuidanceActive() const noexcept { return _isShipDirectionTargetActive; }
  Platform::GameObject* DirectionTarget() const { return _shipDirectionTarget.Get(); }

 protected:
  void Update() override;
  // The lesson's own per-frame work.
  virtual void PartUpdate() {}
  NetworkedShip* PlayerShip() const;

  std::int32_t _stepNumber = 0;
  std::string _stepName;
  float _movePositionSpeed = 5.0f;
  float _adjustDirectionSpeed = 2.5f;
  std::int32_t _fastForward = 0;
  float _timePassed = 0.0f;
  bool _isShipPositionTargetActive = false;
  bool _isShipDirectionTargetActive = false;
  Platform::Ref<TutorialPlayScreen> _tutorialPlayScreen;
  TutorialPartsRunner* _partsRunner = nullptr;
  TutorialReferences* _references = nullptr;
  std::vector<Platform::Ref<Platform::GameObject>> _replayObjects;
  Platform::Ref<Platform::GameObject> _shipPositionTarget, _shipDirectionTarget;
  bool _isTriggered = false;

 private:
  void SetReplay(int index, bool active);
};

}  // namespace SKV::States
