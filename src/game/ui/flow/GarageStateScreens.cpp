/*
 * Loads the garage screen through its slot and, while the state is current, listens to the
 * interface to pass the back key on to the garage state. Enter and Exit pair the listening with
 * the visit, and the destructor ends it too if Exit was never called.
 */
#include "game/ui/flow/GarageStateScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

namespace {
States::GarageState* Garage() {
  Managers::StateManager* states = GameManager::StateManager();
  return states ? &states->MenusMainState().Garage() : nullptr;
}
}  // namespace

GarageStateScreens::~GarageStateScreens() { StopListening(); }

void GarageStateScreens::StopListening() {
  // The flag makes this harmless to call twice, as happens when the destructor follows an Exit.
  if (!m_listening) return;
  m_listening = false;
  if (Managers::UIManager* ui = GameManager::Get<Managers::UIManager>()) ui->RemoveListener(this);
}

void GarageStateScreens::Enter(EnumValue) {
  Managers::UIManager* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  ui->AddListener(this);
  m_listening = true;
  m_garage.Load(
      ui->UIElements().GarageScreen, EMenusState::Garage,
      [](UIElement* screen) {
        if (screen) screen->Load();
        // Told for a null screen too, so the state is not left waiting after a failed load.
        if (States::GarageState* garage = Garage()) garage->SetGarageScreenLoaded(true);
      },
      false);
}

void GarageStateScreens::OnBackButtonPressed(UIElement* poppedPopup) {
  if (States::GarageState* garage = Garage()) garage->OnBackButtonPressed(poppedPopup);
}

void GarageStateScreens::Exit(EnumValue) {
  StopListening();
  m_garage.TakeDown();
}

}  // namespace SKV::UI
