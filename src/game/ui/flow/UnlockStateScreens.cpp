#include "game/ui/flow/UnlockStateScreens.hpp"

#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

namespace {
States::UnlockState* Unlock() {
  Managers::StateManager* states = GameManager::StateManager();
  return states ? &states->MenusMainState().Unlock() : nullptr;
}
}  // namespace

void UnlockStateScreens::Enter(EnumValue) {
  const unsigned entry = ++m_entries;
  States::UnlockState* unlock = Unlock();
  Managers::UIManager* ui = GameManager::Get<Managers::UIManager>();
  if (!unlock || !unlock->UnlockedItemId() || !ui) return;
  m_unlock.Load(ui->UIElements().UnlockScreen, EMenusState::Unlock, [this, entry](UIElement* screen) {
    if (screen) {
      screen->Sync();
      screen->Hide();
    }
    auto* transition = GameManager::Get<Managers::ITransitionManager>();
    auto revealed = [this, entry] {
      if (entry != m_entries) return;
      if (UIElement* shown = m_unlock.Get()) shown->Show();
      if (States::UnlockState* state = Unlock()) state->RevealFinished();
    };
    if (transition)
      transition->ClearScreen(revealed);
    else
      revealed();
  });
}

void UnlockStateScreens::Exit(EnumValue) {
  ++m_entries;
  m_unlock.TakeDown();
}

}  // namespace SKV::UI
