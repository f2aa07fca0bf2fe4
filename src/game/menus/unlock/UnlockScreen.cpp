/*
 * Fills the reveal's panel from the stored item and turns its two buttons into a way out to the
 * garage. SetItemUnlocked only stores the item; Sync puts it on screen, so it has to run after the
 * item changes. Load connects the buttons and Free disconnects them. Equip writes the item to the
 * profile first and then takes the same path as continue.
 */
#include "game/menus/unlock/UnlockScreen.hpp"

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

using Platform::Tweening::Ease;
using Platform::Tweening::DOAnchorPos;

namespace {

// A dynamic_cast of a null pointer gives null, so a missing item falls through to "Item" like an
// unknown kind.
const char* KindWord(const UnlockItemBase* item) {
  if (dynamic_cast<const ShipItem*>(item)) return "Ship";
  if (dynamic_cast<const TrailItem*>(item)) return "Trail";
  if (dynamic_cast<const CharacterItem*>(item)) return "Character";
  if (dynamic_cast<const EmoteItem*>(item)) return "Emote";
  return "Item";
}

}  // namespace

// No item counts as Common: a null pointer gives "Common Item", a legendary trail "Legendary
// Trail".
std::string UnlockScreen::RarityLine(const UnlockItemBase* item) {
  const UnlockItemBase::ItemRarity rarity = item ? item->rarity : UnlockItemBase::ItemRarity::Common;
  return Platform::EnumName(rarity) + " " + KindWord(item);
}

void UnlockScreen::Load() {
  UIElementAnimated::Load();
  if (auto* button = _btnContinue.Get()) {
    button->Load();
    // The handlers capture this screen, which is why Free clears them.
    button->OnClick = [this] { ContinuePressed(); };
  }
  if (auto* button = _btnEquip.Get()) {
    button->Load();
    button->OnClick = [this] { EquipPressed(); };
  }
}

void UnlockScreen::SetupSequences() {
  UIElementAnimated::SetupSequences();
  // Each panel slides in from beyond its own edge: the bottom from below, the top from above.
  Platform::Ref<Platform::UI::RectTransform> bottom = _bottomRT, top = _topRT;
  // The start positions are set when the sequence plays, so they use the panels' height at that
  // moment. A bottom panel 240 high starts at y = -240, a top one 260 high at y = 260; both then
  // move to 0.
  showSequence.AppendCallback([bottom, top] {
    if (bottom) bottom->SetAnchoredPosition({0.0f, -bottom->rect().height});
    if (top) top->SetAnchoredPosition({0.0f, top->rect().height});
  });
  bool first = true;
  for (const auto& [panel, sign] : {std::pair{bottom, -1.0f}, std::pair{top, 1.0f}}) {
    if (!panel) continue;
    auto in = DOAnchorPos(*panel, {0.0f, 0.0f}, 0.75f).SetEase(Ease::OutBounce);
    // The hiding target is computed here, once, from the height at setup. The sign sends the
    // bottom panel down and the top one up.
    auto out = DOAnchorPos(*panel, {0.0f, sign * panel->rect().height}, 1.0f).SetEase(Ease::OutCubic);
    // The first panel present is appended and the next joins it, so both move together. A flag
    // decides this, not the position in the list: with no bottom panel, the top one is appended.
    if (first) {
      showSequence.Append(in);
      hideSequence.Append(out);
    } else {
      showSequence.Join(in);
      hideSequence.Join(out);
    }
    first = false;
  }
}

void UnlockScreen::Show(Completed completed) {
  UIElementAnimated::Show(std::move(completed));
  // Hide leaves the group at alpha 0, so each showing has to restore it.
  if (auto* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
}

void UnlockScreen::Hide(Completed completed) {
  UIElementAnimated::Hide(std::move(completed));
  if (auto* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
}

void UnlockScreen::Sync() {
  UIElementAnimated::Sync();
  const UnlockItemBase* item = _itemUnlocked.get();
  if (auto* name = _itemNameTxt.Get()) name->SetText(item ? item->GetName() : std::string());
  if (auto* rarity = _itemRarityTxt.Get()) rarity->SetText(RarityLine(item));
  if (auto* image = _itemRarityImg.Get())
    if (const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>())
      if (const auto colour = cosmetics->GetRarityColour(item ? item->rarity : UnlockItemBase::ItemRarity::Common))
        image->SetColor(colour->colorPrimary);
  // Equipping asks the inventory, not the local flag: the flag follows it only once loaded.
  bool owned = false;
  // With no item or no inventory system, owned stays false and the equip button is hidden.
  if (item)
    if (const auto inventory =
            Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Inventory::IInventorySystem>())
      owned = inventory->GetOwnedInventoryItem(item->tessarineItemID) != nullptr;
  if (auto* button = _btnEquip.Get()) button->gameObject().SetActive(owned);
}

// The change captures nothing and looks the state manager up when it runs, so it does not depend
// on this screen still existing by then. Without a transition manager it runs at once.
void UnlockScreen::ContinuePressed() {
  const auto change = [] {
    if (Managers::StateManager* states = GameManager::StateManager()) states->ChangeState(EMenusState::Garage);
  };
  if (auto* transition = GameManager::Get<Managers::ITransitionManager>())
    transition->CoverScreen(change);
  else
    change();
}

void UnlockScreen::EquipPressed() {
  EquipItem(_itemUnlocked.get());
  ContinuePressed();
}

// Only characters, ships and trails are written to the profile; for another kind, such as an
// emote, nothing changes.
void UnlockScreen::EquipItem(const UnlockItemBase* item) {
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  if (!item || !profiles) return;
  if (const auto* pilot = dynamic_cast<const CharacterItem*>(item))
    profiles->UpdateEquippedCosmetic(pilot->type, true);
  else if (const auto* ship = dynamic_cast<const ShipItem*>(item))
    profiles->UpdateEquippedCosmetic(ship->type, true);
  else if (const auto* trail = dynamic_cast<const TrailItem*>(item))
    profiles->UpdateEquippedCosmetic(trail->type, true);
}

void UnlockScreen::Free() {
  for (auto* button : {_btnContinue.Get(), _btnEquip.Get()})
    if (button) {
      button->OnClick = nullptr;
      button->Free();
    }
  UIElementAnimated::Free();
}

}  // namespace SKV::UI
