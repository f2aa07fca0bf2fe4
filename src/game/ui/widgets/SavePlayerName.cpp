/*
 * Listens to the ProfileManager from Awake until destruction and writes the name once at the
 * start.
 */
#include "game/ui/widgets/SavePlayerName.hpp"

#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

void SavePlayerName::Awake() {
  _profileManager = GameManager::Get<Managers::ProfileManager>();
  if (_profileManager) _profileManager->AddListener(this);
  Show();
}

void SavePlayerName::OnDestroy() {
  // Unregisters only while the manager joined in Awake is still the current one.
  if (_profileManager && GameManager::Get<Managers::ProfileManager>() == _profileManager)
    _profileManager->RemoveListener(this);
}

void SavePlayerName::Show() {
  if (_displayNameUI && _profileManager) _displayNameUI->SetText(_profileManager->DisplayName());
}

}  // namespace SKV
