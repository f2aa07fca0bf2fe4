/*
 * Makes the placement screen at once on entry, fills it and shows it, then hides and destroys it
 * on exit.
 */
#include "game/ui/flow/PlacementStateScreens.hpp"

#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/results/PlacementScreen.hpp"

namespace SKV::UI {

void PlacementStateScreens::Enter(EnumValue) {
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) return;
  UIElement* element = ui->AddUIElementToGroupInstant(Managers::UIManager::Template(ui->UIElements().PlacementScreen),
                                                      Managers::UIGroups::Screens, true);
  // The element is returned by the call itself, so no late arrival has to be told apart by an
  // entry count. A failed cast leaves the Ref empty, and Exit then has nothing to take down.
  m_screen = dynamic_cast<PlacementScreen*>(element);
  if (PlacementScreen* screen = m_screen.Get()) {
    screen->Sync();
    screen->Show();
  }
}

void PlacementStateScreens::Exit(EnumValue) {
  PlacementScreen* screen = m_screen.Get();
  m_screen.Reset();
  if (!screen) return;
  screen->Hide();
  if (Managers::UIManager* ui = Flow::Interface()) ui->DestroyUIElementInGroup(screen, Managers::UIGroups::Screens);
}

}  // namespace SKV::UI
