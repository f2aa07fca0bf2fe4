/*
 * Runs the garage screen's four tabs, from previewing an item to equipping it. Load borrows tiles
 * from the poolers and subscribes to the garage state, the profile, the inventory and the buttons;
 * Free undoes both. Tapping an unlocked pilot, ship or trail writes the garage state's selected
 * value, and the handler of that change updates highlight, title and select button. The select
 * button hands the definition to EquipItem, which updates the profile, and the Equipped...Changed
 * methods mark tiles by the profile's set. An emote is equipped by pairing it with a wheel slot
 * instead.
 */
#include "game/menus/garage/GarageScreen.hpp"

#include <algorithm>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/cosmetics/EmoteManager.hpp"
#include "game/menus/garage/CosmeticOptionUI.hpp"
#include "game/menus/garage/GarageContentPooler.hpp"
#include "game/ui/animations/UIButtonResponse.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "game/ui/garage/EmoteWheelGarage.hpp"
#include "game/ui/framework/UIAnimations.hpp"
#include "game/ui/widgets/Tooltip.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace SKV::UI {

using States::GarageType;
using Term = LocalizationLookUp::Term;

namespace {

CosmeticManager* Cosmetics() { return GameManager::Get<CosmeticManager>(); }
Managers::ProfileManager* Profiles() { return GameManager::Get<Managers::ProfileManager>(); }

std::string Localized(Term term) {
  const auto* localization = GameManager::Get<Managers::ILocalizationManager>();
  return localization ? localization->GetLocalizedTerm(term) : std::string();
}

// Null when the manager, its content object, the poolers component or the tab's own pooler is
// missing; callers then treat the tab as one without tiles.
GarageContentPooler* PoolerOf(GarageType tab) {
  CosmeticManager* cosmetics = Cosmetics();
  Platform::GameObject* object = cosmetics ? cosmetics->GarageContentObject() : nullptr;
  const GaragePoolers* poolers = object ? object->GetComponent<GaragePoolers>() : nullptr;
  if (!poolers) return nullptr;
  switch (tab) {
    case GarageType::Character: return poolers->GarageContent_Characters.Get();
    case GarageType::Ship: return poolers->GarageContent_Ships.Get();
    case GarageType::Trail: return poolers->GarageContent_Trails.Get();
    case GarageType::Emote: return poolers->GarageContent_Emotes.Get();
  }
  return nullptr;
}

// Counts a missing cosmetic manager as inventory not retrieved, so RefreshLoading keeps the
// loading panel up and OnGarageChanged ignores tab changes.
bool HasRetrievedInventory() {
  const CosmeticManager* cosmetics = Cosmetics();
  return cosmetics && cosmetics->HasRetrievedInventory();
}

void Play(ESoundName sound) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) audio->PlaySound(sound, Platform::Vector3::zero);
}

constexpr GarageType kTabs[] = {GarageType::Character, GarageType::Ship, GarageType::Trail, GarageType::Emote};

}  // namespace

// --- life cycle -----------------------------------------------------------------------------------------

