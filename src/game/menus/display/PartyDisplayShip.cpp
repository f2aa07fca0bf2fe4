/*
 * Adapts a menu ship display and its stand to the hub: it sets their options once at start, turns
 * the stand to the front on entering the hub and passes cosmetic links straight on. Both parts are
 * refs set from outside, and a missing one is skipped.
 */
#include "game/menus/display/PartyDisplayShip.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/SpinningModel.hpp"

namespace SKV {

void PartyDisplayShip::Start() {
  if (MenuDisplayShip* display = m_displayShip.Get()) {
    // The display remembers both settings, so they also hold for parts linked or spawned later.
    display->SetTrailVisibility(false);
    display->SetIfItemsDisplayUnlockedState(false);
  }
  // Set here too, so that facing front does not wait for a state change.
  if (SpinningModel* stand = m_spinningModel.Get()) stand->SetTargetRotation(0.0f);
  if (Managers::StateManager* states = GameManager::StateManager()) states->AddListener(this);
}

void PartyDisplayShip::OnDestroy() {
  // The state manager was given this object itself, so it must be taken off the list before it
  // goes.
  if (Managers::StateManager* states = GameManager::StateManager()) states->RemoveListener(this);
}

void PartyDisplayShip::OnStateChanged(EnumValue, EnumValue newState) {
  if (newState != EMenusState::Hub) return;
  if (SpinningModel* stand = m_spinningModel.Get()) stand->SetTargetRotation(0.0f);
}

void PartyDisplayShip::LinkShip(std::shared_ptr<ShipCosmeticVisuals> visuals) {
  if (MenuDisplayShip* display = m_displayShip.Get()) display->LinkShip(std::move(visuals));
}
void PartyDisplayShip::LinkTrail(std::shared_ptr<TrailCosmeticVisuals> visuals) {
  if (MenuDisplayShip* display = m_displayShip.Get()) display->LinkTrail(std::move(visuals));
}
void PartyDisplayShip::LinkCharacter(std::shared_ptr<CharacterCosmeticVisuals> visuals) {
  if (MenuDisplayShip* display = m_displayShip.Get()) display->LinkCharacter(std::move(visuals));
}

}  // namespace SKV
