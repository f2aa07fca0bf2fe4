#pragma once
// What a store-item purchase or a consumption of inventory items granted, as the meta-game
// service reports it: amounts stay the decimal text the back-end sent.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Framework::Systems::Inventory {

using StringPropertyMap = std::map<std::string, std::string>;
using NumericPropertyMap = std::map<std::string, double>;

struct InventoryRewardItem {
  // The instance id comes first, as the meta-game service lists it.
  InventoryRewardItem(std::string instanceId, std::string id, std::int64_t count,
                      StringPropertyMap stringProperties = {}, NumericPropertyMap numericProperties = {})
      : Id(std::move(id)),
        Count(count),
        InstanceId(std::move(instanceId)),
        StringProperties(std::move(stringProperties)),
        NumericProperties(std::move(numericProperties)) {}
  std::string Id;
  std::int64_t Count = 0;
  std::string InstanceId;
  StringPropertyMap StringProperties;
  NumericPropertyMap NumericProperties;
};

struct InventoryRewards {
  InventoryRewards(std::int64_t grantTimeSec, ::Quillarc::Economy::OrderedMap<std::string> items = {},
                   ::Quillarc::Economy::OrderedMap<std::string> currencies = {},
                   ::Quillarc::Economy::OrderedMap<std::shared_ptr<const InventoryRewardItem>> itemInstances = {})
      : GrantTimeSec(grantTimeSec),
        Items(std::move(items)),
        Currencies(std::move(currencies)),
        ItemInstances(std::move(itemInstances)) {}
  std::int64_t GrantTimeSec = 0;
  // Item id to the granted count as the back-end's decimal text.
  ::Quillarc::Economy::OrderedMap<std::string> Items;
  // Currency id to the granted amount as decimal text.
  ::Quillarc::Economy::OrderedMap<std::string> Currencies;
  // Keyed as the back-end keys them.
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const InventoryRewardItem>> ItemInstances;
};

struct InventoryRewardsList {
  explicit InventoryRewardsList(std::vector<std::shared_ptr<const InventoryRewards>> rewards)
      : Rewards(std::move(rewards)) {}
  std::vector<std::shared_ptr<const InventoryRewards>> Rewards;
};

// What a consumption granted, one entry per consumed key as the meta-game service keys them.
using ConsumeRewards = ::Quillarc::Economy::OrderedMap<std::shared_ptr<const InventoryRewardsList>>;

}  // namespace Quillarc::Framework::Systems::Inventory
