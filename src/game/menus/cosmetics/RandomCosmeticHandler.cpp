/*
 * Builds one weighted bag per cosmetic kind from the catalogue and draws bot cosmetics from it
 * with a single random index. The weight lies in repetition: the constructor puts each used item
 * in as many times as its rarity counts, so a draw needs no further arithmetic.
 */
#include "game/menus/cosmetics/RandomCosmeticHandler.hpp"

#include "platform/engine/math/Random.hpp"

namespace SKV {

namespace {

template <typename TValue, typename TItem, typename Weights>
void FillBag(std::vector<TValue>& bag, const std::vector<std::shared_ptr<TItem>>& items, const Weights& weights) {
  // One Common, one Rare and one Legendary item fill 10 + 5 + 1 = 16 entries, so the Common one is
  // drawn 10 times in 16. A rarity missing from the weights gets no entry.
  for (const auto& item : items) {
    if (!item || !item->isUsed) continue;
    const auto weight = weights.find(item->rarity);
    const int copies = weight == weights.end() ? 0 : weight->second;
    bag.insert(bag.end(), static_cast<std::size_t>(copies), item->type);
  }
}

}  // namespace

RandomCosmeticHandler::RandomCosmeticHandler(const CosmeticConfig& config) { FillBags(config); }

void RandomCosmeticHandler::FillBags(const CosmeticConfig& config) {
  characterChances.clear();
  shipChances.clear();
  trailChances.clear();
  FillBag(characterChances, config.CharacterDefinitions, rarityChance);
  FillBag(shipChances, config.ShipDefinitions, rarityChance);
  FillBag(trailChances, config.TrailDefinitions, rarityChance);
}

template <typename T>
std::optional<T> RandomCosmeticHandler::Pick(const std::vector<T>& bag) {
  // An empty bag (a catalogue without used items of the kind) draws nothing rather than
  // reading past the list.
  if (bag.empty()) return std::nullopt;
  // The index relies on Range leaving out its upper bound.
  return bag[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(bag.size())))];
}

}  // namespace SKV

namespace SKV {
template std::optional<ShipItem::SHIP> RandomCosmeticHandler::Pick(const std::vector<ShipItem::SHIP>&);
template std::optional<TrailItem::TRAIL> RandomCosmeticHandler::Pick(const std::vector<TrailItem::TRAIL>&);
template std::optional<CharacterItem::CHARACTER> RandomCosmeticHandler::Pick(
    const std::vector<CharacterItem::CHARACTER>&);
}  // namespace SKV
