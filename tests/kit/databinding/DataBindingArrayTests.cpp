/*
 * Checks, frame by frame, how a DataBindingArray builds, replaces and removes child objects for
 * the elements of a bound array, and how a DataBindingArrayEntry shows one chosen element. A test
 * puts data into the wallet, builds an inactive object, configures it and then activates it. Frame
 * moves the engine on, the bindings inside the children write into their labels, and Shown reads
 * the labels back. The frame counter and the list of completion frames are shared by all lists of
 * a test, so the expected numbers depend on the exact count of Frame calls.
 */
#include <gtest/gtest.h>

#include "TestComponents.hpp"
#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "kit/databinding/DataBindingArrayEntry.hpp"
#include "kit/databinding/DataBindingScrollItem.hpp"

using namespace DataBindingTests;
using Platform::GameObject;
using Platform::Ref;
using Currency = WalletDataSource::CurrencyDetails;
using Premium = WalletDataSource::PremiumCurrency;

namespace {

// A nested class is joined to its outer class with '+', the form in which element class names are
// matched to templates.
constexpr const char* kPremiumClass = "Tests.DataSources.WalletDataSource+PremiumCurrency";

// The path of the array belongs to the row template, not to the list component: giving a list
// another m_itemPrefab also changes which array it shows.
class DataBindingArrayTest : public BindingTest {
 protected:
  // A row shows its element's Id; a premium row also carries a Gauge.
  std::shared_ptr<const ArrayChildTemplate> row = ArrayChildTemplate::Make("Row", "Wallet/FreeCurrency", [](GameObject& root) {
    root.AddComponent<Label>();
    // The caret stands for the element this row was made for, so "^/Id" is that element's Id;
    // "Label/text" names the component and the field to write.
    root.AddComponent<DataBinding>("Label/text", "^/Id");
  });
  std::shared_ptr<const ArrayChildTemplate> premiumRow =
      ArrayChildTemplate::Make("PremiumRow", "Wallet/FreeCurrency", [](GameObject& root) {
        root.AddComponent<Label>();
        root.AddComponent<Gauge>();
        root.AddComponent<DataBinding>("Label/text", "^/Id");
      });

  // The defaults are set first, so configure may replace them, including the template. Activation
  // comes last because it starts the binding with whatever is configured by then.
  DataBindingArray& MakeList(std::function<void(DataBindingArray&)> configure = {}) {
    GameObject& list = MakeObject("List");
    auto& array = list.AddComponent<DataBindingArray>();
    array.m_itemPrefab = row;
    // Holds a pointer to the fixture, and two lists in one test both add to the same vector.
    array.m_onChildrenInstantiated.Add([this] { completions.push_back(frame); });
    // Calling an empty std::function throws, so a list without extra settings skips this.
    if (configure) configure(array);
    list.SetActive(true);
    return array;
  }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Raised before the tick, so an event during the first tick is recorded as frame 1, not 0.
      ++frame;
      Tick();
    }
  }

  // Each element's second value is its position; the tests tell the elements apart by Id.
  static DataArray<Currency> Currencies(std::vector<std::string> ids) {
    std::vector<std::shared_ptr<Currency>> items;
    for (std::size_t i = 0; i < ids.size(); ++i) items.push_back(std::make_shared<Currency>(ids[i], std::int64_t(i)));
    return DataArray<Currency>(items);
  }

  // Makes an array of numbers that serves either as an index source or as a History.
  static DataArray<IndexDataSource> Indices(std::vector<int> numbers) {
    std::vector<std::shared_ptr<IndexDataSource>> items;
    for (int n : numbers) items.push_back(std::make_shared<IndexDataSource>(n));
    return DataArray<IndexDataSource>(items);
  }

  // The live children of the list, in order.
  static std::vector<GameObject*> Children(const DataBindingArray& array) {
    std::vector<GameObject*> children;
    for (int i = 0; i < array.transform().childCount(); ++i) {
      GameObject& child = array.transform().GetChild(i).gameObject();
      // A destroyed child stays under its parent until the end of the frame, so it has to be left
      // out by hand.
      if (!child.IsDestroyPending()) children.push_back(&child);
    }
    return children;
  }

  // What each child shows; premium rows are marked with a '*'.
  static std::vector<std::string> Shown(const DataBindingArray& array) {
    std::vector<std::string> shown;
    for (GameObject* child : Children(array)) {
      Label* label = child->GetComponent<Label>();
      // A row that found no element keeps its label's starting text, which the tests see as
      // "template"; "?" means there is no label at all.
      shown.push_back((child->GetComponent<Gauge>() ? "*" : "") + (label ? label->text : "?"));
    }
    return shown;
  }

  int frame = 0;
  std::vector<int> completions;  // the frames in which m_onChildrenInstantiated was raised
};

