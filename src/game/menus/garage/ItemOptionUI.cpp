/*
 * Colours a tile by its item's rarity and answers whether the player owns the item. InitOption
 * stores only the kind and the rarity. The item itself sits in the typed field for that kind, and
 * IsUnlocked reads that field alone, so the two must agree.
 */
#include "game/menus/garage/ItemOptionUI.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/cosmetics/CosmeticsUnlocksHandler.hpp"

namespace SKV::UI {

bool ItemOptionUI::IsUnlocked() const {
  const auto* cosmetics = GameManager::Get<CosmeticManager>();
  const CosmeticsUnlocksHandler* unlocks = cosmetics ? cosmetics->Unlocks() : nullptr;
  // Without a cosmetic manager or its unlocks handler, the tile counts as locked.
  if (!unlocks) return false;
  switch (ItemType) {
    case kShip: return unlocks->IsUnlocked(shipType);
    case kTrail: return unlocks->IsUnlocked(trailType);
    case kCharacter: return unlocks->IsUnlocked(characterType);
    case kEmote: return unlocks->IsUnlocked(emoteType);
    default: return false;
  }
}

void ItemOptionUI::InitOption(Managers::ICosmeticManager::ItemRarity itemRarity, std::int32_t itemType) {
  isactive = true;
  ItemType = itemType;
  rarity = itemRarity;
  // Must follow the rarity assignment, since the colours are looked up by it.
  SetBackgroundColours();
}

void ItemOptionUI::SetBackgroundColours() {
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const auto colours = cosmetics ? cosmetics->GetRarityColour(rarity) : std::nullopt;
  // A rarity without colours leaves the tile's present ones in place.
  if (colours) Paint(colours->colorPrimary, colours->colorAccent);
}

void ItemOptionUI::SetRender(std::shared_ptr<Platform::Sprite> sprite) {
  if (Platform::UI::Image* picture = render.Get()) picture->SetSprite(std::move(sprite));
}

}  // namespace SKV::UI