void GarageScreen::Load() {
  UIElement::Load();
  // Tells Free that there are subscriptions to undo; a second Free, or one without a Load, stops
  // at this flag.
  m_loaded = true;
  if (!m_garageState)
    if (Managers::StateManager* states = GameManager::StateManager()) m_garageState = &states->MenusMainState().Garage();
  m_inventory = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Inventory::IInventorySystem>();
  if (m_inventory) m_inventory->AddListener(this);
  if (Managers::ProfileManager* profiles = Profiles()) profiles->AddListener(this);
  if (CosmeticManager* cosmetics = Cosmetics())
    if (CosmeticsUnlocksHandler* unlocks = cosmetics->Unlocks()) {
      // Either event makes the screen ask again whether the inventory is there; the handles are
      // kept so that Free can remove exactly these handlers.
      m_unlocksUpdated = unlocks->OnUpdated.Add([this] { RefreshLoading(); });
      m_unlocksUnloaded = unlocks->OnUnloaded.Add([this] { RefreshLoading(); });
    }
  // Stores each handler's handle next to its button in m_clicks, the list Free walks to detach
  // them. A button that isn't set is passed over.
  const auto wire = [this](const Platform::Ref<Platform::UI::Button>& button, std::function<void()> click) {
    if (Platform::UI::Button* live = button.Get()) m_clicks.emplace_back(button, live->onClick().Add(std::move(click)));
  };
  wire(_backBtn, [this] { OnBackButtonClicked(); });
  wire(_selectBtn, [this] { OnSelectBtnClicked(); });
  wire(_visitTessarineButton, [this] { OpenTessarineAppClicked(); });
  if (m_garageState) {
    // The tab buttons just write the observable; OnGarageChanged does the visible switch, so a tab
    // set from elsewhere takes the same path.
    wire(_charactersBtn, [this] { m_garageState->CurrentGarage().SetValue(GarageType::Character); });
    wire(_shipsBtn, [this] { m_garageState->CurrentGarage().SetValue(GarageType::Ship); });
    wire(_emotesBtn, [this] { m_garageState->CurrentGarage().SetValue(GarageType::Emote); });
    wire(_trailsBtn, [this] { m_garageState->CurrentGarage().SetValue(GarageType::Trail); });
    m_garageChanged = m_garageState->CurrentGarage().ValueChanged().Add(
        [this](const GarageType& oldTab, const GarageType& newTab) { OnGarageChanged(oldTab, newTab); });
  }
  if (Platform::UI::Text* description = _shipDescription.Get()) description->SetText("");
  // The lists are filled before the Equipped...Changed calls below, which walk them to mark tiles;
  // on empty lists those would mark nothing.
  FillList(GarageType::Character, m_characterOptions, _characterContainer.Get());
  FillList(GarageType::Ship, m_shipOptions, _shipContainer.Get());
  FillList(GarageType::Trail, m_trailOptions, _trailContainer.Get());
  FillList(GarageType::Emote, m_emoteOptions, _emoteContainer.Get());
  if (EmoteWheelGarage* wheel = _emoteWheelGarage.Get()) {
    wheel->Load();
    wheel->SetGarageScreen(this);
    wheel->Sync();
  }
  EquippedCharacterChanged();
  EquippedShipChanged();
  EquippedTrailChanged();
  EquippedEmotesChanged();
  if (m_garageState) {
    const EquippedCosmetics* equipped = Profiles() ? &Profiles()->GetEquippedCosmetics() : nullptr;
    m_characterChanged = m_garageState->SelectedCharacter().ValueChanged().Add(
        [this](const CharacterItem::CHARACTER&, const CharacterItem::CHARACTER& value) {
          OnSelectionChanged(GarageType::Character, value, Profiles()->GetEquippedCosmetics().Character);
        });
    m_shipChanged = m_garageState->SelectedShip().ValueChanged().Add([this](const ShipItem::SHIP&, const ShipItem::SHIP& value) {
      OnSelectionChanged(GarageType::Ship, value, Profiles()->GetEquippedCosmetics().Ship);
    });
    m_trailChanged =
        m_garageState->SelectedTrail().ValueChanged().Add([this](const TrailItem::TRAIL&, const TrailItem::TRAIL& value) {
          OnSelectionChanged(GarageType::Trail, value, Profiles()->GetEquippedCosmetics().Trail);
        });
    // The handlers above run on later changes, so the current selections are pushed through once
    // by hand to set the first highlights.
    if (equipped) {
      OnSelectionChanged(GarageType::Character, m_garageState->SelectedCharacter().Value(), equipped->Character);
      OnSelectionChanged(GarageType::Ship, m_garageState->SelectedShip().Value(), equipped->Ship);
      OnSelectionChanged(GarageType::Trail, m_garageState->SelectedTrail().Value(), equipped->Trail);
    }
  }
  // A starting value: ShowGarage, through UpdateGarageButtons, replaces it with the comparison of
  // selected and equipped item.
  SetSelectShipButtonState(true);
  // Each HideGarage also marks the whole screen invisible, so every tab is hidden first and
  // ShowGarage comes after to make the screen visible again.
  for (GarageType tab : kTabs) HideGarage(tab);
  ShowGarage(m_garageState ? m_garageState->CurrentGarage().Value() : GarageType::Character);
  CheckUnlocksUI();
  // Has to follow ShowGarage: Sync ends in RefreshLoading, which takes the newly shown panel away
  // while the inventory has not arrived.
  Sync();
}

