/*
 * Listens to the state manager from Awake to OnDestroy and switches the listed objects off on
 * entering the unlock state and on again on leaving it.
 */
#include "game/menus/unlock/UnlockAnimationHideObjects.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"

namespace SKV {

void UnlockAnimationHideObjects::Awake() {
  if (Managers::StateManager* states = GameManager::StateManager()) states->AddListener(this);
}

void UnlockAnimationHideObjects::OnDestroy() {
  if (Managers::StateManager* states = GameManager::StateManager()) states->RemoveListener(this);
}

void UnlockAnimationHideObjects::OnStateChanged(EnumValue oldState, EnumValue newState) {
  const EnumValue unlock(EMenusState::Unlock);
  // A change from Unlock to Unlock matches neither branch, so the objects keep their present
  // state.
  if (newState == unlock && oldState != unlock)
    SetShown(false);
  else if (oldState == unlock && newState != unlock)
    SetShown(true);
}

void UnlockAnimationHideObjects::SetShown(bool shown) {
  // References that are unset or whose object is gone are skipped.
  for (const auto& ref : _gameObjectsToHideInUnlockState)
    if (Platform::GameObject* object = ref.Get()) object->SetActive(shown);
}

}  // namespace SKV
