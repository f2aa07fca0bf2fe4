// The inventory's change set for one report of the meta-game inventory: 1,000 owned
// instances with a few properties each, the report either unchanged, with a tenth of the
// counts moved, or with a tenth of the instances replaced by new ones. The goal is a refresh
// of 1,000 items under 200 microseconds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "quillarc/economy/hiro/InventoryChangeSet.hpp"

namespace {

namespace Hiro = Quillarc::Providers::HeroicLabs::Services::Inventory;
using Platform::MetaGame::InventoryItem;
using Quillarc::Framework::Systems::Inventory::InventoryItemMap;

constexpr int kItems = 1000;

std::vector<InventoryItem> Report(int generation, int changedEvery, bool replace) {
  std::vector<InventoryItem> items;
  items.reserve(kItems);
  for (int i = 0; i < kItems; ++i) {
    const bool changed = changedEvery > 0 && i % changedEvery == 0;
    InventoryItem item;
    item.id = "card_" + std::to_string(i % 120);
    item.instance_id = (replace && changed) ? "new-" + std::to_string(generation) + "-" + std::to_string(i)
                                            : "instance-" + std::to_string(i);
    item.category = "cards";
    item.count = 1 + (changed && !replace ? generation % 2 : 0);
    item.string_properties = {{"rarity", "rare"}, {"image", "https://cdn.aerorig.example/cards/" + item.id + ".png"}};
    item.numeric_properties = {{"level", 3}, {"copies", 2}};
    items.push_back(std::move(item));
  }
  return items;
}

// range(0): every how many instances one changes (0: none); range(1): replaced, not recounted.
void BM_InventoryChangeSet(benchmark::State& state) {
  const int changedEvery = static_cast<int>(state.range(0));
  const bool replace = state.range(1) != 0;
  const std::vector<InventoryItem> reports[2] = {Report(0, changedEvery, replace), Report(1, changedEvery, replace)};
  InventoryItemMap owned;
  Hiro::ApplyInventoryReport(owned, Report(0, 0, false));
  Bench::Allocations allocations;
  std::size_t changes = 0;
  int generation = 0;
  for (auto _ : state) {
    const auto& report = reports[generation++ % 2];
    auto changeSet = allocations([&] { return Hiro::ApplyInventoryReport(owned, report); });
    changes += changeSet.size();
    benchmark::DoNotOptimize(changeSet);
  }
  state.counters["changes/op"] = benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
  allocations.Report(state);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InventoryChangeSet)
    ->ArgNames({"changedEvery", "replaced"})
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