void GarageScreen::Sync() {
  UIElement::Sync();
  const GarageType tab = m_garageState ? m_garageState->CurrentGarage().Value() : GarageType::Character;
  SyncTabSprites(tab);
  if (Platform::UI::Text* header = _garageHeader.Get()) header->SetText(GetHeaderText(tab));
  RefreshLoading();
}

// Goes by the reported status alone: Unavailable brings up the loading panel and any other status
// takes it down, without asking HasRetrievedInventory.
void GarageScreen::OnStatusChanged(Quillarc::Framework::Systems::SystemStatus status) {
  ShowLoadingUI(status == Quillarc::Framework::Systems::SystemStatus::Unavailable);
}

void GarageScreen::Free() {
  UIElement::Free();
  if (!m_loaded) return;
  m_loaded = false;
  // These handlers capture this screen, and the state isn't owned by it, so a handler left behind
  // could call into a destroyed object.
  if (m_garageState) {
    m_garageState->CurrentGarage().ValueChanged().Remove(m_garageChanged);
    m_garageState->SelectedCharacter().ValueChanged().Remove(m_characterChanged);
    m_garageState->SelectedShip().ValueChanged().Remove(m_shipChanged);
    m_garageState->SelectedTrail().ValueChanged().Remove(m_trailChanged);
  }
  if (CosmeticManager* cosmetics = Cosmetics())
    if (CosmeticsUnlocksHandler* unlocks = cosmetics->Unlocks()) {
      unlocks->OnUpdated.Remove(m_unlocksUpdated);
      unlocks->OnUnloaded.Remove(m_unlocksUnloaded);
    }
  if (m_inventory) m_inventory->RemoveListener(this);
  m_inventory.reset();
  // The tile buttons belong to pooled tiles that are used again. A handler left on one would run
  // beside the new one after the next Load, handling a single tap twice.
  for (auto& [button, handle] : m_clicks)
    if (Platform::UI::Button* live = button.Get()) live->onClick().Remove(handle);
  m_clicks.clear();
  if (EmoteWheelGarage* wheel = _emoteWheelGarage.Get()) wheel->Free();
  // Returns the borrowed tiles so they aren't left under this screen's grids; the lists keep their
  // pointers until FillList clears them.
  for (GarageType tab : kTabs)
    if (GarageContentPooler* pooler = PoolerOf(tab)) pooler->ParentToPooler();
  if (Managers::ProfileManager* profiles = Profiles()) profiles->RemoveListener(this);
}

// Clears first so that a reload doesn't list tiles twice. Sorting comes before parenting because
// ParentToContent appends tiles in the pooler's order. Without a pooler the tab's list stays
// empty.
void GarageScreen::FillList(GarageType tab, std::vector<GarageOptionUI*>& list, Platform::Transform* container) {
  list.clear();
  GarageContentPooler* pooler = PoolerOf(tab);
  if (!pooler) return;
  pooler->SortContent();
  pooler->ParentToContent(container);
  for (GarageOptionUI* tile : pooler->Options()) {
    if (!tile) continue;
    list.push_back(tile);
    // The tile's own button, when it has one, takes the tap.
    if (auto* button = tile->GetComponent<Platform::UI::Button>())
      m_clicks.emplace_back(button, button->onClick().Add([this, tile] { ItemClicked(*tile); }));
  }
}

// --- tabs and loading ------------------------------------------------------------------------------------

void GarageScreen::RefreshLoading() { ShowLoadingUI(!HasRetrievedInventory()); }

