// The data binding's hot paths: one value set reaching the member it is bound to (for the
// value kinds screens bind most), and rebuilding a bound list of 100 children. Once warmed
// up a value set allocates nothing; "allocs/set" shows it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/BindableMembers.hpp"
#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/Component.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace {
using Bench::g_allocations;
}  // namespace

namespace {

using namespace Platform;
using namespace Tessarine::DataBinding;

// Its two public fields are the binding targets. RegisterLabel publishes them under the names used
// in target paths such as Label/count, so a field added here can be named in a path once it is
// registered there too.
class Label : public Component {
 public:
  std::string text;
  int count = 0;
};

// The benchmarks address these values with paths that start with Shop/, and write them through
// Instance().
class ShopDataSource : public DataSource<ShopDataSource> {
 public:
  class Item : public IDataSource {
   public:
    DataValue<std::string> Name;
    DataValue<int> Price;
    static const DataSourceType& StaticType() {
      // A function-local static, so the description is built on the first call and the returned
      // reference stays valid afterwards. The names are plain strings that must match the row
      // paths ^/Name and ^/Price; the compiler does not check that.
      static const auto type = DataSourceType::Of<Item>("Bench.ShopDataSource+Item",
                                                        {{"Name", &Item::Name}, {"Price", &Item::Price}});
      return type;
    }
    const DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };

  DataValue<int> Coins;
  DataValue<float> Ratio;
  DataValue<std::string> Title;
  DataValue<bool> Loading;
  DataValue<DataArray<Item>> Items;

