#pragma once
// The meta-game inventory's records: an item definition of the codex or an owned instance
// (one record serves both), and what a consumption answers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/metagame/RewardTypes.hpp"

namespace Platform::MetaGame {

struct InventoryItem {
  std::string id;
  std::string name;
  std::string description;
  std::string category;
  std::vector<std::string> item_sets;
  std::int64_t count = 0;
  std::int64_t max_count = 0;
  bool stackable = false;
  bool consumable = false;
  std::optional<AvailableRewards> consume_available_rewards;
  std::map<std::string, std::string> string_properties;
  std::map<std::string, double> numeric_properties;
  std::int64_t owned_time_sec = 0;
  std::int64_t update_time_sec = 0;
  std::string instance_id;  // empty in the codex
  bool keep_zero = false;
};

// Rewards are keyed as the service keys them: by item id for items consumed by id, by
// instance id for instances; one reward per consumed unit.
struct InventoryConsumeAck {
  std::map<std::string, InventoryItem> inventory;  // the owned items after the consumption, by key
  std::map<std::string, std::vector<Reward>> rewards;
  std::map<std::string, std::vector<Reward>> instance_rewards;
};

void from_json(const nlohmann::json& j, InventoryItem& v);
// {"items": {key: item}} in the service's order of keys.
std::vector<InventoryItem> InventoryItemsFrom(const nlohmann::json& inventory);
// The same under their keys.
std::map<std::string, InventoryItem> InventoryItemMapFrom(const nlohmann::json& inventory);
void from_json(const nlohmann::json& j, InventoryConsumeAck& v);

}  // namespace Platform::MetaGame