Platform::GameObject* GarageScreen::Panel(GarageType tab) const {
  switch (tab) {
    case GarageType::Character: return _characterPanel.Get();
    case GarageType::Ship: return _shipPanel.Get();
    case GarageType::Trail: return _trailPanel.Get();
    case GarageType::Emote: return _emotePanel.Get();
  }
  return nullptr;
}

const std::vector<GarageOptionUI*>& GarageScreen::Options(GarageType tab) const {
  switch (tab) {
    case GarageType::Character: return m_characterOptions;
    case GarageType::Ship: return m_shipOptions;
    case GarageType::Trail: return m_trailOptions;
    default: return m_emoteOptions;
  }
}

// Compares Id(), the tile's enum value as a number, not its place in the list, since sorting and
// skipped tiles separate the two. Null when no tile has the value.
GarageOptionUI* GarageScreen::FindTile(GarageType tab, int value) const {
  for (GarageOptionUI* tile : Options(tab))
    if (tile && tile->Id() == value) return tile;
  return nullptr;
}

// Loading panel and content exclude each other. Just the current tab's panel is switched, as the
// other panels are meant to stay hidden.
void GarageScreen::ShowLoadingUI(bool show) {
  if (Platform::GameObject* loading = _loadingPanel.Get()) loading->SetActive(show);
  if (m_garageState)
    if (Platform::GameObject* panel = Panel(m_garageState->CurrentGarage().Value())) panel->SetActive(!show);
  if (Platform::GameObject* left = _leftSideContainer.Get()) left->SetActive(!show);
}

void GarageScreen::SyncTabSprites(GarageType current) {
  // Indexed by the number of the GarageType value, so the entries have to follow that enum's
  // order: the tab with value 1 takes _shipsBtn.
  const Platform::Ref<Platform::UI::Button>* tabs[] = {&_charactersBtn, &_shipsBtn, &_trailsBtn, &_emotesBtn};
  for (GarageType tab : kTabs)
    if (Platform::UI::Button* button = tabs[static_cast<int>(tab)]->Get())
      if (auto* image = button->gameObject().GetComponent<Platform::UI::Image>())
        image->SetSprite(tab == current ? _highlightedBtnSprite : _nonHighlightedBtnSprite);
}

void GarageScreen::ShowGarage(GarageType tab) {
  SetIsVisible(true);
  SyncTabSprites(tab);
  if (Platform::GameObject* panel = Panel(tab)) panel->SetActive(true);
  if (Platform::UI::Text* header = _garageHeader.Get()) header->SetText(GetHeaderText(tab));
  // Also switches the select button on, which is why the emote branch below has to come later to
  // switch it off.
  UpdateGarageButtons(tab);
  UpdateTitleText(tab);
  if (tab != GarageType::Emote) return;
  if (Platform::UI::Button* select = _selectBtn.Get()) select->gameObject().SetActive(false);
  if (Platform::UI::Text* description = _shipDescription.Get()) description->SetText("");
  SetTitleText("", ItemRarity::Common);
  FadeEmoteGroups(true);
}

void GarageScreen::HideGarage(GarageType tab) {
  if (Tooltip* tooltip = _lockedItemTooltip.Get()) tooltip->Hide();
  SetIsVisible(false);
  if (Platform::GameObject* panel = Panel(tab)) panel->SetActive(false);
  if (tab != GarageType::Emote) return;
  FadeEmoteGroups(false);
  // A slot left selected would take the next emote tapped on return to this tab and keep the tiles
  // pulsing meanwhile.
  if (EmoteWheelGarage* wheel = _emoteWheelGarage.Get()) wheel->ClearSelection();
  if (Platform::UI::Text* text = _selectText.Get()) text->gameObject().SetActive(true);
}

void GarageScreen::FadeEmoteGroups(bool shown) {
  for (const auto& ref : {_emoteCanvasGroup, _emoteBackPanelCanvasGroup})
    if (Platform::UI::CanvasGroup* group = ref.Get()) {
      // Alpha takes ColorDuration to change while the two input flags flip at once, so a group
      // that is fading out already takes no taps.
      Platform::Tweening::DOFade(*group, shown ? 1.0f : 0.0f, ColorDuration);
      group->SetBlocksRaycasts(shown);
      group->SetInteractable(shown);
    }
}

