#include "game/ui/garage/EmoteOptionUI.hpp"

#include "game/core/root/GameManager.hpp"

namespace SKV::UI {

std::shared_ptr<const Managers::EmoteDefinition> EmoteOptionUI::Definition() const {
  const auto* emotes = GameManager::Get<Managers::IEmoteManager>();
  return emotes ? emotes->GetEmote(emote) : nullptr;
}

void EmoteOptionUI::SetRender(std::shared_ptr<Platform::Sprite> sprite) {
  if (Platform::UI::Image* picture = render.Get()) picture->SetSprite(std::move(sprite));
}

void EmoteOptionUI::InitOption() {
  GarageOptionUI::InitOption();
  linkedItem = Definition();
  SetRender(linkedItem ? linkedItem->render : nullptr);
}

void EmoteOptionUI::SetBackgroundColours() {
  linkedItem = Definition();
  if (!IsUnlocked() || !linkedItem) {
    GarageOptionUI::SetBackgroundColours();
    return;
  }
  rarity = linkedItem->rarity;
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const auto colours = cosmetics ? cosmetics->GetRarityColour(rarity) : std::nullopt;
  if (colours)
    Paint(colours->colorPrimary, colours->colorAccent);
  else
    GarageOptionUI::SetBackgroundColours();
}

}  // namespace SKV::UI
