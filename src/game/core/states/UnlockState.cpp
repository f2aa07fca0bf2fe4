#include "game/core/states/UnlockState.hpp"

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/HubState.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV::States {

using Managers::EManagers;

void UnlockState::Enter(EnumValue previousState) {
  MenusSubState::Enter(previousState);
  HideFirstTimeFlowPopup();
  m_itemId.reset();
  SetBackKeyHeld(true);
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const std::optional<std::string> queued = cosmetics ? cosmetics->PeekForgeUnlock() : std::nullopt;
  // The link's handler decoded the id when it queued it; decoding again would turn an id
  // that holds an escaped "%" into another item's.
  if (queued && !queued->empty()) m_itemId = *queued;
  // An id the catalogue does not know has nothing to reveal; the garage takes it off the queue.
  if (m_itemId && cosmetics && !cosmetics->GetItemWithTessarineID(*m_itemId)) {
    Platform::Console::LogWarning("[Unlock] No item with the id " + *m_itemId + " to reveal");
    m_itemId.reset();
  }
  if (m_itemId) return;
  // Nothing to reveal: the garage, with the back key working.
  SetBackKeyHeld(false);
  if (Managers::StateManager* states = GameManager::StateManager()) states->ChangeState(EMenusState::Garage);
}

void UnlockState::RevealFinished() { SetBackKeyHeld(false); }

void UnlockState::Exit(EnumValue nextState) {
  SetBackKeyHeld(false);
  MenusSubState::Exit(nextState);
}

void UnlockState::SetBackKeyHeld(bool held) {
  if (held == m_holdsBackKey) return;
  m_holdsBackKey = held;
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->SetBackButtonEnabled(!held);
}

}  // namespace SKV::States