void GarageScreen::OnGarageChanged(GarageType oldTab, GarageType newTab) {
  if (oldTab == newTab || !HasRetrievedInventory()) return;
  HideGarage(oldTab);
  ShowGarage(newTab);
}

std::string GarageScreen::GetHeaderText(GarageType tab) const {
  switch (tab) {
    case GarageType::Character: return Localized(Term::Skvgame_Garage_LABEL_DRIVERS);
    case GarageType::Ship: return Localized(Term::Skvgame_Garage_LABEL_SHIPS);
    case GarageType::Trail: return Localized(Term::Skvgame_Garage_LABEL_TRAILS);
    case GarageType::Emote: return Localized(Term::Skvgame_Garage_LABEL_EMOTES);
  }
  return {};
}

// The comparison covers the three tabs with a single equipped item. For emotes equipped stays
// false, and ShowGarage then hides the button.
void GarageScreen::UpdateGarageButtons(GarageType tab) {
  bool equipped = false;
  if (m_garageState && Profiles()) {
    const EquippedCosmetics& set = Profiles()->GetEquippedCosmetics();
    if (tab == GarageType::Character) equipped = m_garageState->SelectedCharacter().Value() == set.Character;
    if (tab == GarageType::Ship) equipped = m_garageState->SelectedShip().Value() == set.Ship;
    if (tab == GarageType::Trail) equipped = m_garageState->SelectedTrail().Value() == set.Trail;
  }
  if (Platform::UI::Button* select = _selectBtn.Get()) select->gameObject().SetActive(true);
  SetSelectShipButtonState(equipped);
}

// Selected means nothing is left to equip, so the button and its UIButtonResponse are both
// disabled; otherwise the previewed item can be equipped.
void GarageScreen::SetSelectShipButtonState(bool isSelected) {
  m_selectShowsSelected = isSelected;
  if (Platform::UI::Button* select = _selectBtn.Get()) {
    select->SetInteractable(!isSelected);
    if (auto* response = select->gameObject().GetComponent<UIButtonResponse>()) response->interactable = !isSelected;
    if (auto* image = select->gameObject().GetComponent<Platform::UI::Image>())
      image->SetSprite(isSelected ? _selectedSprite : _selectSprite);
  }
  if (Platform::UI::Text* text = _selectText.Get()) {
    text->SetText(Localized(isSelected ? Term::Skvgame_Garage_LABEL_SELECTED : Term::Skvgame_Garage_LABEL_SELECT));
    // With no material set for the state, the text keeps the one it has.
    if (const auto& material = isSelected ? _selectedButtonMaterial : _selectButtonMaterial) text->SetFontSharedMaterial(material);
  }
}

// Names the equipped item, not the previewed one; the title follows previews through
// OnSelectionChanged. A missing manager, profile or definition, and the emote tab, give an empty
// Common title.
void GarageScreen::UpdateTitleText(GarageType tab) {
  const CosmeticManager* cosmetics = Cosmetics();
  Managers::ProfileManager* profiles = Profiles();
  std::shared_ptr<const UnlockItemBase> item;
  if (cosmetics && profiles) {
    const EquippedCosmetics& set = profiles->GetEquippedCosmetics();
    if (tab == GarageType::Character) item = cosmetics->GetItemDefinition(set.Character);
    if (tab == GarageType::Ship) item = cosmetics->GetItemDefinition(set.Ship);
    if (tab == GarageType::Trail) item = cosmetics->GetItemDefinition(set.Trail);
  }
  if (item)
    SetTitleText(item->GetName(), item->rarity);
  else
    SetTitleText("", ItemRarity::Common);
}

