#include "game/core/states/GarageState.hpp"

#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV::States {

GarageState::GarageState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {
  _selectedEmote.SetValue(EmoteItem::EMOTE::None);
}

GarageState::~GarageState() {
  if (m_garageChanged) _currentGarage.ValueChanged().Remove(m_garageChanged);
}

void GarageState::ResetSelectionsToEquipped() {
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  if (!profile) return;
  const EquippedCosmetics& equipped = profile->GetEquippedCosmetics();
  _selectedCharacter.SetValue(equipped.Character);
  _selectedShip.SetValue(equipped.Ship);
  _selectedTrail.SetValue(equipped.Trail);
}

void GarageState::Enter(EnumValue previousState) {
  MenusSubState::Enter(previousState);
  if (m_garageChanged) _currentGarage.ValueChanged().Remove(m_garageChanged);
  m_garageChanged = _currentGarage.ValueChanged().Add(
      [this](const GarageType& oldValue, const GarageType& newValue) { OnCurrentGarageChanged(oldValue, newValue); });
  ResetSelectionsToEquipped();
  _selectedEmote.SetValue(EmoteItem::EMOTE::None);
  _currentGarage.SetValue(GarageType::Character);
  isReadyToShow = false;
  m_screenLoaded = false;
  Platform::Console::Log("[Garage] Entered garage");
}

void GarageState::Update() {
  MenusSubState::Update();
  if (!m_screenLoaded || isReadyToShow) return;
  isReadyToShow = true;
  if (auto* transition =
          GameManager::Get<Managers::ITransitionManager>())
    transition->ClearScreen(nullptr);
  Platform::Console::Log("[Garage] Called clear screen");
}

void GarageState::OnCurrentGarageChanged(const GarageType& oldValue, const GarageType&) {
  ResetSelectionsToEquipped();
  if (oldValue == GarageType::Emote) _selectedEmote.SetValue(EmoteItem::EMOTE::None);
}

void GarageState::Exit(EnumValue nextState) {
  if (m_garageChanged) _currentGarage.ValueChanged().Remove(m_garageChanged);
  m_garageChanged = {};
  ResetSelectionsToEquipped();
  m_screenLoaded = false;
  MenusSubState::Exit(nextState);
}

void GarageState::LeaveGarage() {
  Managers::StateManager* states = GameManager::StateManager();
  if (states && states->IsInState(EMenusState::Garage)) states->TransitionState(EMenusState::Hub);
}

void GarageState::OnBackButtonPressed(const void* poppedPopup) {
  if (!poppedPopup) LeaveGarage();
}

}  // namespace SKV::States
