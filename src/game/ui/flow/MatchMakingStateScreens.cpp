/*
 * Keeps a loading screen up for as long as matchmaking is the current state, using one slot for
 * the load and the take-down.
 */
#include "game/ui/flow/MatchMakingStateScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

void MatchMakingStateScreens::Enter(EnumValue) {
  Managers::UIManager* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  m_loading.Load(ui->UIElements().LoadingScreen, SKV::MainState::MatchMaking, [](UIElement* screen) {
    if (screen) screen->Show();
    // Runs for a null screen too, so a failed load does not leave the cover up.
    Flow::ClearScreen();
  });
}

void MatchMakingStateScreens::Exit(EnumValue) { m_loading.TakeDown(); }

}  // namespace SKV::UI