TEST_F(DataBindingArrayTest, ChildrenAppearInTheFrameAfterAChangeAndTheEventOneFrameLater) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur", "gems"}));
  DataBindingArray& list = MakeList([](DataBindingArray& a) { a.m_numberChildren = true; });
  // Activation alone makes no children; they wait for the next frame.
  EXPECT_TRUE(Children(list).empty());
  Frame();
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"usd", "eur", "gems"}));
  EXPECT_TRUE(completions.empty());
  Frame(2);
  // Three frames have passed and the event came once, in the second.
  EXPECT_EQ(completions, std::vector<int>{2});
  std::vector<std::string> names;
  for (GameObject* child : Children(list)) names.push_back(child->GetName());
  // With m_numberChildren set, the slot number is added to the template's name.
  EXPECT_EQ(names, (std::vector<std::string>{"Row0", "Row1", "Row2"}));
}

TEST_F(DataBindingArrayTest, EveryChangeReplacesEveryChildEvenWithTheSameArray) {
  auto currencies = Currencies({"usd", "eur"});
  wallet.FreeCurrency.SetValue(currencies);
  DataBindingArray& list = MakeList();
  Frame(2);
  // A Ref turns false once its object is destroyed, whereas a plain pointer would be left
  // dangling.
  std::vector<Ref<GameObject>> before;
  for (GameObject* child : Children(list)) before.emplace_back(child);

  // Setting the very same array still counts as a change.
  wallet.FreeCurrency.SetValue(currencies);
  EXPECT_TRUE(Children(list).empty());  // going at the end of this frame
  EXPECT_TRUE(before[0] && before[1]);
  Frame();
  EXPECT_FALSE(before[0] || before[1]);
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"usd", "eur"}));
  Frame();
  // The first build fills frame 1 and reports in frame 2; the second change comes after that,
  // fills frame 3 and reports in frame 4.
  EXPECT_EQ(completions, (std::vector<int>{2, 4}));

  // A changed element's own value reaches its child without any rebuild.
  currencies[1]->Id.SetValue("chf");
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"usd", "chf"}));
}

TEST_F(DataBindingArrayTest, MaxItemsMakesExactlyThatManyChildren) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur", "gems"}));
  // More than the three elements: the maximum is also the number of children made, so the two
  // extra rows exist without an element.
  DataBindingArray& five = MakeList([](DataBindingArray& a) { a.m_maxItems = 5; });
  DataBindingArray& two = MakeList([](DataBindingArray& a) { a.m_maxItems = 2; });
  Frame();
  EXPECT_EQ(Shown(five), (std::vector<std::string>{"usd", "eur", "gems", "template", "template"}));
  EXPECT_EQ(Shown(two), (std::vector<std::string>{"usd", "eur"}));
}

