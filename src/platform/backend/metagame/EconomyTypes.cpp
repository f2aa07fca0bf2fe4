/*
 * Converts the economy's records between C++ and the back-end's JSON: store items and purchase
 * answers are read, reward modifiers are written. Nested costs, rewards and inventories are handed
 * on to their own converters.
 */
#include "platform/backend/metagame/EconomyTypes.hpp"

#include "platform/backend/metagame/JsonMaps.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;
namespace NetJson = Net::Json;

// With no default case, compilers can warn when a new enumerator is not handled. Until it is, its
// value falls through to the unspecified name.
std::string StoreTypeName(EconomyStoreType type) {
  switch (type) {
    case EconomyStoreType::AppleAppStore:
      return "ECONOMY_STORE_TYPE_APPLE_APPSTORE";
    case EconomyStoreType::GooglePlay:
      return "ECONOMY_STORE_TYPE_GOOGLE_PLAY";
    case EconomyStoreType::Unspecified:
      break;
  }
  return "ECONOMY_STORE_TYPE_UNSPECIFIED";
}

// Leaves localized_price untouched, so reading into an already filled record keeps its old price
// text.
void from_json(const json& j, StoreItemCost& v) {
  v.currencies = Json::TextMap(j, "currencies");
  v.sku = NetJson::String(j, "sku");
}

void from_json(const json& j, StoreItem& v) {
  v.id = NetJson::String(j, "id");
  v.name = NetJson::String(j, "name");
  v.description = NetJson::String(j, "description");
  v.category = NetJson::String(j, "category");
  // A missing cost becomes an empty one, so callers need no check; missing rewards stay an empty
  // optional.
  v.cost = Json::Optional<StoreItemCost>(j, "cost").value_or(StoreItemCost{});
  v.available_rewards = Json::Optional<AvailableRewards>(j, "available_rewards");
  v.additional_properties = Json::TextMap(j, "additional_properties");
  v.unavailable = NetJson::Bool(j, "unavailable");
}

void from_json(const json& j, PurchaseAck& v) {
  // The items lie two levels down: {"inventory": {"items": {key: item}}}. Member takes the outer
  // level, the map reader the inner one.
  v.inventory = InventoryItemMapFrom(NetJson::Member(j, "inventory"));
  v.reward = Json::Optional<Reward>(j, "reward");
  v.is_sandbox_purchase = NetJson::Bool(j, "is_sandbox_purchase");
  v.wallet = Json::TextMap(j, "wallet");
}

void to_json(json& j, const RewardModifier& v) {
  // Both numbers go out as decimal text, so a duration of 300 is sent as "300".
  j = json{{"id", v.id},
           {"type", v.type},
           {"operator", v.operator_},
           {"value", std::to_string(v.value)},
           {"duration_sec", std::to_string(v.duration_sec)}};
}

}  // namespace Platform::MetaGame
