/*
 * Answers questions about cards by reading the services systems anew on each call and taking
 * rarity, version and picture addresses from item properties. A missing system, item or property
 * gives an empty result, a zero or no action instead of an error. The instance is held per engine
 * and created by the first Instance call unless Install has put one there. Picture versions are
 * remembered in the device's preferences, so a changed definition is noticed across runs as well.
 */
#include "game/cards/Cards.hpp"

#include <cmath>

#include "game/cards/CardText.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardCollection {

namespace {

const Platform::EngineLocal<std::unique_ptr<Cards>> s_instance;

const std::string* StringProperty(const InventoryItem& item, const char* key) {
  auto found = item.StringProperties.find(key);
  return found == item.StringProperties.end() ? nullptr : &found->second;
}

// Out of the texture cache and off the disk, so the next request downloads it again.
void DropCachedPicture(const std::string& url) {
  // Both caches have to let go: a picture left in either one could still be served in place of the
  // new download. A manager that does not exist is passed over.
  if (auto* textures = Quillarc::TextureManager::Instance()) textures->FreeCacheEntry(url);
  if (auto* downloads = Quillarc::DownloadManager::Instance()) downloads->DeleteFromCache(url);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text. Replacing ".png" with "_rare.png" puts ".png"
  // back in, so starting again at the same place would never end. For the same reason the searched
  // text must not be empty.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

const std::vector<std::string>& Cards::TextureRarities() {
  static const std::vector<std::string> rarities{"common", "uncommon", "rare", "epic", "legendary", "shiny", "holo"};
  return rarities;
}

const std::vector<std::string>& Cards::CardTextures() {
  static const std::vector<std::string> keys{"image", "back", "card_back", "border", "front", "logo", "panel"};
  return keys;
}

Cards& Cards::Instance() {
  std::unique_ptr<Cards>& instance = s_instance.Get();
  if (!instance) instance = std::make_unique<Cards>(CardServices::FromServicesRoot());
  return *instance;
}

void Cards::Init() {
  // Destroys the facade, so references obtained earlier from Instance or Install must not be used
  // afterwards.
  if (auto* instance = s_instance.Find()) instance->reset();
}

Cards& Cards::Install(CardServices::Lookups lookups) {
  std::unique_ptr<Cards>& instance = s_instance.Get();
  // Replaces and destroys a facade that is already there, with the same effect on references to
  // it.
  instance = std::make_unique<Cards>(std::move(lookups));
  return *instance;
}

// The three rule objects are built from m_services, so it must stay declared before them in the
// class; members are initialised in declaration order, not in the order of this list.
Cards::Cards(CardServices::Lookups lookups)
    : m_services(std::move(lookups)), Forge(m_services), Crush(m_services), Upgrade(m_services) {}

std::shared_ptr<SeasonPassSlotRewardV2> Cards::ClaimableFirstTimeFlowReward() const {
  auto seasonPass = m_services.SeasonPass();
  return seasonPass ? seasonPass->ClaimableFirstTimeFlowReward() : nullptr;
}

// Lower case here lets callers compare two results directly and use them as map keys. A property
// that is present but empty comes back as an empty string, not as none, so the counting methods
// test for both.
std::optional<std::string> Cards::GetCardRarity(const InventoryItem* card) {
  if (!card) return std::nullopt;
  const std::string* rarity = StringProperty(*card, StringProperty_Rarity);
  if (!rarity) return std::nullopt;
  return ToLowerInvariant(*rarity);
}

// Compares the whole-number version of the definition with the one stored on the device. On a
// first sight of version 3.0 the stored value is -1, so the pictures are dropped and 3 is stored;
// the next call finds 3 equal to 3 and returns early.
void Cards::ValidateInventoryItemTextureVersion(const InventoryItem* item) const {
  auto inventory = m_services.Inventory();
  if (!item || !inventory) return;
  const auto* definitions = inventory->GetItemDefinitions();
  if (!definitions) return;
  auto found = definitions->find(item->Id);
  if (found == definitions->end() || !found->second) return;
  const InventoryItem& definition = *found->second;

  const std::string key = kVersionKeyPrefix + item->Id;
  const int stored = Platform::Preferences::GetInt(key, -1);
  auto version = definition.NumericProperties.find(NumericProperty_Version);
  // Without a version, or without properties that could name pictures, nothing is dropped and
  // nothing is stored, so the item is checked again next time.
  if (version == definition.NumericProperties.end() || definition.StringProperties.empty()) return;
  // The fraction is cut off, so going from 2.1 to 2.9 does not count as a change.
  const int current = static_cast<int>(std::trunc(version->second));

  if (stored == current) {
    if (item->Category == Category_CardPack)
      Platform::Console::Log("[Cache] Already has up to date card pack: " + item->Id);
    return;
  }
  if (item->Category == Category_Card) {
    for (const std::string& texture : CardTextures())
      if (const std::string* url = StringProperty(definition, texture.c_str())) DropCachedPicture(*url);
    // The low resolution picture has one file per rarity, derived from a single address:
    // "card.png" gives "card_common.png" through "card_holo.png".
    if (const std::string* lowRes = StringProperty(definition, StringProperty_LowResImage))
      for (const std::string& rarity : TextureRarities()) DropCachedPicture(ReplaceAll(*lowRes, ".png", "_" + rarity + ".png"));
  } else if (item->Category == Category_CardPack) {
    Platform::Console::Log("[Cache] Delete cached pack textures: " + item->Id);
    for (const char* texture : {StringProperty_Image, StringProperty_Pack_Texture, StringProperty_Pack_Mask})
      if (const std::string* url = StringProperty(definition, texture)) DropCachedPicture(*url);
  }
  // Stored after the drops, so an interruption before this point makes the next call repeat them.
  // Items of other categories get their version stored too, with no pictures dropped.
  Platform::Preferences::SetInt(key, current);
}

std::vector<ItemPtr> Cards::GetCardPacks() const {
  std::vector<ItemPtr> packs;
  auto inventory = m_services.Inventory();
  if (!inventory) return packs;
  for (const auto& [instanceId, item] : inventory->InventoryItems())
    if (item && item->Category == Category_CardPack) packs.push_back(item);
  return packs;
}

// A null list counts as zero, and null entries are skipped because they have no rarity. The
// requirement may be in any case: "Rare" matches "rare".
std::int64_t Cards::GetCopiesCountOfRarity(const std::string& rarityRequirement, const std::vector<ItemPtr>* cardInventory) {
  std::int64_t count = 0;
  if (!cardInventory) return count;
  for (const ItemPtr& item : *cardInventory) {
    auto rarity = GetCardRarity(item);
    if (rarity && !rarity->empty() && EqualsIgnoreCase(*rarity, rarityRequirement)) ++count;
  }
  return count;
}

std::optional<std::map<std::string, std::int64_t>> Cards::TryGetCopiesCountOfEachRarity(
    const std::vector<ItemPtr>* cardInventory) {
  if (!cardInventory) return std::nullopt;
  std::map<std::string, std::int64_t> counts;
  for (const ItemPtr& item : *cardInventory) {
    auto rarity = GetCardRarity(item);
    // Keys are already in lower case, so "Rare", "RARE" and "Epic" give epic 1 and rare 2.
    if (rarity && !rarity->empty()) ++counts[*rarity];
  }
  // No rated card at all gives none, so a returned map has at least one entry and no zero counts.
  if (counts.empty()) return std::nullopt;
  return counts;
}

std::int64_t Cards::GetCurrencyCountOfType(const std::string& currencyType) const {
  auto economy = m_services.Economy();
  if (!economy) {
    Platform::Console::LogError("[Inspect] economy system is null");
    return 0;
  }
  const auto* currency = economy->Currencies().Get(currencyType);
  // A currency the player has no entry for counts as zero, just like a missing economy system, but
  // only the missing system is logged.
  return currency && *currency ? (*currency)->Quantity : 0;
}

}  // namespace CardCollection