TEST_F(DataBindingArrayTest, StaggeredCreationSpreadsChildrenOverFrames) {
  wallet.FreeCurrency.SetValue(Currencies({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  DataBindingArray& list = MakeList([](DataBindingArray& a) {
    a.m_childrenToInstantiateEachFrame = 4;
    a.m_frameWaitBeforeNextInstantiation = 1;
  });
  std::vector<std::size_t> counts;
  for (int i = 0; i < 7; ++i) {
    Frame();
    counts.push_back(Children(list).size());
  }
  // Four children per step with one idle frame between: 4 in frame 1, 8 in frame 3, and the last 2
  // in frame 5. The event follows one frame after the last step, not after the first.
  EXPECT_EQ(counts, (std::vector<std::size_t>{4, 4, 8, 8, 10, 10, 10}));
  EXPECT_EQ(completions, std::vector<int>{6});
  EXPECT_EQ(Shown(list).back(), "9");
}

TEST_F(DataBindingArrayTest, AnEmptyArrayCompletesInTheFirstFrameAndNoArrayNever) {
  wallet.FreeCurrency.SetValue(Currencies({}));
  DataBindingArray& list = MakeList();
  Frame();
  EXPECT_TRUE(Children(list).empty());
  // With no children to make, the event comes in frame 1 instead of frame 2.
  EXPECT_EQ(completions, std::vector<int>{1});

  // No array is different from an empty one: there is nothing to complete, so no further event is
  // raised.
  wallet.FreeCurrency.SetValue(nullptr);
  Frame(3);
  EXPECT_EQ(completions, std::vector<int>{1});
}

TEST_F(DataBindingArrayTest, AChildIndexOverrideShowsOneElementAndRebuildsWhenChanged) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur"}));
  // Two elements have the numbers 0 and 1, so 2 is outside. One child is still made, but with
  // nothing to show.
  DataBindingArray& list = MakeList([](DataBindingArray& a) { a.m_childIndexOverride = 2; });
  Frame(2);
  EXPECT_EQ(Shown(list), std::vector<std::string>{"template"});

  list.m_childIndexOverride = 1;
  // One frame is enough for the new number to be noticed and the child to be replaced.
  Frame();
  EXPECT_EQ(Shown(list), std::vector<std::string>{"eur"});
}

TEST_F(DataBindingArrayTest, ReverseOrderShowsTheLastElementFirst) {
  wallet.FreeCurrency.SetValue(Currencies({"X", "Y", "Z"}));
  // Slot 0 takes element 2, slot 1 takes element 1 and slot 2 takes element 0.
  DataBindingArray& list = MakeList([](DataBindingArray& a) { a.m_reverseOrder = true; });
  Frame();
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"Z", "Y", "X"}));
}

TEST_F(DataBindingArrayTest, AnIndexSourceChoosesAndOrdersTheElements) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur", "gems"}));
  // The index array sets both the order and the count: slot 0 shows element 2, slot 1 shows
  // element 0, and element 1 gets no child.
  wallet.Order.SetValue(Indices({2, 0}));
  DataBindingArray& list = MakeList([](DataBindingArray& a) { a.m_indexSource = "Wallet/Order"; });
  Frame(2);
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"gems", "usd"}));

  // A change of the index array alone rebuilds the list, although the currencies stay as they
  // were.
  wallet.Order.SetValue(Indices({1}));
  Frame();
  EXPECT_EQ(Shown(list), std::vector<std::string>{"eur"});

  // "<none>" is no index source; so is a name the source lacks.
  DataBindingArray& none = MakeList([](DataBindingArray& a) { a.m_indexSource = "<none>"; });
  DataBindingArray& missing = MakeList([](DataBindingArray& a) { a.m_indexSource = "Wallet/Missing"; });
  Frame();
  EXPECT_EQ(Shown(none).size(), 3u);
  EXPECT_EQ(Shown(missing).size(), 3u);
}

TEST_F(DataBindingArrayTest, ASlotWhoseElementIsOutsideTheArrayShowsNoOtherElement) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur"}));
  // Number 5 is beyond the two elements. Its slot is kept empty, not skipped, so the next slot
  // keeps its position.
  wallet.Order.SetValue(Indices({5, 0}));
  DataBindingArray& list = MakeList([](DataBindingArray& a) { a.m_indexSource = "Wallet/Order"; });
  Frame();
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"template", "usd"}));
}

