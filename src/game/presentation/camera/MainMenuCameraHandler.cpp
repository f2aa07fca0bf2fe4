/*
 * Switches menu camera objects on and off in answer to two sources: state changes choose the hub
 * or garage container, party changes choose one of three hub cameras. Start registers for both and
 * then applies the present situation by hand; OnDestroy unregisters.
 */
#include "game/presentation/camera/MainMenuCameraHandler.hpp"

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"

namespace SKV {

namespace {

void Show(const Platform::Ref<Platform::GameObject>& object, bool on) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void MainMenuCameraHandler::Start() {
  Show(_hubCamerasContainer, false);
  Show(_garageCamerasContainer, false);
  _partySystem = GameManager::GetPartySystem();
  if (_partySystem) _partySystem->AddListener(this);
  PickHubCamera();
  _stateManager = GameManager::StateManager();
  if (_stateManager) {
    _stateManager->AddListener(this);
    // Applies the state that is already current, so a menu entered before Start shows its cameras
    // without waiting for another change.
    OnStateChanged(_stateManager->PreviousStateEnum(), _stateManager->GetCurrentState());
  }
}

void MainMenuCameraHandler::OnDestroy() {
  // The party system may have gone first when the scene unloads: only a live one is told.
  if (_partySystem && _partySystem == GameManager::GetPartySystem()) _partySystem->RemoveListener(this);
  if (_stateManager) _stateManager->RemoveListener(this);
}

void MainMenuCameraHandler::PickHubCamera() {
  // Without a party system the player counts as a party of one. The three tests below don't
  // overlap, so one hub camera is on for any count.
  const int members = _partySystem ? _partySystem->GetPartyMemberCount() : 1;
  Show(_hubSoloCamera, members < 2);
  Show(_hubSmallPartyCamera, members == 2 || members == 3);
  Show(_hubLargePartyCamera, members > 3);
}

// Hiding for the old state must come before showing for the new one. Hub to LevelSelect switches
// the same container off and on again; in the other order it would end up hidden. A state outside
// EMenusState skips its switch.
void MainMenuCameraHandler::OnStateChanged(EnumValue oldState, EnumValue newState) {
  if (auto left = oldState.As<EMenusState>()) {
    switch (*left) {
      case EMenusState::Hub:
      case EMenusState::LevelSelect:
        Show(_hubCamerasContainer, false);
        break;
      case EMenusState::Garage:
        Show(_garageCamerasContainer, false);
        Show(_garageCustomizeCamera, false);
        break;
      case EMenusState::Unlock:
        Show(_garageCamerasContainer, false);
        break;
      default:
        break;
    }
  }
  if (auto entered = newState.As<EMenusState>()) {
    switch (*entered) {
      case EMenusState::Hub:
      case EMenusState::LevelSelect:
        Show(_hubCamerasContainer, true);
        break;
      case EMenusState::Garage:
        Show(_garageCamerasContainer, true);
        Show(_garageCustomizeCamera, true);
        break;
      case EMenusState::Unlock:
        Show(_garageCamerasContainer, true);
        break;
      default:
        break;
    }
  }
}

}  // namespace SKV
