#pragma once
// The garage's interface: four tabs of tiles (pilots, ships, trails, emotes), a title with the
// item's name in its rarity's look, a select button that equips the previewed item, the six
// slots of the emote wheel, a loading panel until the player's inventory is known, a tooltip
// on locked tiles and a button to the services hub app. What the player previews lives in the
// garage state's observables, which the 3D stand follows too; what the player wears in the
// profile's set.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/garage/IGarageScreen.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {
class Material;
class Sprite;
}
namespace Platform::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Platform::UI

namespace SKV {
class Tooltip;
class UnlockItemBase;
}  // namespace SKV

namespace SKV::UI {

class EmoteOptionUI;
class EmoteWheelGarage;
class GarageOptionUI;

class GarageScreen final : public UIElement,
                           public IGarageScreen,
                           public Managers::IProfileManagerListener,
                           public Quillarc::Framework::Systems::Inventory::IInventorySystemListener {
 public:
  using GarageType = States::GarageType;
  using ItemRarity = Managers::ICosmeticManager::ItemRarity;
  static constexpr float LockedItemTooltipDisplayTime = 4.0f;
  static constexpr float ColorDuration = 0.5f;

  // --- parts (the template sets them) -------------------------------------------------------------
  Platform::Ref<Platform::UI::Button> _charactersBtn, _shipsBtn, _trailsBtn, _emotesBtn;
  Platform::Ref<Platform::GameObject> _characterPanel, _shipPanel, _trailPanel, _emotePanel;
  Platform::Ref<Platform::Transform> _characterContainer, _shipContainer, _trailContainer, _emoteContainer;
  Platform::Ref<Platform::GameObject> _loadingPanel, _leftSideContainer;
  Platform::Ref<Platform::UI::Button> _selectBtn, _backBtn, _visitTessarineButton;
  Platform::Ref<Platform::UI::Text> _selectText, _shipName, _garageHeader, _shipDescription;
  Platform::Ref<Tooltip> _lockedItemTooltip;
  Platform::Ref<EmoteWheelGarage> _emoteWheelGarage;
  Platform::Ref<Platform::UI::CanvasGroup> _emoteCanvasGroup, _emoteBackPanelCanvasGroup;
  // The select button's sprite and text material while the previewed item is not equipped,
  // and while it is; the current tab's button sprite and the others'.
  std::shared_ptr<Platform::Sprite> _selectSprite, _selectedSprite;
  std::shared_ptr<Platform::Material> _selectButtonMaterial, _selectedButtonMaterial;
  std::shared_ptr<Platform::Sprite> _highlightedBtnSprite, _nonHighlightedBtnSprite;
  Platform::Color m_notSelectedColor{0.0f, 0.0f, 0.0f, 1.0f};
  Platform::Color m_selectedColor{1.0f, 1.0f, 1.0f, 1.0f};

  // --- life cycle ---------------------------------------------------------------------------------
  void SetGarageState(States::GarageState* state) { m_garageState = state; }
  States::GarageState* GetGarageState() const { return m_garageState; }
  void Load() override;
  void Sync() override;
  void Free() override;

  // --- what the player does -------------------------------------------------------------------------
  void ItemClicked(GarageOptionUI& tile);
  void OnEmoteSelected(EmoteOptionUI& tile);
  void OnSelectBtnClicked();
  void OnBackButtonClicked();
  // The services hub app, at its card collection.
  void OpenTessarineAppClicked();
  void ShowTooltip(GarageOptionUI* target);
  void EquipItem(const UnlockItemBase* item);
  bool TryGetSelectedItem(const UnlockItemBase*& item) const;

  void ShowLoadingUI(bool show);
  void ShowGarage(GarageType tab);
  void HideGarage(GarageType tab);
  void SetSelectShipButtonState(bool isSelected);
  void UpdateGarageButtons(GarageType tab);
  // The equipped item's name of that kind, in its rarity's text material; empty on the emote tab.
  void UpdateTitleText(GarageType tab);
  void SetTitleText(const std::string& text, ItemRarity rarity);
  // While an emote waits for a wheel slot, the emote tiles pulse; otherwise they ease back.
  void PlayEmotesScaleAnimation();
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

  // --- inventory listener: its status alone brings the loading panel back or takes it away -------------
  void OnStatusChanged(Quillarc::Framework::Systems::SystemStatus status) override;

  // --- profile listener ---------------------------------------------------------------------------------
  void EquippedCharacterChanged() override;
  void EquippedShipChanged() override;
  void EquippedTrailChanged() override;
  void EquippedEmotesChanged() override;

 protected:
  void Update() override;

 private:
  void FillList(GarageType tab, std::vector<GarageOptionUI*>& list, Platform::Transform* container);
  void SyncTabSprites(GarageType current);
  void OnGarageChanged(GarageType oldTab, GarageType newTab);
  template <typename T>
  void OnSelectionChanged(GarageType tab, T newValue, T equipped);
  void Equipped(GarageType tab, int value);
  void RefreshLoading();
  void FadeEmoteGroups(bool shown);
  void TintEmotes(EmoteItem::EMOTE selected);
  Platform::GameObject* Panel(GarageType tab) const;
  const std::vector<GarageOptionUI*>& Options(GarageType tab) const;

  States::GarageState* m_garageState = nullptr;
  std::shared_ptr<Quillarc::Framework::Systems::Inventory::IInventorySystem> m_inventory;
  std::vector<GarageOptionUI*> m_characterOptions, m_shipOptions, m_trailOptions, m_emoteOptions;
  std::vector<std::pair<Platform::Ref<Platform::UI::Button>, Platform::EventHandle>> m_clicks;
  Platform::EventHandle m_garageChanged, m_characterChanged, m_shipChanged, m_trailChanged;
  Platform::EventHandle m_unlocksUpdated, m_unlocksUnloaded;
  Quillarc::Framework::Observable<EmoteItem::EMOTE> m_noGarageEmote;
  bool m_selectShowsSelected = false;
  bool m_emotesPulsing = false;
  // One shared text material per rarity's material name.
  std::map<std::string, std::shared_ptr<Platform::Material>> m_titleMaterials;
  bool m_loaded = false;
};

}  // namespace SKV::UI