void GarageScreen::SetTitleText(const std::string& text, ItemRarity rarity) {
  Platform::UI::Text* title = _shipName.Get();
  if (!title) return;
  title->SetText(text);
  const CosmeticManager* cosmetics = Cosmetics();
  const std::optional<std::string> name = cosmetics ? cosmetics->GetTextMaterial(rarity) : std::nullopt;
  // The new text stays even when the rarity has no material name; the title then keeps its
  // previous material.
  if (!name || name->empty()) return;
  // The reference points into the map, so the assignment below fills the cache: the first title
  // that needs a material name creates the material, later ones share it.
  std::shared_ptr<Platform::Material>& material = m_titleMaterials[*name];
  if (!material) material = std::make_shared<Platform::Material>(nullptr, *name);
  title->SetFontSharedMaterial(material);
}

void GarageScreen::CheckUnlocksUI() {
  for (GarageType tab : {GarageType::Ship, GarageType::Character, GarageType::Trail, GarageType::Emote})
    for (GarageOptionUI* tile : Options(tab)) {
      tile->CheckLocked();
      tile->MoveToLastUnlockedIndex();
    }
}

// --- selection and equipping --------------------------------------------------------------------------------

template <typename T>
void GarageScreen::OnSelectionChanged(GarageType tab, T newValue, T equipped) {
  if (!m_garageState) return;
  // Load pushes all three selections through here, whatever tab is open, so the shared select
  // button may follow just the open one. With ships open, a change of trail leaves it alone.
  if (m_garageState->CurrentGarage().Value() == tab) SetSelectShipButtonState(newValue == equipped);
  // Runs for hidden tabs too, so their highlight is already right when they are shown; the title
  // below belongs to the open tab.
  for (GarageOptionUI* tile : Options(tab)) tile->SetInteraction(tile->Id() == static_cast<int>(newValue));
  if (m_garageState->CurrentGarage().Value() != tab) return;
  const auto* option = dynamic_cast<const CosmeticOptionUI*>(FindTile(tab, static_cast<int>(newValue)));
  if (option && option->LinkedItem())
    SetTitleText(option->LinkedItem()->GetName(), option->LinkedItem()->rarity);
  else
    SetTitleText("", ItemRarity::Common);
}

// SetSelected marks the equipped tile, while SetInteraction in OnSelectionChanged marks the
// previewed one; the two can be different tiles.
void GarageScreen::Equipped(GarageType tab, int value) {
  for (GarageOptionUI* tile : Options(tab)) tile->SetSelected(tile->Id() == value);
}

void GarageScreen::EquippedCharacterChanged() {
  if (Profiles()) Equipped(GarageType::Character, static_cast<int>(Profiles()->GetEquippedCosmetics().Character));
}
void GarageScreen::EquippedShipChanged() {
  if (Profiles()) Equipped(GarageType::Ship, static_cast<int>(Profiles()->GetEquippedCosmetics().Ship));
}
void GarageScreen::EquippedTrailChanged() {
  if (Profiles()) Equipped(GarageType::Trail, static_cast<int>(Profiles()->GetEquippedCosmetics().Trail));
}
void GarageScreen::EquippedEmotesChanged() {
  if (!Profiles()) return;
  const auto& emotes = Profiles()->GetEquippedCosmetics().Emotes;
  // Several emotes can be equipped together, so a tile counts as selected when its value occurs
  // anywhere in the set, not when it equals one value.
  for (GarageOptionUI* tile : m_emoteOptions)
    tile->SetSelected(std::find(emotes.begin(), emotes.end(), static_cast<EmoteItem::EMOTE>(tile->Id())) != emotes.end());
}

void GarageScreen::ItemClicked(GarageOptionUI& tile) {
  // A locked tile only says so; selecting previews, nothing is equipped.
  if (!tile.IsUnlocked()) {
    ShowTooltip(&tile);
    return;
  }
  if (Tooltip* tooltip = _lockedItemTooltip.Get()) tooltip->Hide();
  if (!m_garageState) return;
  // The set value's change handler does the visible work. Emotes go through OnEmoteSelected
  // instead, because a tap there depends on the wheel and on the emote already picked.
  if (auto* ship = dynamic_cast<ShipOptionUI*>(&tile))
    m_garageState->SelectedShip().SetValue(ship->shipName);
  else if (auto* trail = dynamic_cast<TrailOptionUI*>(&tile))
    m_garageState->SelectedTrail().SetValue(trail->trailName);
  else if (auto* pilot = dynamic_cast<CharacterOptionUI*>(&tile))
    m_garageState->SelectedCharacter().SetValue(pilot->characterName);
  else if (auto* emote = dynamic_cast<EmoteOptionUI*>(&tile))
    OnEmoteSelected(*emote);
}

