/*
 * Reads the inventory's records from the back-end's JSON. InventoryItemsFrom and
 * InventoryItemMapFrom walk the same "items" object, one dropping the keys and the other keeping
 * them, and both convert each entry through the InventoryItem reader. A consumption's answer
 * combines the keyed form with two maps of reward lists.
 */
#include "platform/backend/metagame/InventoryTypes.hpp"

#include "platform/backend/metagame/JsonMaps.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;
namespace NetJson = Net::Json;

// Serves codex entries and owned instances alike, so it makes no check on which members are
// present.
void from_json(const json& j, InventoryItem& v) {
  v.id = NetJson::String(j, "id");
  v.name = NetJson::String(j, "name");
  v.description = NetJson::String(j, "description");
  v.category = NetJson::String(j, "category");
  v.item_sets = Json::Strings(j, "item_sets");
  v.count = NetJson::Int(j, "count");
  v.max_count = NetJson::Int(j, "max_count");
  v.stackable = NetJson::Bool(j, "stackable");
  v.consumable = NetJson::Bool(j, "consumable");
  v.consume_available_rewards = Json::Optional<AvailableRewards>(j, "consume_available_rewards");
  v.string_properties = Json::TextMap(j, "string_properties");
  v.numeric_properties = Json::DoubleMap(j, "numeric_properties");
  v.owned_time_sec = NetJson::Int(j, "owned_time_sec");
  v.update_time_sec = NetJson::Int(j, "update_time_sec");
  v.instance_id = NetJson::String(j, "instance_id");
  v.keep_zero = NetJson::Bool(j, "keep_zero");
}

// The keys are dropped; use InventoryItemMapFrom where they matter. An "items" member that is no
// object gives an empty list.
std::vector<InventoryItem> InventoryItemsFrom(const json& inventory) {
  std::vector<InventoryItem> out;
  const auto& items = NetJson::Member(inventory, "items");
  if (!items.is_object()) return out;
  // Entries that are no objects are skipped: {"a": {...}, "b": null} yields one item.
  for (const auto& [key, value] : items.items())
    if (value.is_object()) out.push_back(value.get<InventoryItem>());
  return out;
}

std::map<std::string, InventoryItem> InventoryItemMapFrom(const json& inventory) {
  std::map<std::string, InventoryItem> out;
  const auto& items = NetJson::Member(inventory, "items");
  if (!items.is_object()) return out;
  for (const auto& [key, value] : items.items())
    if (value.is_object()) out.emplace(key, value.get<InventoryItem>());
  return out;
}

namespace {

// Each name maps to an object that wraps its list: {"rewards": {"potion": {"rewards": [r1, r2]}}}
// read with the key "rewards" gives potion -> [r1, r2]. The outer key is the parameter, while the
// inner one is the same for both callers.
std::map<std::string, std::vector<Reward>> RewardLists(const json& j, const char* key) {
  std::map<std::string, std::vector<Reward>> out;
  const auto& lists = NetJson::Member(j, key);
  if (!lists.is_object()) return out;
  // A name whose list is empty still gets an entry, so a key's presence does not prove that there
  // is a reward.
  for (const auto& [name, list] : lists.items()) out.emplace(name, NetJson::List<Reward>(list, "rewards"));
  return out;
}

}  // namespace

void from_json(const json& j, InventoryConsumeAck& v) {
  v.inventory = InventoryItemMapFrom(NetJson::Member(j, "inventory"));
  v.rewards = RewardLists(j, "rewards");
  v.instance_rewards = RewardLists(j, "instance_rewards");
}

}  // namespace Platform::MetaGame
