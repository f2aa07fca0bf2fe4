/*
 * Ties a garage tile to its emote: the definition comes from the emote manager, the base class
 * paints and sorts the tile through the override here, and the picture is set last.
 */
#include "game/ui/garage/EmoteOptionUI.hpp"

#include "game/core/root/GameManager.hpp"

namespace SKV::UI {

void EmoteOptionUI::Link() {
  const auto* emotes = GameManager::Get<Managers::IEmoteManager>();
  m_linkedItem = emotes ? emotes->GetEmote(emote) : nullptr;
}

void EmoteOptionUI::SetRender(std::shared_ptr<Platform::Sprite> sprite) {
  if (Platform::UI::Image* picture = render.Get()) picture->SetSprite(std::move(sprite));
}

void EmoteOptionUI::InitOption() {
  Link();
  GarageOptionUI::InitOption();
  SetRender(m_linkedItem ? m_linkedItem->render : nullptr);
}

void EmoteOptionUI::SetBackgroundColours() {
  // Linked again because CheckLocked in the base class also calls this, and the ownership test
  // below must see the current definition.
  Link();
  if (!IsUnlocked()) {
    GarageOptionUI::SetBackgroundColours();
    return;
  }
  // IsUnlocked is true only with a linked item, so the pointer is not null here.
  rarity = m_linkedItem->rarity;
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const auto colours = cosmetics ? cosmetics->GetRarityColour(rarity) : std::nullopt;
  if (colours)
    Paint(colours->colorPrimary, colours->colorAccent);
  else
    GarageOptionUI::SetBackgroundColours();
}

}  // namespace SKV::UI