void GarageScreen::ShowTooltip(GarageOptionUI* target) {
  if (!target) {
    Platform::Console::Log("[Garage] Null tooltip");
    return;
  }
  if (Tooltip* tooltip = _lockedItemTooltip.Get())
    tooltip->Trigger(LockedItemTooltipDisplayTime, &Platform::UI::RectTransform::Of(target->gameObject()));
}

// The other order (a wheel slot first, then an emote) the wheel completes itself.
void GarageScreen::OnEmoteSelected(EmoteOptionUI& tile) {
  if (!m_garageState) return;
  Quillarc::Framework::Observable<EmoteItem::EMOTE>& selected = m_garageState->SelectedEmote();
  // 1. The picked emote tapped again lets it go.
  if (selected.Value() == tile.emote) {
    Play(ESoundName::ui_Button_Cancel);
    UndarkenEmotes();
    selected.SetValue(EmoteItem::EMOTE::None);
    return;
  }
  // Stored before the wheel is checked, so it stands as the pending pick if no slot waits; the
  // slot branch resets it to None.
  selected.SetValue(tile.emote);
  // 2. A wheel slot waits: the emote goes into it.
  EmoteWheelGarage* wheel = _emoteWheelGarage.Get();
  if (wheel && wheel->IsSelected()) {
    Play(ESoundName::ui_button_equip);
    // EquipItem reads the wheel's selected slot and returns without one, so it has to run before
    // ClearSelection.
    if (auto* emotes = GameManager::Get<Managers::IEmoteManager>()) EquipItem(emotes->GetEmote(tile.emote).get());
    selected.SetValue(EmoteItem::EMOTE::None);
    wheel->ClearSelection();
    wheel->Sync();
    return;
  }
  // 3. The emote waits for a slot; the other tiles dim.
  Play(ESoundName::ui_Button_SelectSmall);
  TintEmotes(tile.emote);
}

// The chosen tile keeps or regains m_selectedColor while the others fade to m_notSelectedColor, so
// picking a second emote moves the bright tile; UndarkenEmotes reverts the colours.
void GarageScreen::TintEmotes(EmoteItem::EMOTE selected) {
  for (GarageOptionUI* tile : m_emoteOptions) {
    const bool chosen = tile->Id() == static_cast<int>(selected);
    if (!chosen) tile->isSelected = false;
    if (Platform::UI::Image* picture = tile->render.Get())
      Platform::Tweening::DOColor(*picture, chosen ? m_selectedColor : m_notSelectedColor, ColorDuration);
  }
}

// item can be set although the result is false: a locked definition is returned but refused. The
// raw pointer doesn't own the definition, so the catalogue must keep it alive while the caller
// uses it.
bool GarageScreen::TryGetSelectedItem(const UnlockItemBase*& item) const {
  item = nullptr;
  const CosmeticManager* cosmetics = Cosmetics();
  if (!cosmetics || !m_garageState) return false;
  switch (m_garageState->CurrentGarage().Value()) {
    case GarageType::Character: item = cosmetics->GetItemDefinition(m_garageState->SelectedCharacter().Value()).get(); break;
    case GarageType::Ship: item = cosmetics->GetItemDefinition(m_garageState->SelectedShip().Value()).get(); break;
    case GarageType::Trail: item = cosmetics->GetItemDefinition(m_garageState->SelectedTrail().Value()).get(); break;
    // Emotes have no select button; item stays null and the result is false.
    default: break;
  }
  return item && item->unlocked;
}

void GarageScreen::OnSelectBtnClicked() {
  const UnlockItemBase* item = nullptr;
  if (!TryGetSelectedItem(item)) return;
  // Switches the button at once, not waiting for the profile to report the change.
  SetSelectShipButtonState(true);
  EquipItem(item);
}

