/*
 * Loads the main menu on entry and shows it once it arrives, then has the hub state check the
 * season pass. The time-out popup does not wait for that load: it is decided straight away from
 * the reason left on the race manager.
 */
#include "game/ui/flow/HubStateScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

void HubStateScreens::Enter(EnumValue) {
  Managers::UIManager* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  m_mainMenu.Load(ui->UIElements().MainScreen, EMenusState::Hub, [](UIElement* screen) {
    if (!screen) return;
    screen->Show();
    if (Managers::StateManager* states = GameManager::StateManager()) states->MenusMainState().Hub().CheckSeasonPass();
  });
  auto* races = GameManager::Get<Managers::RaceManager>();
  if (!races || races->TimeoutReason == Managers::TimeoutReason::None) return;
  if (UIElement* popup = ui->ShowPopup(Managers::UIPopups::TimeoutPopup)) popup->Sync();
  races->TimeoutReason = Managers::TimeoutReason::None;
}

// The menu is destroyed from Hide's callback, not right after the call, so it outlives its own
// hiding.
void HubStateScreens::Exit(EnumValue) { m_mainMenu.TakeDown(/*whenHidden=*/true); }

}  // namespace SKV::UI
