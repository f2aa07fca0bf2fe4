/*
 * Decides whether the player may forge a card and sends the request. The target item's id is a
 * string property of the card, the accepted rarities come from the fetched card rules, and
 * ownership comes from the inventory. CanForgeInventoryItem chains these checks for one card,
 * TryGetFirstForgeableInventoryItem runs them over the item definitions, and ForgeCard checks
 * ownership and rarity again before it queues the request.
 */
#include "game/cards/rules/Forging.hpp"

#include "game/cards/CardText.hpp"
#include "game/cards/Cards.hpp"
#include "game/cards/rules/CardRules.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Preferences.hpp"

namespace CardCollection {

namespace {

// Points into the item's own properties, so the result must not outlive the item. A property that
// is present but empty still counts as found; ForgeCard and GetItem turn an empty id away
// themselves.
const std::string* ForgeTarget(const Forging::InventoryItem& item) {
  auto found = item.StringProperties.find(Cards::StringProperty_BurnItem);
  return found == item.StringProperties.end() ? nullptr : &found->second;
}

void NoForgeItem() { Platform::Console::Log("[Forge] No property matches forge_item"); }

}  // namespace

bool Forging::HasBeenTutorialised(const std::string& profileId) const {
  // The flag is kept per profile under the prefixed key, and a profile with no stored value reads
  // as 0, hence not tutorialised.
  return Platform::Preferences::GetInt(kTutorialisedKeyPrefix + profileId, 0) != 0;
}

void Forging::SetTutorialised(const std::string& profileId, bool value) const {
  Platform::Preferences::SetInt(kTutorialisedKeyPrefix + profileId, value ? 1 : 0);
}

bool Forging::IsItemTypeForgeable(const InventoryItem* item) {
  if (!item) return false;
  if (ForgeTarget(*item)) return true;
  NoForgeItem();
  return false;
}

// A false result has two meanings, told apart by forgeId: unset when the card names no target, set
// when it names one the player lacks. ForgeCard depends on this.
bool Forging::IsItemOwned(const InventoryItem* item, std::optional<std::string>& forgeId) const {
  forgeId.reset();
  if (!item) return false;
  const std::string* target = ForgeTarget(*item);
  if (!target) {
    NoForgeItem();
    return false;
  }
  forgeId = *target;
  auto inventory = m_services.Inventory();
  ItemPtr owned = inventory ? inventory->GetOwnedInventoryItem(*target) : nullptr;
  // An inventory entry with a count of 0 is treated the same as no entry.
  if (!owned || owned->Count <= 0) {
    Platform::Console::Log("[Forge] Can't find forgedInventoryItem in Inventory");
    return false;
  }
  Platform::Console::Log("[Forge] A count of " + std::to_string(owned->Count) + " was retrieved");
  return true;
}

// Nullopt covers a card system that is not available, an item without a rarity and a rarity the
// forge rules do not list.
std::optional<std::vector<std::string>> Forging::GetAcceptedRarities(const InventoryItem* item) const {
  auto cards = m_services.Cards();
  if (!cards || cards->Status() != Quillarc::Framework::Systems::SystemStatus::Available) {
    Platform::Console::Log("[Forge] forge requirements don't exist");
    return std::nullopt;
  }
  auto rarity = Cards::GetCardRarity(item);
  auto rules = AvailableCardRules(m_services);
  if (!rarity || !rules) return std::nullopt;
  const auto* accepted = rules->CardsForgeConfig.GetAcceptedRarities(rarity);
  if (!accepted) return std::nullopt;
  return accepted->AcceptedRaritiesList;
}

// The rarity comes from item, while the list it must appear in belongs to baseItem's rarity. Case
// is ignored in the comparison.
bool Forging::CardIsRightRarityToForge(const InventoryItem* item, const InventoryItem* baseItem) const {
  if (!item) return false;
  auto rarity = item->StringProperties.find(Cards::StringProperty_Rarity);
  if (rarity == item->StringProperties.end()) return false;
  auto accepted = GetAcceptedRarities(baseItem);
  if (!accepted) return false;
  for (const std::string& id : *accepted)
    if (EqualsIgnoreCase(id, rarity->second)) return true;
  return false;
}

bool Forging::CanForgeInventoryItem(const InventoryItem* inventoryItem) const {
  if (!inventoryItem) return false;
  auto inventory = m_services.Inventory();
  const auto* definitions = inventory ? inventory->GetItemDefinitions() : nullptr;
  if (!definitions) return false;
  // The definition settles the type and the accepted rarities; the card passed in supplies the
  // rarity to test and the target whose ownership matters.
  auto definition = definitions->find(inventoryItem->Id);
  if (definition == definitions->end() || !definition->second) return false;
  if (!IsItemTypeForgeable(definition->second.get())) return false;
  if (!CardIsRightRarityToForge(inventoryItem, definition->second.get())) return false;
  std::optional<std::string> forgeId;
  return !IsItemOwned(inventoryItem, forgeId);
}

bool Forging::TryGetFirstForgeableInventoryItem(ItemPtr& item) const {
  // Cleared first, so the caller holds null after every false return.
  item = nullptr;
  auto inventory = m_services.Inventory();
  if (!inventory || inventory->Status() != Quillarc::Framework::Systems::SystemStatus::Available ||
      inventory->InventoryItems().size() == 0)
    return false;
  const auto* definitions = inventory->GetItemDefinitions();
  if (!definitions) return false;
  for (const auto& [id, definition] : *definitions) {
    // The category and type tests need no inventory lookup, so they weed out definitions before
    // the player's own copy is fetched.
    if (!definition || definition->Category != Cards::Category_Card) continue;
    if (!IsItemTypeForgeable(definition.get())) continue;
    ItemPtr owned = inventory->GetOwnedInventoryItem(id);
    if (owned && CanForgeInventoryItem(owned.get())) {
      item = owned;
      break;
    }
  }
  return item != nullptr;
}

bool Forging::ForgeCard(const InventoryItem* card, const InventoryItem* baseInventoryItem) const {
  if (!card) return false;
  std::optional<std::string> forgeId;
  // This call must come first because it also fills forgeId. Its false does not yet allow a forge,
  // since the card may name no target; the next line rules that out.
  if (IsItemOwned(card, forgeId)) return false;
  if (!forgeId || forgeId->empty() || !CardIsRightRarityToForge(card, baseInventoryItem)) return false;
  Platform::Console::Log("[Forge] Trying to forge " + card->InstanceId + " and give " + *forgeId);
  auto cards = m_services.Cards();
  // Unlike the checks above, the request needs the card system itself, which must be Available at
  // this moment.
  if (!cards || cards->Status() != Quillarc::Framework::Systems::SystemStatus::Available) return false;
  return cards->ForgeCardAsync(card->InstanceId);
}

Forging::ItemPtr Forging::GetItem(const InventoryItem* card) const {
  if (!card) return nullptr;
  const std::string* target = ForgeTarget(*card);
  if (!target || target->empty()) {
    NoForgeItem();
    return nullptr;
  }
  auto inventory = m_services.Inventory();
  const auto* definitions = inventory ? inventory->GetItemDefinitions() : nullptr;
  if (!definitions) return nullptr;
  auto found = definitions->find(*target);
  // The definition's pointer is handed on as stored, so callers must test for null even when the
  // id is known.
  return found == definitions->end() ? nullptr : found->second;
}

std::string Forging::GetGameName(const InventoryItem* item) {
  if (!item) return {};
  auto found = item->StringProperties.find(Cards::StringProperty_ForgeGame);
  return found == item->StringProperties.end() ? std::string() : found->second;
}

}  // namespace CardCollection
