#pragma once
// Ships, trails and pilots for bots, weighted by rarity: a Common item is ten times as likely
// as a Legendary one. Unlock state plays no part: bots may drive what the player has not got.

#include <map>
#include <optional>
#include <vector>

#include "game/core/managers/IRandomCosmeticHandler.hpp"
#include "game/core/root/ManagerConfigs.hpp"

namespace SKV {

class RandomCosmeticHandler final : public Managers::IRandomCosmeticHandler {
 public:
  using ItemRarity = UnlockItemBase::ItemRarity;

  explicit RandomCosmeticHandler(const CosmeticConfig& config);

  std::optional<ShipItem::SHIP> GetShip() override { return Pick(shipChances); }
  std::optional<TrailItem::TRAIL> GetTrail() override { return Pick(trailChances); }
  std::optional<CharacterItem::CHARACTER> GetCharacter() override { return Pick(characterChances); }

  const std::vector<ShipItem::SHIP>& ShipChances() const noexcept { return shipChances; }

 private:
  void FillBags(const CosmeticConfig& config);
  template <typename T>
  static std::optional<T> Pick(const std::vector<T>& bag);

  std::map<ItemRarity, int> rarityChance{{ItemRarity::Common, 10}, {ItemRarity::Rare, 5}, {ItemRarity::Legendary, 1}};
  std::vector<CharacterItem::CHARACTER> characterChances;
  std::vector<ShipItem::SHIP> shipChances;
  std::vector<TrailItem::TRAIL> trailChances;
};

}  // namespace SKV