  static const DataSourceType& StaticType() {
    // Each entry ties the last part of a source path to a member: Shop/Coins ends at Coins.
    // Renaming an entry means changing the path strings in the benchmarks as well.
    static const auto type =
        DataSourceType::Of<ShopDataSource>("Bench.ShopDataSource", {{"Coins", &ShopDataSource::Coins},
                                                                    {"Ratio", &ShopDataSource::Ratio},
                                                                    {"Title", &ShopDataSource::Title},
                                                                    {"Loading", &ShopDataSource::Loading},
                                                                    {"Items", &ShopDataSource::Items}});
    return type;
  }
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

void RegisterLabel() {
  // The benchmark library may enter a function several times while it settles on an iteration
  // count, and several benchmarks call this. The static's initialiser runs once per process, so
  // the names are registered once.
  static const bool registered = [] {
    BindableMembers::Register<Label>("Label", {BindableMembers::Field("text", &Label::text),
                                               BindableMembers::Field("count", &Label::count)});
    return true;
  }();
  (void)registered;
}

// One object with a label and a binding from `source` to `target`, awake and active.
Label& BindOne(const std::string& target, const std::string& source, const std::string& format = {}) {
  RegisterLabel();
  GameObject& object = GameObject::Create("Label");
  // The object stays inactive while it is put together, because the format is assigned only after
  // the binding has been added. Activation then finds the label, the binding and its format all in
  // place.
  object.SetActive(false);
  Label& label = object.AddComponent<Label>();
  DataBinding& binding = object.AddComponent<DataBinding>(target, source);
  binding.m_stringFormat = format;
  object.SetActive(true);
  return label;
}

// The caller must read `before` after its warm-up and call this after the loop. The difference is
// averaged over the timed iterations: 2,000 allocations in 1,000 iterations show as 2. The counter
// is global, so allocations made anywhere during the loop count.
void Report(benchmark::State& state, long before) {
  state.counters["allocs/set"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                    benchmark::Counter::kAvgIterations);
}

void BM_SetIntToIntMember(benchmark::State& state) {
  Console::SetEcho(false);
  // Declared ahead of the objects created below, so that it exists for them and is destroyed at
  // the end of this run.
  Engine engine;
  ShopDataSource& shop = *ShopDataSource::Instance();
  Label& label = BindOne("Label/count", "Shop/Coins");
  int i = 0;
  // Sixteen sets go first, so that one-time allocations fall outside the count. The timed loop
  // carries on from 17, and each set brings a value different from the last.
  for (int w = 0; w < 16; ++w) shop.Coins.SetValue(++i);
  long before = g_allocations.load();
  for (auto _ : state) {
    shop.Coins.SetValue(++i);
    benchmark::DoNotOptimize(label.count);
  }
  Report(state, before);
}
BENCHMARK(BM_SetIntToIntMember);

void BM_SetIntToFormattedText(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  ShopDataSource& shop = *ShopDataSource::Instance();
  Label& label = BindOne("Label/text", "Shop/Coins", "{0:N0} coins");
  // Starting here gives six digits from the first set, so the warm-up already formats text of the
  // length the timed loop needs. A seventh digit appears only at the 900,000th set.
  int i = 100000;
  for (int w = 0; w < 16; ++w) shop.Coins.SetValue(++i);
  long before = g_allocations.load();
  for (auto _ : state) {
    shop.Coins.SetValue(++i);
    benchmark::DoNotOptimize(label.text.data());
  }
  Report(state, before);
}
BENCHMARK(BM_SetIntToFormattedText);

void BM_SetFloatToTruncatedText(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  ShopDataSource& shop = *ShopDataSource::Instance();
  Label& label = BindOne("Label/text", "Shop/Ratio", "{0:T1} x");
  float f = 1.0f;
  // Warm-up takes f from 1.0 to about 6.92, and the timed loop continues from there. A step of
  // 0.37 is more than a tenth, so consecutive values differ within their first decimal.
  for (int w = 0; w < 16; ++w) shop.Ratio.SetValue(f += 0.37f);
  long before = g_allocations.load();
  for (auto _ : state) {
    shop.Ratio.SetValue(f += 0.37f);
    benchmark::DoNotOptimize(label.text.data());
  }
  Report(state, before);
}
BENCHMARK(BM_SetFloatToTruncatedText);

void BM_SetTextToText(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  ShopDataSource& shop = *ShopDataSource::Instance();
  Label& label = BindOne("Label/text", "Shop/Title");
  const std::string titles[2] = {"Daily deals", "Weekly deals"};
  int i = 0;
  // The index alternates 1, 0, 1, so a set never repeats the title before it. Both strings are
  // made ahead of the count.
  for (int w = 0; w < 16; ++w) shop.Title.SetValue(titles[++i & 1]);
  long before = g_allocations.load();
  for (auto _ : state) {
    shop.Title.SetValue(titles[++i & 1]);
    benchmark::DoNotOptimize(label.text.data());
  }
  Report(state, before);
}
BENCHMARK(BM_SetTextToText);

// Into a property of the interface's image, under a canvas.
void BM_SetFloatToImageFill(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  ShopDataSource& shop = *ShopDataSource::Instance();
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<UI::Canvas>();
  GameObject& bar = GameObject::Create("Bar", canvas.transform());
  UI::RectTransform::Of(bar);
  bar.SetActive(false);
  auto& image = bar.AddComponent<UI::Image>();
  bar.AddComponent<DataBinding>("Image/fillAmount", "Shop/Ratio");
  bar.SetActive(true);
  float f = 0.0f;
  // A sawtooth: f climbs by 0.01 and returns to 0 on the set after it passes 0.9. It therefore
  // stays between 0 and about 0.91, and each set changes the value.
  for (int w = 0; w < 16; ++w) shop.Ratio.SetValue(f = f > 0.9f ? 0.0f : f + 0.01f);
  long before = g_allocations.load();
  for (auto _ : state) {
    shop.Ratio.SetValue(f = f > 0.9f ? 0.0f : f + 0.01f);
    benchmark::DoNotOptimize(image.fillAmount());
  }
  Report(state, before);
}
BENCHMARK(BM_SetFloatToImageFill);

void BM_SetBoolToActiveState(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  ShopDataSource& shop = *ShopDataSource::Instance();
  RegisterLabel();
  GameObject& spinner = GameObject::Create("Spinner");
  spinner.SetActive(false);
  // The target is a method, marked by the parentheses, and it switches the very object that holds
  // the binding. A set of true must therefore still reach the binding while its object is
  // inactive.
  spinner.AddComponent<DataBinding>("GameObject/SetActive()", "Shop/Loading");
  spinner.SetActive(true);
  bool on = false;
  for (int w = 0; w < 16; ++w) shop.Loading.SetValue(on = !on);
  long before = g_allocations.load();
  for (auto _ : state) {
    shop.Loading.SetValue(on = !on);
    benchmark::DoNotOptimize(spinner.activeSelf());
  }
  Report(state, before);
}
BENCHMARK(BM_SetBoolToActiveState);

// Setting a list's array again: the old 100 children go at the end of the frame and 100
// new ones, each with a name and a price binding, are made in the next (then the
// completion frame follows).
void BM_RebuildBoundArrayOf100(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  RegisterLabel();
  ShopDataSource& shop = *ShopDataSource::Instance();
  std::vector<std::shared_ptr<ShopDataSource::Item>> items;
  for (int i = 0; i < 100; ++i) {
    auto item = std::make_shared<ShopDataSource::Item>();
    item->Name.SetValue("Item " + std::to_string(i));
    item->Price.SetValue(i * 10);
    items.push_back(item);
  }
  DataArray<ShopDataSource::Item> array(items);
  shop.Items.SetValue(array);

  // Paths starting with ^/ are relative to the row's own item. Each row carries two labels, and
  // the index in Label[1] counts from zero, so the price goes to the second one.
  auto row = ArrayChildTemplate::Make("Row", "Shop/Items", [](GameObject& root) {
    root.AddComponent<Label>();
    root.AddComponent<Label>();
    root.AddComponent<DataBinding>("Label/text", "^/Name");
    root.AddComponent<DataBinding>("Label[1]/count", "^/Price");
  });
  GameObject& object = GameObject::Create("List");
  object.SetActive(false);
  auto& list = object.AddComponent<DataBindingArray>();
  list.m_itemPrefab = row;
  int completed = 0;
  list.m_onChildrenInstantiated.Add([&] { ++completed; });
  object.SetActive(true);
  // These frames let the first build finish before counting starts.
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);

  long before = g_allocations.load();
  for (auto _ : state) {
    // The same array is set on every pass, so the measurement relies on a set rebuilding the list
    // even when the contents are equal. One iteration covers this set and both frames.
    shop.Items.SetValue(array);
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
  }
  state.counters["allocs/rebuild"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                        benchmark::Counter::kAvgIterations);
  state.counters["children"] = object.transform().childCount();
  // Old rows left behind would push the count above 100, and rows not yet made would leave it
  // below.
  if (object.transform().childCount() != 100 || completed < 1)
    state.SkipWithError("the list did not rebuild");
}
BENCHMARK(BM_RebuildBoundArrayOf100)->Unit(benchmark::kMicrosecond);

}  // namespace
