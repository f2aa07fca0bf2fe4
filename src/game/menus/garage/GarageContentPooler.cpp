/*
 * Makes the garage's tiles from a template and moves them between the pooler and the grids of the
 * screen. Start runs the kind's SpawnOptions, which clones a tile per definition, and InitOption
 * turns the clone's index into the tile's value. SortContent reorders m_options and
 * ParentToContent lays the tiles out in that order, so a sort has to come first.
 */
#include "game/menus/garage/GarageContentPooler.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/cosmetics/EmoteManager.hpp"
#include "game/menus/garage/CosmeticOptionUI.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

namespace {

const CosmeticManager* Cosmetics() { return GameManager::Get<CosmeticManager>(); }

// Gold is tested before silver, so a ship with both flags ranks 2. The -1 marks a tile that is no
// ship.
int VariantRank(const UI::GarageOptionUI* tile) {
  const auto* ship = dynamic_cast<const UI::ShipOptionUI*>(tile);
  if (!ship) return -1;
  return ship->isGold ? 2 : ship->isSilver ? 1 : 0;
}

// The value is stored before the tile's InitOption, which looks its definition up by it. A tile of
// another type is left as it is.
template <typename TTile, typename TValue>
void InitTile(UI::GarageOptionUI& option, int index, TValue TTile::*field) {
  if (auto* tile = dynamic_cast<TTile*>(&option)) {
    tile->*field = static_cast<TValue>(index);
    tile->InitOption();
  }
}

}  // namespace

void GarageContentPooler::SpawnPooledOptions(std::size_t count) {
  for (std::size_t index = 0; index < count; ++index) {
    Platform::GameObject* clone = Platform::Object::Instantiate(m_optionTemplate, &transform());
    UI::GarageOptionUI* option = clone ? clone->GetComponent<UI::GarageOptionUI>() : nullptr;
    // The index still advances past a skipped clone, so later tiles keep the value of their own
    // definition.
    if (!option) continue;
    m_options.push_back(option);
    InitOption(*option, static_cast<int>(index));
    clone->SetActive(false);
  }
}

void GarageContentPooler::SortContent() {
  if (m_sortingOrder == SortingOrder::NewestUnlocked || m_sortingOrder == SortingOrder::EndOfSortingOrder) return;
  const SortingOrder order = m_sortingOrder;
  std::sort(m_options.begin(), m_options.end(), [order](const UI::GarageOptionUI* a, const UI::GarageOptionUI* b) {
    // Unlocked tiles come first in every order that sorts at all.
    if (a->_IsUnlocked() != b->_IsUnlocked()) return a->_IsUnlocked();
    if (order == SortingOrder::NormalBeforeVariants) {
      const int rankA = VariantRank(a), rankB = VariantRank(b);
      // Applies between two ships of different rank; equal ranks go on to rarity. Among unlocked
      // ships a plain one (0) stands before a gold one (2), even if the gold one has the lower
      // rarity.
      if (rankA >= 0 && rankB >= 0 && rankA != rankB) return rankA < rankB;
    }
    if (order == SortingOrder::LowestRarityLast) return a->rarity > b->rarity;
    return a->rarity < b->rarity;
  });
}

void GarageContentPooler::ParentToContent(Platform::Transform* content) {
  if (!content) {
    Platform::Console::Log("[Pool] Content is null");
    return;
  }
  for (UI::GarageOptionUI* option : m_options) {
    if (!option) continue;
    option->transform().SetParent(content, false);
    // Appending each tile in turn makes the sibling order equal the order of m_options.
    option->transform().SetAsLastSibling();
    option->transform().SetLocalScale(Platform::Vector3::one);
    option->InitOption();
    option->gameObject().SetActive(true);
  }
}

void GarageContentPooler::ParentToPooler() {
  for (UI::GarageOptionUI* option : m_options) {
    if (!option) continue;
    option->transform().SetParent(&transform(), false);
    option->gameObject().SetActive(false);
  }
}

void GarageContentPooler_Characters::SpawnOptions() {
  if (const CosmeticManager* cosmetics = Cosmetics()) SpawnPooledOptions(cosmetics->Characters().size());
}
// Relies on the catalogue list being in enum order: the tile at index 2 becomes the character with
// value 2.
void GarageContentPooler_Characters::InitOption(UI::GarageOptionUI& option, int index) {
  InitTile(option, index, &UI::CharacterOptionUI::characterName);
}
void GarageContentPooler_Ships::SpawnOptions() {
  if (const CosmeticManager* cosmetics = Cosmetics()) SpawnPooledOptions(cosmetics->Ships().size());
}
void GarageContentPooler_Ships::InitOption(UI::GarageOptionUI& option, int index) {
  InitTile(option, index, &UI::ShipOptionUI::shipName);
}
void GarageContentPooler_Trails::SpawnOptions() {
  if (const CosmeticManager* cosmetics = Cosmetics()) SpawnPooledOptions(cosmetics->Trails().size());
}
void GarageContentPooler_Trails::InitOption(UI::GarageOptionUI& option, int index) {
  InitTile(option, index, &UI::TrailOptionUI::trailName);
}
void GarageContentPooler_Emotes::SpawnOptions() {
  if (const auto* emotes = GameManager::Get<EmoteManager>()) SpawnPooledOptions(emotes->Emotes().size());
}
void GarageContentPooler_Emotes::InitOption(UI::GarageOptionUI& option, int index) {
  auto* tile = dynamic_cast<UI::EmoteOptionUI*>(&option);
  if (!tile) return;
  tile->emote = static_cast<EmoteItem::EMOTE>(index);
  tile->InitOption();
}

void GarageContentPooler_Crates::ParentToContent(Platform::Transform* lockedContent, Platform::Transform* unlockedContent) {
  // Both grids are needed, as either may receive a crate; with one missing no crate moves.
  if (!lockedContent || !unlockedContent) return;
  for (UI::GarageOptionUI* option : m_options) {
    if (!option) continue;
    option->transform().SetParent(option->_IsUnlocked() ? unlockedContent : lockedContent, false);
    option->transform().SetAsLastSibling();
    option->transform().SetLocalScale(Platform::Vector3::one);
    option->InitOption();
  }
}

void GaragePoolers::ReturnToPooler() {
  for (const auto* pooler : {&GarageContent_Ships, &GarageContent_Trails, &GarageContent_Characters,
                             &GarageContent_Emotes, &GarageContent_Crates})
    if (GarageContentPooler* live = pooler->Get()) live->ParentToPooler();
}

}  // namespace SKV
