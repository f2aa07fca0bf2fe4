/*
 * Ties a garage tile to the catalogue definition of its value. InitOption fetches the definition
 * through the subclass's Definition(), fills the picture and name from it and takes over its
 * rarity. With no cosmetic manager or no definition the picture and name are emptied and the
 * rarity is Common.
 */
#include "game/menus/garage/CosmeticOptionUI.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

namespace {
const CosmeticManager* Cosmetics() { return GameManager::Get<CosmeticManager>(); }
}  // namespace

void CosmeticOptionUI::Link() {
  m_linkedItem = Definition();
  if (Platform::UI::Image* picture = render.Get()) picture->SetSprite(m_linkedItem ? m_linkedItem->render : nullptr);
  if (ShowsName())
    if (Platform::UI::Text* name = displayName.Get()) name->SetText(m_linkedItem ? m_linkedItem->GetName() : std::string());
}

void CosmeticOptionUI::InitOption() {
  Link();
  // Has to follow Link(), since Rarity() reads m_linkedItem.
  rarity = Rarity();
  GarageOptionUI::InitOption();
}

void CosmeticOptionUI::SetBackgroundColours() {
  // Fetched again so that Rarity() below doesn't answer for a definition linked earlier.
  m_linkedItem = Definition();
  const CosmeticManager* cosmetics = Cosmetics();
  const auto colours = cosmetics && IsUnlocked() ? cosmetics->GetRarityColour(Rarity()) : std::nullopt;
  if (colours)
    Paint(colours->colorPrimary, colours->colorAccent);
  else
    GarageOptionUI::SetBackgroundColours();
}

std::shared_ptr<const UnlockItemBase> CharacterOptionUI::Definition() const {
  const CosmeticManager* cosmetics = Cosmetics();
  return cosmetics ? cosmetics->GetItemDefinition(characterName) : nullptr;
}

std::shared_ptr<const UnlockItemBase> ShipOptionUI::Definition() const {
  const CosmeticManager* cosmetics = Cosmetics();
  return cosmetics ? cosmetics->GetItemDefinition(shipName) : nullptr;
}

void ShipOptionUI::InitOption() {
  CosmeticOptionUI::InitOption();
  // A missing definition leaves both flags false; the pooler's variant sort reads them.
  const auto* ship = dynamic_cast<const ShipItem*>(m_linkedItem.get());
  isGold = ship && ship->IsGold;
  isSilver = ship && ship->isMetal;
}

std::shared_ptr<const UnlockItemBase> TrailOptionUI::Definition() const {
  const CosmeticManager* cosmetics = Cosmetics();
  return cosmetics ? cosmetics->GetItemDefinition(trailName) : nullptr;
}

}  // namespace SKV::UI
