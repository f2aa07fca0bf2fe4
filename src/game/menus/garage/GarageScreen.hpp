#pragma once
// The garage's interface: four tabs of tiles (pilots, ships, trails, emotes), a title with the
// item's name, a select button that equips the previewed item, and a loading panel until the
// player's inventory is known. What the player previews lives in the garage state's
// observables, which the 3D stand follows too; what the player wears in the profile's set.

#include <vector>

#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/garage/IGarageScreen.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace SKV {
class UnlockItemBase;
}  // namespace SKV

namespace SKV::UI {

class EmoteOptionUI;
class GarageOptionUI;

class GarageScreen final : public UIElement, public IGarageScreen, public Managers::IProfileManagerListener {
 public:
  using GarageType = States::GarageType;

  // --- parts (the template sets them) -------------------------------------------------------------
  Platform::Ref<Platform::UI::Button> _charactersBtn, _shipsBtn, _trailsBtn, _emotesBtn;
  Platform::Ref<Platform::GameObject> _characterPanel, _shipPanel, _trailPanel, _emotePanel;
  Platform::Ref<Platform::Transform> _characterContainer, _shipContainer, _trailContainer, _emoteContainer;
  Platform::Ref<Platform::GameObject> _loadingPanel, _leftSideContainer;
  Platform::Ref<Platform::UI::Button> _selectBtn, _backBtn;
  Platform::Ref<Platform::UI::Text> _selectText, _shipName, _garageHeader;

  // --- life cycle ---------------------------------------------------------------------------------
  void SetGarageState(States::GarageState* state) { m_garageState = state; }
  States::GarageState* GetGarageState() const { return m_garageState; }
  void Load() override;
  void Sync() override;
  void Free() override;

  // --- what the player does -------------------------------------------------------------------------
  void ItemClicked(GarageOptionUI& tile);
  void OnSelectBtnClicked();
  void OnBackButtonClicked();
  void EquipItem(const UnlockItemBase* item);
  bool TryGetSelectedItem(const UnlockItemBase*& item) const;

  void ShowLoadingUI(bool show);
  void ShowGarage(GarageType tab);
  void HideGarage(GarageType tab);
  void SetSelectShipButtonState(bool isSelected);
  void UpdateGarageButtons(GarageType tab);
  std::string GetHeaderText(GarageType tab) const;
  void CheckUnlocksUI();

  const std::vector<GarageOptionUI*>& CharacterOptions() const { return m_characterOptions; }
  const std::vector<GarageOptionUI*>& ShipOptions() const { return m_shipOptions; }
  const std::vector<GarageOptionUI*>& TrailOptions() const { return m_trailOptions; }
  const std::vector<GarageOptionUI*>& EmoteOptions() const { return m_emoteOptions; }
  // The tile of that kind and value, or null.
  GarageOptionUI* FindTile(GarageType tab, int value) const;
  bool SelectButtonShowsSelected() const noexcept { return m_selectShowsSelected; }

  // --- IGarageScreen ------------------------------------------------------------------------------------
  Quillarc::Framework::Observable<EmoteItem::EMOTE>& SelectedEmote() override;
  // Every emote tile back to full colour.
  void UndarkenEmotes() override;

  // --- profile listener ---------------------------------------------------------------------------------
  void EquippedCharacterChanged() override;
  void EquippedShipChanged() override;
  void EquippedTrailChanged() override;
  void EquippedEmotesChanged() override;

 private:
  void FillList(GarageType tab, std::vector<GarageOptionUI*>& list, Platform::Transform* container);
  void OnGarageChanged(GarageType oldTab, GarageType newTab);
  template <typename T>
  void OnSelectionChanged(GarageType tab, T newValue, T equipped);
  void Equipped(GarageType tab, int value);
  void RefreshLoading();
  Platform::GameObject* Panel(GarageType tab) const;
  const std::vector<GarageOptionUI*>& Options(GarageType tab) const;

  States::GarageState* m_garageState = nullptr;
  std::vector<GarageOptionUI*> m_characterOptions, m_shipOptions, m_trailOptions, m_emoteOptions;
  std::vector<std::pair<Platform::Ref<Platform::UI::Button>, Platform::EventHandle>> m_clicks;
  Platform::EventHandle m_garageChanged, m_characterChanged, m_shipChanged, m_trailChanged;
  Platform::EventHandle m_unlocksUpdated, m_unlocksUnloaded;
  Quillarc::Framework::Observable<EmoteItem::EMOTE> m_noGarageEmote;
  bool m_selectShowsSelected = false;
  bool m_loaded = false;
};

}  // namespace SKV::UI
