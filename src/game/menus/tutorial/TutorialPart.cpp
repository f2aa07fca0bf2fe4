/*
 * Holds what the lessons share: their targets and replay objects, the report sent when they are
 * triggered, and the guidance that moves and turns the player's ship. Initialise has to run first,
 * as it fills in the targets and the step's number and name that Triggered reports. The Activate
 * methods only raise flags; the movement happens in AdjustPlayerTransformUpdate, which Update does
 * not call itself.
 */
#include "game/menus/tutorial/TutorialPart.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/physics/CharacterController.hpp"

namespace SKV::States {

void TutorialPart::Initialise(TutorialPartsRunner* runner, TutorialPlayScreen* screen, TutorialReferences* references,
                              Platform::GameObject* positionTarget, Platform::GameObject* directionTarget,
                              std::vector<Platform::GameObject*> replayObjects) {
  _partsRunner = runner;
  _tutorialPlayScreen = screen;
  _references = references;
  _shipPositionTarget = positionTarget;
  _shipDirectionTarget = directionTarget;
  // Cleared first so that initialising again does not append. Null objects keep their slot, so
  // replay indices still match the caller's list.
  _replayObjects.clear();
  for (Platform::GameObject* object : replayObjects) _replayObjects.emplace_back(object);
  // The number is the object's place among its siblings, so reordering the lesson objects changes
  // what analytics receives.
  _stepNumber = transform().GetSiblingIndex();
  _stepName = gameObject().GetName();
}

NetworkedShip* TutorialPart::PlayerShip() const {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->GetPlayerShip() : nullptr;
}

void TutorialPart::Triggered(TutorialPartsRunner*) {
  // Set before the early return, so the lesson also runs for players with games behind them; only
  // the report is skipped for them. A missing profile counts as no games played.
  _isTriggered = true;
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  if (profile && profile->GetStats().Public.GamesPlayed > 0) return;
  if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>())
    analytics->EmitTutorialStepCompleted(_stepNumber, _stepName, _fastForward, static_cast<std::int32_t>(_timePassed));
}

void TutorialPart::ActivateShipDirectionTarget() {
  NetworkedShip* ship = PlayerShip();
  Platform::GameObject* target = _shipDirectionTarget.Get();
  // Only ever raises the flag; it drops once AdjustPlayerDirection returns true in
  // AdjustPlayerTransformUpdate.
  if (ship && target && TutorialPartsRunner::ShouldAdjustPlayerDirection(*ship, *target, m_minimumAngleToAdjust))
    _isShipDirectionTargetActive = true;
}

void TutorialPart::SetReplay(int index, bool active) {
  // Negative indices are rejected before the cast, which would turn -1 into a huge unsigned value.
  if (index < 0 || static_cast<std::size_t>(index) >= _replayObjects.size()) return;
  if (Platform::GameObject* object = _replayObjects[static_cast<std::size_t>(index)].Get()) object->SetActive(active);
}

// Each kind of guidance runs on its own target: a lesson with only a direction target still
// turns the ship.
void TutorialPart::AdjustPlayerTransformUpdate() {
  NetworkedShip* ship = PlayerShip();
  if (!ship) return;
  if (Platform::GameObject* target = _shipPositionTarget.Get(); target && _isShipPositionTargetActive) {
    Ship* control = ship->shipControl.Get();
    // The position is written directly, so the controller is switched off to keep it from working
    // against the move. Nothing in this method switches it on again or clears the position flag.
    if (control && control->characterController) control->characterController->SetEnabled(false);
    Platform::Transform& at = ship->transform();
    // The ship keeps its own height and is drawn to the target only in x and z.
    const Platform::Vector3 goal{target->transform().position().x, at.position().y, target->transform().position().z};
    // Covers a share of the remaining distance: at speed 5 a 0.02 s frame moves a tenth, so 10
    // units become 9, then 8.1. The clamp stops frames longer than 0.2 s from overshooting.
    at.SetPosition(Platform::Vector3::Lerp(at.position(), goal, std::clamp(_movePositionSpeed * Platform::Time::deltaTime(), 0.0f, 1.0f)));
  }
  if (Platform::GameObject* target = _shipDirectionTarget.Get(); target && _isShipDirectionTargetActive)
    if (TutorialPartsRunner::AdjustPlayerDirection(*ship, *target, _adjustDirectionSpeed, updateCameraRotation))
      _isShipDirectionTargetActive = false;
}

void TutorialPart::Update() {
  if (_isTriggered) _timePassed += Platform::Time::deltaTime();
  // Runs before the lesson is triggered too, so a lesson that must wait has to check _isTriggered
  // itself.
  PartUpdate();
}

}  // namespace SKV::States
