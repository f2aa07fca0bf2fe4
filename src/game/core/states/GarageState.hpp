#pragma once
// The garage: the player's pilots, ships, trails and emotes, one tab at a time. The tab and
// the item picked on each tab are observable values that the garage's screens and its 3D
// display follow and set; changing tab puts the picks back to what the player has equipped.

#include "game/core/player/CosmeticItems.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/states/IGarageDisplay.hpp"
#include "game/core/states/MenusSubState.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace SKV::States {

AERORIG_ENUM(GarageType, std::int32_t, (Character, 0), (Ship, 1), (Trail, 2), (Emote, 3));

class GarageState : public MenusSubState<ENone> {
 public:
  explicit GarageState(StateMachine<EMenusState>& parentStateMachine);
  ~GarageState() override;

  void Initialise(const MenusConfig& config) override { _config = config.GarageConfig; }
  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // Back to the hub behind the transition; only from the garage.
  void LeaveGarage();
  // The back key with no popup to close does the same.
  void OnBackButtonPressed(const void* poppedPopup);

  // The screens' side says its garage screen is up: the first frame after it clears the cover.
  void SetGarageScreenLoaded(bool loaded) noexcept { m_screenLoaded = loaded; }
  bool IsReadyToShow() const noexcept { return isReadyToShow; }
  // The scene's 3D stand while the garage is open; null when the scene has none.
  IGarageDisplay* GarageDisplay() const noexcept { return _garageVisualizer.Get(); }
  // A forged item not yet shown opens its tab, picked when the player owns it: the next id
  // off the cosmetics' forge-unlock queue, once the unlocks follow the inventory.
  void TrySelectUnlockedItem();

  Quillarc::Framework::Observable<GarageType>& CurrentGarage() { return _currentGarage; }
  Quillarc::Framework::Observable<CharacterItem::CHARACTER>& SelectedCharacter() { return _selectedCharacter; }
  Quillarc::Framework::Observable<ShipItem::SHIP>& SelectedShip() { return _selectedShip; }
  Quillarc::Framework::Observable<TrailItem::TRAIL>& SelectedTrail() { return _selectedTrail; }
  // EMOTE::None (-1): no emote picked.
  Quillarc::Framework::Observable<EmoteItem::EMOTE>& SelectedEmote() { return _selectedEmote; }
  Quillarc::Framework::Observable<Managers::ICosmeticManager::ItemRarity>& SelectedRarity() { return _selectedRarity; }

 protected:
  GarageConfig _config;
  bool isReadyToShow = false;

 private:
  void ResetSelectionsToEquipped();
  void OnCurrentGarageChanged(const GarageType& oldValue, const GarageType& newValue);
  void TakeGarageDisplay();
  void ReleaseGarageDisplay();

  Quillarc::Framework::Observable<GarageType> _currentGarage;
  Quillarc::Framework::Observable<CharacterItem::CHARACTER> _selectedCharacter;
  Quillarc::Framework::Observable<ShipItem::SHIP> _selectedShip;
  Quillarc::Framework::Observable<TrailItem::TRAIL> _selectedTrail;
  Quillarc::Framework::Observable<EmoteItem::EMOTE> _selectedEmote;
  Quillarc::Framework::Observable<Managers::ICosmeticManager::ItemRarity> _selectedRarity;
  Platform::Ref<IGarageDisplay> _garageVisualizer;
  Platform::EventHandle m_garageChanged;
  // The unlocks' event is the cosmetic manager's; it is left through that manager.
  Platform::EventHandle m_unlocksUpdated;
  bool m_screenLoaded = false;
};

}  // namespace SKV::States