void GarageScreen::EquipItem(const UnlockItemBase* item) {
  Managers::ProfileManager* profiles = Profiles();
  if (!item || !profiles) return;
  if (const auto* emote = dynamic_cast<const EmoteItem*>(item)) {
    // Into the wheel's selected slot, then the whole wheel is the equipped set.
    auto* emotes = GameManager::Get<Managers::IEmoteManager>();
    const EmoteWheelGarage* wheel = _emoteWheelGarage.Get();
    if (!emotes || !wheel || !wheel->IsSelected()) return;
    emotes->SetChosenEmote(static_cast<std::size_t>(wheel->SelectedIndex()), emotes->GetEmote(emote->type));
    std::vector<EmoteItem::EMOTE> equipped;
    // An entry's position is its wheel slot, so an empty slot is written as None rather than left
    // out: a wheel with emotes in slots 0 and 2 of three gives emote, None, emote.
    for (const auto& definition : emotes->ChosenEmotes())
      equipped.push_back(definition ? definition->type : EmoteItem::EMOTE::None);
    profiles->UpdateEquippedCosmetic(equipped, true);
    return;
  }
  if (const auto* pilot = dynamic_cast<const CharacterItem*>(item))
    profiles->UpdateEquippedCosmetic(pilot->type, true);
  else if (const auto* ship = dynamic_cast<const ShipItem*>(item))
    profiles->UpdateEquippedCosmetic(ship->type, true);
  else if (const auto* trail = dynamic_cast<const TrailItem*>(item))
    profiles->UpdateEquippedCosmetic(trail->type, true);
}

void GarageScreen::OnBackButtonClicked() {
  if (m_garageState) m_garageState->LeaveGarage();
}

// Without a garage state the caller gets m_noGarageEmote, so the reference is valid either way; a
// value written there reaches no garage state.
Quillarc::Framework::Observable<EmoteItem::EMOTE>& GarageScreen::SelectedEmote() {
  return m_garageState ? m_garageState->SelectedEmote() : m_noGarageEmote;
}

void GarageScreen::UndarkenEmotes() {
  for (GarageOptionUI* tile : m_emoteOptions)
    if (Platform::UI::Image* picture = tile->render.Get()) Platform::Tweening::DOColor(*picture, m_selectedColor, ColorDuration);
}

void GarageScreen::OpenTessarineAppClicked() {
  auto links = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem>();
  if (!links) {
    Platform::Console::LogWarning("No DeepLinkSystem in SystemRegistry yet. Hub App deep link can't be created");
    return;
  }
  using Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem;
  links->OpenUrl(links->CompileHubDeeplink(IDeepLinkSystem::UTM_CARD_COLLECTION, "", std::nullopt), true);
}

// --- every frame ---------------------------------------------------------------------------------------------

void GarageScreen::Update() {
  if (!IsVisible()) return;
  PlayEmotesScaleAnimation();
  if (EmoteWheelGarage* wheel = _emoteWheelGarage.Get()) wheel->PlayEmotesScaleAnimation();
}

void GarageScreen::PlayEmotesScaleAnimation() {
  const EmoteWheelGarage* wheel = _emoteWheelGarage.Get();
  const bool waiting = wheel && wheel->IsSelected();
  // The way back to rest is one tween per tile, started when the pulse stops.
  const bool settle = !waiting && m_emotesPulsing;
  // Updated after settle has read last frame's value. With waiting true, true, false, false over
  // four frames and the flag false at first, settle is false, false, true, false, so the return
  // tween starts in a single frame.
  m_emotesPulsing = waiting;
  for (GarageOptionUI* tile : m_emoteOptions) {
    Platform::UI::Image* picture = tile->render.Get();
    if (!picture) continue;
    if (waiting)
      UIAnimations::SineScale_Image(*picture);
    else if (settle)
      Platform::Tweening::DOScale(picture->transform(), 1.0f, ColorDuration);
  }
}

}  // namespace SKV::UI