TEST_F(DataBindingArrayTest, ElementClassesChooseTheirTemplates) {
  // The second element is a Premium in an array of Currency: the template follows the object's
  // real class, not the declared one.
  auto currencies = DataArray<Currency>({std::make_shared<Currency>("usd", 1), std::make_shared<Premium>("gems", 2)});
  wallet.FreeCurrency.SetValue(currencies);
  auto overrides = [this](DataBindingArray& a) {
    a.m_prefabOverrides = {premiumRow};
    a.m_prefabTypes = {kPremiumClass};
  };
  DataBindingArray& list = MakeList(overrides);
  DataBindingArray& reversed = MakeList([&](DataBindingArray& a) {
    overrides(a);
    a.m_reverseOrder = true;
  });
  Frame(2);
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"usd", "*gems"}));
  // The template goes with the element, so the premium row moves to the front along with "gems".
  EXPECT_EQ(Shown(reversed), (std::vector<std::string>{"*gems", "usd"}));

  // A change between classes that share a template keeps the children.
  Ref<GameObject> first(Children(list)[0]);
  // The change is made through the local array and still reaches the list, so both refer to the
  // same elements.
  currencies.SetElement(1, std::make_shared<Premium>("coins", 3));
  Frame(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"usd", "*gems"}));  // no rebuild, no rebind

  // A change to a class with another template rebuilds the whole list in the next frame.
  currencies.SetElement(0, std::make_shared<Premium>("euro", 4));
  Frame();
  EXPECT_FALSE(first);
  Frame();
  // The rebuild reads all elements anew, so "coins", set earlier without being shown, now appears
  // too.
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"*euro", "*coins"}));
}

TEST_F(DataBindingArrayTest, NestedArraysAndCaretsReachOuterElements) {
  auto usd = std::make_shared<Currency>("usd", 1);
  auto eur = std::make_shared<Currency>("eur", 2);
  usd->History.SetValue(Indices({10, 11}));
  eur->History.SetValue(Indices({20}));
  wallet.FreeCurrency.SetValue(DataArray<Currency>({usd, eur}));

  // A path of three parts takes its last part from the enclosing element, so each currency row
  // lists its own History.
  auto point = ArrayChildTemplate::Make("Point", "Wallet/FreeCurrency/History", [](GameObject& root) {
    root.AddComponent<Label>();
    root.AddComponent<Label>();
    root.AddComponent<DataBinding>("Label/count", "^/Index");
    // Each further caret goes one level out: "^" is the history point and "^^" the currency around
    // it. "Label[1]" is the second label, counted from 0, while plain "Label" is the first.
    root.AddComponent<DataBinding>("Label[1]/text", "^^/Id");
  });
  // Captured by copy, so the outer template shares ownership of the inner one and can use it
  // whenever a row is made.
  auto outer = ArrayChildTemplate::Make("Currency", "Wallet/FreeCurrency", [point](GameObject& root) {
    GameObject& history = GameObject::Create("History", root.transform());
    history.AddComponent<DataBindingArray>().m_itemPrefab = point;
  });
  GameObject& object = MakeObject("List");
  auto& list = object.AddComponent<DataBindingArray>();
  list.m_itemPrefab = outer;
  object.SetActive(true);
  // The inner lists come into being with the outer rows, so their own children need another frame.
  Frame(2);

  std::vector<std::string> points;
  for (int i = 0; i < object.transform().childCount(); ++i) {
    auto& history = *object.transform().GetChild(i).Find("History");
    for (int j = 0; j < history.childCount(); ++j) {
      auto labels = history.GetChild(j).gameObject().GetComponents<Label>();
      points.push_back(labels[1]->text + ":" + std::to_string(labels[0]->count));
    }
  }
  EXPECT_EQ(points, (std::vector<std::string>{"usd:10", "usd:11", "eur:20"}));
}

TEST_F(DataBindingArrayTest, AnEntryShowsTheChosenElementAndRebindsWhenTheNumberChanges) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur", "gems", "chf"}));
  GameObject& slot = MakeObject("Slot");
  auto& entry = slot.AddComponent<DataBindingArrayEntry>("Wallet/FreeCurrency");
  int applied = 0;
  // Added before activation so that the first application is counted.
  entry.OnSourceValueApplied.Add([&] { ++applied; });
  GameObject& text = GameObject::Create("Text", slot.transform());
  Label& label = text.AddComponent<Label>();
  text.AddComponent<DataBinding>("Label/text", "^/Id");
  slot.SetActive(true);
  // Unlike a list, an entry shows its element at once on activation, without waiting for a frame.
  EXPECT_EQ(label.text, "usd");
  EXPECT_EQ(applied, 1);
  Frame();
  EXPECT_EQ(applied, 2);  // the first frame applies the element once more
  EXPECT_EQ(entry.GetArrayLength(), 4);

  entry.m_entryIndex = 3;
  // Setting the number does nothing by itself; the entry picks it up in the next frame.
  EXPECT_EQ(label.text, "usd");
  Frame();
  EXPECT_EQ(label.text, "chf");
  EXPECT_EQ(applied, 3);

  entry.m_entryIndex = 9;
  Frame();
  // Moving to a number outside the four elements still counts as an application, though it leaves
  // the entry without a source.
  EXPECT_EQ(applied, 4);
  EXPECT_EQ(entry.GetDataSourceForItem(text), nullptr);
  // Element 3 was the one last shown. The label keeps its old text but no longer follows that
  // element.
  wallet.FreeCurrency.GetTypedValue()[3]->Id.SetValue("changed");
  EXPECT_EQ(label.text, "chf");  // unbound
}

