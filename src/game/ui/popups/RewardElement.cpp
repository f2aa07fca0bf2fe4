/*
 * Fills one reward tile from its configuration, skipping any part that was not wired up.
 */
#include "game/ui/popups/RewardElement.hpp"

#include <string>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

void RewardElement::Init(const RewardElementConfiguration& configuration) {
  if (m_artImage) m_artImage->SetSprite(configuration.Sprite);
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  // Without a cosmetic manager, or with no colours for this rarity, both images keep the colours
  // they had.
  if (const auto colours = cosmetics ? cosmetics->GetRarityColour(configuration.CrateRarity) : std::nullopt) {
    if (m_backgroundImage) m_backgroundImage->SetColor(colours->colorPrimary);
    if (m_vignetteImage) m_vignetteImage->SetColor(colours->colorAccent);
  }
  Platform::UI::Text* count = m_countText.Get();
  if (!count) return;
  if (configuration.Count == 0) {
    count->gameObject().SetActive(false);
    return;
  }
  const std::string shown = "x" + std::to_string(configuration.Count);
  // An unchanged text is not set again; a count of 3 reads "x3".
  if (count->text() != shown) count->SetText(shown);
  // An earlier Init with a count of 0 may have hidden the object.
  count->gameObject().SetActive(true);
}

}  // namespace SKV::UI
