/*
 * Feeds whole inventory and codex reports into maps that live through the test, and checks both
 * the returned changes and the map afterwards. Entries are compared by address as well as by
 * value, which shows whether one was updated in place or replaced.
 */
#include <gtest/gtest.h>

#include "quillarc/economy/hiro/InventoryChangeSet.hpp"

namespace {

namespace Hiro = Quillarc::Providers::HeroicLabs::Services::Inventory;
using Platform::MetaGame::InventoryItem;
using Quillarc::Framework::Systems::Inventory::InventoryItemMap;
using Quillarc::Framework::Systems::Inventory::ItemDefinitionMap;

// The owned map is looked up by the instance id. The item id is derived from it, so "a" gives
// "item-a".
InventoryItem Owned(const std::string& instance, std::int64_t count, std::map<std::string, double> numbers = {}) {
  InventoryItem item;
  item.id = "item-" + instance;
  item.instance_id = instance;
  item.count = count;
  item.numeric_properties = std::move(numbers);
  return item;
}

TEST(InventoryChangeSet, NewChangedAndRemovedInstancesAreWorkedOutInReportOrder) {
  InventoryItemMap owned;
  auto first = Hiro::ApplyInventoryReport(owned, {Owned("a", 1), Owned("b", 2), Owned("c", 1)});
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[0].PropertiesChanged);
  EXPECT_EQ(first[1].Delta, 2) << "a new instance counts its whole count";
  // A bare address: the map keeps the item alive, and the address serves to recognise it two
  // reports later.
  const auto* held = owned.Get("a")->get();

  auto unchanged = Hiro::ApplyInventoryReport(owned, {Owned("a", 1), Owned("b", 2), Owned("c", 1)});
  EXPECT_TRUE(unchanged.empty());

  // Against the held counts, a goes from 1 to 2 (+1), c keeps its count but gains a level, and b
  // is left out, so 0 - 2 = -2. Removals follow the reported instances.
  auto changes = Hiro::ApplyInventoryReport(owned, {Owned("a", 2), Owned("c", 1, {{"level", 3}})});
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].UpdatedItem.get(), held) << "a held instance stays the same object";
  EXPECT_EQ(changes[0].Delta, 1);
  EXPECT_FALSE(changes[0].PropertiesChanged);
  EXPECT_EQ(changes[1].Delta, 0);
  EXPECT_TRUE(changes[1].PropertiesChanged) << "a new numeric property is a property change";
  EXPECT_EQ(owned.Get("c")->get()->NumericProperties.at("level"), 3);
  EXPECT_EQ(changes[2].UpdatedItem->InstanceId, "b");
  EXPECT_EQ(changes[2].Delta, -2) << "a removed instance takes its whole count away";
  EXPECT_FALSE(owned.contains("b"));
  EXPECT_EQ(owned.size(), 2u);
}

TEST(InventoryChangeSet, TheCodexKeepsARecordUntilItsUpdateTimeMoves) {
  ItemDefinitionMap codex;
  InventoryItem trail;
  trail.id = "trail_neon";
  trail.update_time_sec = 100;
  Hiro::ApplyCodexReport(codex, {trail});
  const auto* record = codex.at("trail_neon").get();
  Hiro::ApplyCodexReport(codex, {trail});
  EXPECT_EQ(codex.at("trail_neon").get(), record);
  trail.update_time_sec = 200;
  Hiro::ApplyCodexReport(codex, {trail});
  EXPECT_NE(codex.at("trail_neon").get(), record);
}

}  // namespace