TEST_F(DataBindingArrayTest, AScrollItemSetsTheEntrysNumberForItsNextFrame) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur"}));
  GameObject& cell = MakeObject("Cell");
  cell.AddComponent<DataBindingArrayEntry>("Wallet/FreeCurrency");
  Label& label = cell.AddComponent<Label>();
  cell.AddComponent<DataBinding>("Label/text", "^/Id");
  auto& scroll = cell.AddComponent<DataBindingScrollItem>();
  cell.SetActive(true);
  Frame();
  // Passes the number on to the entry on the same object, which rebinds in its next frame.
  scroll.ScrollCellIndex(1);
  Frame();
  EXPECT_EQ(label.text, "eur");

  GameObject& lone = GameObject::Create("Lone");
  // Without an entry beside it the call logs a warning naming the object and goes no further.
  lone.AddComponent<DataBindingScrollItem>().ScrollCellIndex(1);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[DataBindingScrollItem] No DataBindingArrayEntry on 'Lone'"));
}

TEST_F(DataBindingArrayTest, AnUnboundEntryHasNoLength) {
  GameObject& slot = MakeObject("Slot");
  auto& entry = slot.AddComponent<DataBindingArrayEntry>("Wallet/Missing");
  auto& noArray = slot.AddComponent<DataBindingArrayEntry>("Wallet/FreeCurrency");
  slot.SetActive(true);
  // -1 means the path leads to no value, 0 that the value exists but holds no array, as
  // FreeCurrency was not set in this test.
  EXPECT_EQ(entry.GetArrayLength(), -1);
  EXPECT_EQ(noArray.GetArrayLength(), 0);
}

TEST_F(DataBindingArrayTest, DestroyingTheComponentDestroysItsChildrenAndStopsListening) {
  wallet.FreeCurrency.SetValue(Currencies({"usd", "eur"}));
  DataBindingArray& list = MakeList();
  Frame(2);
  // Taken while the component still exists, because list must not be used after its destruction.
  GameObject& object = list.gameObject();
  // Destroys the component alone; the object stays, so its children can still be counted.
  Platform::Object::Destroy(list);
  Frame();
  EXPECT_EQ(object.transform().childCount(), 0);
  // A list that still listened would build a row for this.
  wallet.FreeCurrency.SetValue(Currencies({"gems"}));
  Frame(2);
  EXPECT_EQ(object.transform().childCount(), 0);
  EXPECT_EQ(completions, std::vector<int>{2});
}

TEST_F(DataBindingArrayTest, AnArrayWhoseElementSourceIsGoneDoesNothing) {
  auto usd = std::make_shared<Currency>("usd", 1);
  usd->History.SetValue(Indices({1, 2}));
  auto currencies = DataArray<Currency>({usd});
  wallet.FreeCurrency.SetValue(currencies);
  GameObject& slot = MakeObject("Slot");
  slot.AddComponent<DataBindingArrayEntry>("Wallet/FreeCurrency");
  GameObject& inner = GameObject::Create("History", slot.transform());
  auto& history = inner.AddComponent<DataBindingArray>();
  history.m_itemPrefab = ArrayChildTemplate::Make("Point", "Wallet/FreeCurrency/History");
  slot.SetActive(true);
  Frame(2);
  EXPECT_EQ(inner.transform().childCount(), 2);

  // Watches the currency without keeping it alive; the local pointer and the array's own are then
  // dropped in turn.
  std::weak_ptr<Currency> gone = usd;
  usd.reset();
  currencies.SetElement(0, nullptr);
  // Proves that neither the entry nor the inner list owns the element. If something still held it,
  // the rest of the test would check nothing.
  ASSERT_TRUE(gone.expired());
  Frame(2);
  // Losing the element is not a change notification, so the children already made stay.
  EXPECT_EQ(inner.transform().childCount(), 2);
  EXPECT_TRUE(history.NewMethod().IsNone());
  // An explicit update does rebuild: the old children go and there is no array to make new ones
  // from.
  history.UpdateDataBinding();
  Frame(2);
  EXPECT_EQ(inner.transform().childCount(), 0);
}

