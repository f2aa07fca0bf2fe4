#pragma once
// The meta-game economy's records: the store's items with their costs and what they grant,
// and what a purchase answers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/metagame/InventoryTypes.hpp"
#include "platform/backend/metagame/RewardTypes.hpp"

namespace Platform::MetaGame {

// Which platform store receipts are validated against.
enum class EconomyStoreType { Unspecified, AppleAppStore, GooglePlay };

// "ECONOMY_STORE_TYPE_GOOGLE_PLAY" and its kin.
std::string StoreTypeName(EconomyStoreType type);

struct StoreItemCost {
  std::map<std::string, std::string> currencies;  // currency id -> amount text; empty for real money
  std::string sku;                                // the platform product; empty for currency items
  // The platform store's price text; the back-end knows none, so it stays empty until a store
  // fills it in.
  std::string localized_price;
};

struct StoreItem {
  std::string id;
  std::string name;
  std::string description;
  std::string category;
  StoreItemCost cost;
  std::optional<AvailableRewards> available_rewards;
  std::map<std::string, std::string> additional_properties;
  bool unavailable = false;
};

struct PurchaseAck {
  std::map<std::string, InventoryItem> inventory;  // by key
  std::optional<Reward> reward;
  bool is_sandbox_purchase = false;
  std::map<std::string, std::string> wallet;  // after the purchase; currency id -> amount text
};

// A modifier applied to a grant (the economy's developer grant takes a list of them).
struct RewardModifier {
  std::string id;
  std::string type;
  std::string operator_;  // "operator"
  std::int64_t value = 0;
  std::int64_t duration_sec = 0;
};

void from_json(const nlohmann::json& j, StoreItemCost& v);
void from_json(const nlohmann::json& j, StoreItem& v);
void from_json(const nlohmann::json& j, PurchaseAck& v);
void to_json(nlohmann::json& j, const RewardModifier& v);

}  // namespace Platform::MetaGame
