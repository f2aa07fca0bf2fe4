#pragma once
// The garage's 3D stand: while the garage is open it shows what the player is looking at (the
// garage state's selected pilot, ship and trail), sets the stand up per tab, and shows the
// equipped set when the garage opens or the player equips something there.

#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/core/states/IGarageDisplay.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class MenuDisplayShip;

class GarageVisualizer final : public Platform::Behaviour,
                               public States::IGarageDisplay,
                               public Managers::IProfileManagerListener,
                               public Managers::IStateManagerListener {
 public:
  Platform::Ref<MenuDisplayShip> _menuDisplayShip;
  Platform::Ref<Platform::GameObject> _spinningModelRaycastContainer;

  MenuDisplayShip* GetMenuDisplayShip() const { return _menuDisplayShip.Get(); }

  void Load();
  void Free();
  void SetGarageState(States::GarageState* state) override;
  void ShowGarage(States::GarageType tab) override;
  void HideGarage(States::GarageType tab);
  void OnGarageChanged(States::GarageType oldTab, States::GarageType newTab);
  void SetSpinningModelRaycastsActive(bool active) override;
  // Passed to the display ship, when the stand has one.
  void SetIfItemsDisplayUnlockedState(bool on) override;
  void UpdateVisualsForLockedItems() override;
  void EngineSoundHandler(bool active) override;
  void SyncDisplayWithEquipped();
  void HideShipDisplay();
  // The display shows one selected item of its kind; any other kind changes nothing.
  template <typename T>
  void SyncDisplayWithSelected(T item);

  void OnSelectedCharacterChanged(CharacterItem::CHARACTER oldValue, CharacterItem::CHARACTER newValue);
  void OnSelectedShipChanged(ShipItem::SHIP oldValue, ShipItem::SHIP newValue);
  void OnSelectedTrailChanged(TrailItem::TRAIL oldValue, TrailItem::TRAIL newValue);

  void EquippedCharacterChanged() override;
  void EquippedShipChanged() override;
  void EquippedTrailChanged() override;
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 protected:
  void Start() override { Load(); }
  void OnDestroy() override { Free(); }

 private:
  bool InGarage() const;

  States::GarageState* _garageSubState = nullptr;
  Platform::EventHandle m_garageChanged, m_characterChanged, m_shipChanged, m_trailChanged;
  bool m_loaded = false;
};

}  // namespace SKV

namespace SKV {
// The menu scene's garage stand: the visualizer, its display ship on a turntable, the
// turntable's touch area (off until the garage opens), and the place the view of the stand is
// seen from, a child named kGarageViewName.
inline constexpr const char* kGarageViewName = "GarageView";
inline constexpr Platform::Vector3 kGarageStandPlace{-40.0f, 0.0f, 0.0f};
GarageVisualizer& CreateGarageStand();
}  // namespace SKV