TEST_F(DataBindingArrayTest, AnArrayWaitsForASourceMadeLater) {
  auto items = ArrayChildTemplate::Make("Item", "LateList/Items", [](GameObject& root) {
    root.AddComponent<Label>();
    root.AddComponent<DataBinding>("Label/text", "^/Id");
  });
  // Replaces the default row, because the array is found through the template's path.
  DataBindingArray& list = MakeList([&](DataBindingArray& a) { a.m_itemPrefab = items; });
  Frame();
  EXPECT_TRUE(completions.empty());
  // The list has already been active for a frame without finding this array, and must pick it up
  // without being told.
  LateListDataSource::Instance()->Items.SetValue(Currencies({"late"}));
  Frame();
  EXPECT_EQ(Shown(list), std::vector<std::string>{"late"});
}

// Which array each template path reaches, for a list at the top and for one inside an
// entry that shows the second currency (whose History holds 7 and 8).
TEST_F(DataBindingArrayTest, ArrayPathGrammar) {
  auto eur = std::make_shared<Currency>("eur", 2);
  eur->History.SetValue(Indices({7, 8}));
  wallet.FreeCurrency.SetValue(DataArray<Currency>({std::make_shared<Currency>("usd", 1), eur}));
  struct Case {
    const char* path;
    bool insideEntry;
    std::size_t children;
  };
  // Names are matched by exact case, so "wallet" finds nothing. "anything/at/all/History" gives 2
  // because the entry's currency has two history points.
  const Case cases[] = {
      {"Wallet/FreeCurrency", false, 2},
      {"Wallet/FreeCurrency", true, 2},
      {"Wallet/FreeCurrency/ignored", false, 0},   // three parts ask an enclosing element
      {"anything/at/all/History", true, 2},        // only the last part is read
      {"x/History", true, 0},                      // two parts are always top-level
      {"Wallet", false, 0},
      {"", false, 0},
      {"Wallet/Missing", false, 0},
      {"Nobody/FreeCurrency", false, 0},
      {"wallet/FreeCurrency", false, 0},
  };
  for (const auto& c : cases) {
    GameObject& root = MakeObject("Root");
    GameObject* parent = &root;
    if (c.insideEntry) {
      // The second argument is the element number, so the entry shows the second currency.
      root.AddComponent<DataBindingArrayEntry>("Wallet/FreeCurrency", 1);
      // The list sits below the entry, which makes the entry's element its enclosing element.
      parent = &GameObject::Create("Inner", root.transform());
    }
    auto& list = parent->AddComponent<DataBindingArray>();
    list.m_itemPrefab = ArrayChildTemplate::Make("Item", c.path);
    root.SetActive(true);
    Frame(2);
    EXPECT_EQ(Children(list).size(), c.children) << c.path << (c.insideEntry ? " inside the entry" : "");
    // Each case starts without the objects of the one before.
    Platform::Object::Destroy(root);
    Frame();
  }
}

TEST_F(DataBindingArrayTest, APathToAValueThatIsNotAnArrayMakesNothingAndSaysSo) {
  auto items = ArrayChildTemplate::Make("Item", "Wallet/Coins");
  DataBindingArray& list = MakeList([&](DataBindingArray& a) { a.m_itemPrefab = items; });
  Frame(2);
  EXPECT_TRUE(Children(list).empty());
  // As with no array at all, nothing is built and so nothing is reported as complete.
  EXPECT_TRUE(completions.empty());
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "is not an array"));
}

}  // namespace
