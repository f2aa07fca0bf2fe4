#pragma once
// The card collection's one way in: cards and packs are inventory items whose looks and rules
// ride on their definitions' properties. The facade names those properties, answers whether
// the season pass's first-time-flow reward waits, keeps downloaded card pictures in step with
// their definitions' version, counts cards and currencies, relays the request for the next
// pack, and holds the forge, crush and upgrade rules. One per engine, made on first use.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardServices.hpp"
#include "game/cards/rules/Crushing.hpp"
#include "game/cards/rules/Forging.hpp"
#include "game/cards/rules/Upgrading.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace CardCollection {

using Quillarc::Framework::Systems::Inventory::InventoryItem;
using ItemPtr = std::shared_ptr<const InventoryItem>;
using SeasonPassSlotRewardV2 = Quillarc::Framework::Systems::SeasonPass::SeasonPassSlotRewardV2;

class Cards {
 public:
  static constexpr const char* StringProperty_Image = "image";
  static constexpr const char* StringProperty_Pack_Texture = "texture";
  static constexpr const char* StringProperty_Pack_Mask = "mask";
  static constexpr const char* StringProperty_BurnItem = "forge_item";
  static constexpr const char* StringProperty_ForgeGame = "forge_game";
  static constexpr const char* StringProperty_LowResImage = "low_res";
  static constexpr const char* StringProperty_Card_Back = "back";
  static constexpr const char* StringProperty_Card_Border = "border";
  static constexpr const char* StringProperty_Card_Foreground = "front";
  static constexpr const char* StringProperty_Card_CardBack = "card_back";
  static constexpr const char* StringProperty_Card_Logo = "logo";
  static constexpr const char* StringProperty_Card_Panel = "panel";
  static constexpr const char* StringProperty_Rarity = "rarity";
  static constexpr const char* NumericProperty_Transparent = "transparent";
  static constexpr const char* NumericProperty_Version = "version";

  static constexpr const char* Category_Card = "cards";
  static constexpr const char* Category_CardPack = "packs";
  static constexpr const char* Category_CardHero = "card hero";
  static constexpr const char* Category_CardBack = "card backs";
  static constexpr const char* Category_CardBorder = "card border";
  static constexpr const char* ItemSet_Category_Game = "Category_Game_";
  static constexpr const char* ItemSet_Category_Set = "Category_Set_";
  static constexpr const char* ItemSet_Category_Series = "Category_Series_";

  static constexpr const char* FreeCurrency = "FreeCurrency";
  static constexpr const char* PremiumCurrency = "PremiumCurrency";

  static const std::vector<std::string>& TextureRarities();
  static const std::vector<std::string>& CardTextures();
  static constexpr const char* kVersionKeyPrefix = "InventoryItemVersion_";

  // The current engine's facade over the services root, made on first use.
  static Cards& Instance();
  static bool IsAvailable() { return true; }
  // Forgets the current engine's facade; the next Instance makes a fresh one.
  static void Init();
  // Makes the current engine's facade over the given lookups (a device's own systems, a test's).
  static Cards& Install(CardServices::Lookups lookups);

  explicit Cards(CardServices::Lookups lookups);
  Cards(const Cards&) = delete;
  Cards& operator=(const Cards&) = delete;

  bool IsFirstTimeFlowRewardReadyToClaim() const { return ClaimableFirstTimeFlowReward() != nullptr; }
  std::shared_ptr<SeasonPassSlotRewardV2> ClaimableFirstTimeFlowReward() const;

  // The card's "rarity" in lower case; none without one.
  static std::optional<std::string> GetCardRarity(const InventoryItem* card);
  static std::optional<std::string> GetCardRarity(const ItemPtr& card) { return GetCardRarity(card.get()); }

  // Drops the cached pictures of an item whose definition's version changed since last seen.
  void ValidateInventoryItemTextureVersion(const InventoryItem* item) const;

  void NextPackButtonPressed() const { OnNextPackButtonPressed.Invoke(); }
  mutable Platform::Event<> OnNextPackButtonPressed;

  // The owned packs, in the inventory's order.
  std::vector<ItemPtr> GetCardPacks() const;
  static std::int64_t GetCopiesCountOfRarity(const std::string& rarityRequirement, const std::vector<ItemPtr>* cardInventory);
  static std::optional<std::map<std::string, std::int64_t>> TryGetCopiesCountOfEachRarity(
      const std::vector<ItemPtr>* cardInventory);
  std::int64_t GetCurrencyCountOfType(const std::string& currencyType) const;

  const CardServices& Services() const noexcept { return m_services; }

 private:
  CardServices m_services;

 public:
  Forging Forge;
  Crushing Crush;
  Upgrading Upgrade;
};

}  // namespace CardCollection
