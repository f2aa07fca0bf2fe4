/*
 * Loads the track choice through its slot, fills it with buttons made from the level select
 * state's config, and shows it; leaving the state takes it down.
 */
#include "game/ui/flow/LevelSelectStateScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/loading/LevelSelectScreen.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

void LevelSelectStateScreens::Enter(EnumValue) {
  if (UIElement* screen = m_levelSelect.Get()) {
    screen->Show();
    return;
  }
  Managers::UIManager* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  m_levelSelect.Load(ui->UIElements().LevelSelectScreen, EMenusState::LevelSelect, [](UIElement* screen) {
    if (!screen) return;
    Managers::StateManager* states = GameManager::StateManager();
    // The buttons are made before the screen shows. Without a state manager, or with a screen of
    // another type, it still shows, but no buttons are created.
    if (auto* levelSelect = dynamic_cast<LevelSelectScreen*>(screen); levelSelect && states)
      levelSelect->CreateLevelSelectButtons(states->MenusMainState().LevelSelect().Config());
    screen->Show();
  });
}

void LevelSelectStateScreens::Exit(EnumValue) { m_levelSelect.TakeDown(); }

}  // namespace SKV::UI
