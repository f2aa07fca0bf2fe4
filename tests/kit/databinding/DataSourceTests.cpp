/*
 * Checks the source side of data binding: observable values, the boxes that carry them to
 * listeners, and the registry that makes sources by name. The value tests set a value and compare
 * what listeners and earlier boxes hold afterwards. The registry tests ask for sources by short
 * name or through Instance, and watch the announcement event to tell a newly made source from an
 * existing one. Sources and the event belong to the current engine, so a test that listens removes
 * its handle before its local counters go out of scope.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "TestSources.hpp"
#include "kit/databinding/DataSourceUtils.hpp"
#include "platform/engine/EngineTestSupport.hpp"

using namespace DataBindingTests;

namespace {

// A value does not compare before it notifies, so setting 4 twice is heard twice. Listeners that
// care only about real changes have to compare for themselves.
TEST(DataValue, NotifiesOnEverySetAlsoWithAnEqualValue) {
  DataValue<int> value;
  std::vector<int> seen;
  value.ValueChanged.Add([&](const BoxedValue& v) { seen.push_back(v.AsInt()); });
  value.SetValue(4);
  value.SetValue(4);
  value.SetValue(5);
  EXPECT_EQ(seen, (std::vector<int>{4, 4, 5}));
  EXPECT_EQ(value.GetTypedValue(), 5);
  EXPECT_EQ(value.GetValue().Kind(), ValueKind::Int);
}

TEST(DataValue, AListenerMayRemoveItselfInsideANotification) {
  DataValue<bool> value;
  int first = 0, second = 0;
  // Declared before the listener, which captures it by reference: Add returns the handle only
  // after the lambda has been built, and the lambda reads it when the first notification arrives.
  Platform::EventHandle handle;
  handle = value.ValueChanged.Add([&](const BoxedValue&) {
    ++first;
    value.ValueChanged.Remove(handle);
  });
  value.ValueChanged.Add([&](const BoxedValue&) { ++second; });
  value.SetValue(true);
  value.SetValue(false);
  EXPECT_EQ(first, 1);
  // The second listener must hear both values. A removal during the first notification may neither
  // skip it nor disturb the round in progress.
  EXPECT_EQ(second, 2);
}

// Text tells no string from an empty one. The typed read gives "" in both cases, so IsNull or the
// box has to be asked.
TEST(DataValue, TextStartsAsNoStringAndSharesItsStringWithListeners) {
  DataValue<std::string> text;
  EXPECT_TRUE(text.IsNull());
  EXPECT_TRUE(text.GetValue().IsNone());
  EXPECT_EQ(text.GetTypedValue(), "");

  BoxedValue kept;
  text.ValueChanged.Add([&](const BoxedValue& v) { kept = v; });
  text.SetValue("a long enough text to live on the heap");
  // The listener's box keeps the first text while the value moves on to a second one.
  text.SetValue("second");
  EXPECT_EQ(kept.AsString(), "second");
  // A box taken now keeps "second" when the value moves on to "third": setting a value does not
  // alter the text in boxes already handed out.
  BoxedValue held = text.GetValue();
  text.SetValue("third");
  EXPECT_EQ(held.AsString(), "second");
  EXPECT_EQ(text.GetTypedValue(), "third");

  // SetNull notifies like any other set, so the listener's box is replaced by one that holds
  // nothing.
  text.SetNull();
  EXPECT_TRUE(kept.IsNone());
  EXPECT_TRUE(text.IsNull());
}

TEST(DataValue, BoxesKeepReferencesAndStructsByValue) {
  DataValue<std::shared_ptr<Picture>> image;
  // A null pointer is boxed as no value, not as an object whose pointer is null.
  EXPECT_TRUE(image.GetValue().IsNone());
  auto picture = std::make_shared<Picture>(Picture{"avatar"});
  image.SetValue(picture);
  BoxedValue box = image.GetValue();
  EXPECT_EQ(box.Kind(), ValueKind::Object);
  EXPECT_EQ(box.Pointer(), picture.get());

  DataValue<Badge> badge;
  badge.SetValue({3, 5});
  // The box has its own copy of the struct, so the later {1, 1} does not show in it.
  BoxedValue boxed = badge.GetValue();
  badge.SetValue({1, 1});
  Badge read;
  // Unbox passes the content to the callback and returns true only for the boxed type. Asking for
  // an int gives false, with no conversion tried.
  EXPECT_TRUE(boxed.Unbox<Badge>([&](const Badge& b) { read = b; }));
  EXPECT_EQ(read, (Badge{3, 5}));
  EXPECT_FALSE(boxed.Unbox<int>([](int) {}));
}

// The probe records what its members hold as its constructor body starts, so a constructor may
// read its values without setting them first.
TEST(DataSource, ValuesHoldTheirDefaultsBeforeTheConstructorBodyRuns) {
  ProbeDataSource probe;
  EXPECT_FALSE(probe.flagAtStart);
  EXPECT_EQ(probe.countAtStart, 0);
  EXPECT_TRUE(probe.textWasNone);
  EXPECT_TRUE(probe.itemsWereNone);
  EXPECT_EQ(probe.Level.GetTypedValue(), Tier::Base);
  EXPECT_EQ(probe.Image.GetTypedValue(), nullptr);
}

TEST(DataSource, ValuesAreFoundByTheirExactNameIncludingInheritedOnes) {
  WalletDataSource::PremiumCurrency premium("gems", 40);
  // Comparing addresses shows that the lookup returns the member itself, so a caller can listen to
  // it or set it. A name that matches nothing, even by case alone, gives null.
  EXPECT_EQ(premium.GetDataValue("Id"), &premium.Id);
  EXPECT_EQ(premium.GetDataValue("Amount"), &premium.Amount);
  EXPECT_EQ(premium.GetDataValue("Sparkles"), &premium.Sparkles);
  EXPECT_EQ(premium.GetDataValue("amount"), nullptr);
  EXPECT_EQ(premium.GetDataValue(""), nullptr);
  EXPECT_EQ(premium.GetDataValue("Missing"), nullptr);
}

// The first request by name creates the object and raises the event; the second returns the same
// pointer silently.
TEST(DataSourceRegistry, MakesASourceOnceAndAnnouncesItOnce) {
  IDataSource::RegisterDataSourceType(CountedDataSource::StaticType());
  int added = 0;
  IDataSource* announced = nullptr;
  auto handle = IDataSource::OnDataSourceAdded().Add([&](IDataSource& source) {
    ++added;
    announced = &source;
  });
  IDataSource* first = IDataSource::GetDataSource("Counted");
  IDataSource* second = IDataSource::GetDataSource("Counted");
  // The listener captures locals of this test by reference, so it must be gone before they are.
  IDataSource::OnDataSourceAdded().Remove(handle);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(announced, first);
  EXPECT_EQ(CountedDataSource::Instance(), first);
}

TEST(DataSourceRegistry, InstanceAndTheRegistryShareOneObject) {
  WalletDataSource* wallet = WalletDataSource::Instance();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(IDataSource::GetDataSource("Wallet"), wallet);
  wallet->Coins.SetValue(12);
  EXPECT_EQ(static_cast<WalletDataSource*>(IDataSource::GetDataSource("Wallet"))->Coins.GetTypedValue(), 12);
}

// Simulated devices live in one process, one engine each: a device's wallet is its own, and
// a device hears only of the sources made in its own engine.
TEST(DataSourceRegistry, EachEngineMakesItsOwnSourcesAndAnnouncesOnlyItsOwn) {
  Platform::Engine first, second;
  int firstHeard = 0, secondHeard = 0;
  WalletDataSource* firstWallet = nullptr;
  Platform::EventHandle firstHandle, secondHandle;
  {
    // Makes the first engine current until the block ends. Instance, GetDataSource and the event
    // all act on the engine that is current at the time of the call.
    Platform::EngineScope in(first);
    firstHandle = IDataSource::OnDataSourceAdded().Add([&](IDataSource&) { ++firstHeard; });
    firstWallet = WalletDataSource::Instance();
    ASSERT_NE(firstWallet, nullptr);
    firstWallet->Coins.SetValue(700);
  }
  {
    Platform::EngineScope in(second);
    secondHandle = IDataSource::OnDataSourceAdded().Add([&](IDataSource&) { ++secondHeard; });
    WalletDataSource* secondWallet = WalletDataSource::Instance();
    ASSERT_NE(secondWallet, nullptr);
    EXPECT_NE(secondWallet, firstWallet);
    EXPECT_EQ(IDataSource::GetDataSource("Wallet"), secondWallet);
    secondWallet->Coins.SetValue(5);
    // Removed inside this scope because the handle belongs to the second engine's event.
    IDataSource::OnDataSourceAdded().Remove(secondHandle);
  }
  // The first engine has to be current again, both to remove its handle from the right event and
  // to find its wallet.
  Platform::EngineScope in(first);
  IDataSource::OnDataSourceAdded().Remove(firstHandle);
  EXPECT_EQ(WalletDataSource::Instance(), firstWallet);
  EXPECT_EQ(firstWallet->Coins.GetTypedValue(), 700) << "the second device's amount reached the first";
  EXPECT_EQ(firstHeard, 1);
  EXPECT_EQ(secondHeard, 1);
}

// Nested classes cannot be requested by their short names, and matching is case-sensitive. The
// zero count shows that a failed request creates nothing on the way.
TEST(DataSourceRegistry, UnknownAndNestedNamesGiveNoneAndMakeNothing) {
  int added = 0;
  auto handle = IDataSource::OnDataSourceAdded().Add([&](IDataSource&) { ++added; });
  EXPECT_EQ(IDataSource::GetDataSource("NoSuchSource"), nullptr);
  EXPECT_EQ(IDataSource::GetDataSource("CurrencyDetails"), nullptr);
  EXPECT_EQ(IDataSource::GetDataSource("PremiumCurrency"), nullptr);
  EXPECT_EQ(IDataSource::GetDataSource("wallet"), nullptr);
  EXPECT_EQ(IDataSource::GetDataSource(""), nullptr);
  IDataSource::OnDataSourceAdded().Remove(handle);
  EXPECT_EQ(added, 0);
}

TEST(DataSourceRegistry, AClassWithoutDataSourceInItsNameRegistersUnderItsWholeName) {
  IDataSource* board = IDataSource::GetDataSource("Scoreboard");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board, Scoreboard::Instance());
}

// Both classes shorten to "Twin", and the registry keeps one entry per short name. Asking the
// earlier class for its instance meets an object of the other class and throws std::bad_cast
// instead of returning a pointer of the wrong type.
TEST(DataSourceRegistry, TheLaterOfTwoClassesWithOneShortNameWins) {
  EXPECT_NE(dynamic_cast<Second::TwinDataSource*>(IDataSource::GetDataSource("Twin")), nullptr);
  EXPECT_NE(Second::TwinDataSource::Instance(), nullptr);
  EXPECT_THROW(First::TwinDataSource::Instance(), std::bad_cast);
}

TEST(DataSourceRegistry, PreloadMakesEveryRegisteredSourceThatIsMissing) {
  // Local to this test, so its registration below is the only one and nothing asks for it by name
  // before the preload.
  class PreloadedDataSource : public DataSource<PreloadedDataSource> {
   public:
    DataValue<int> X;
    static const DataSourceType& StaticType() {
      // Built once on first use. Types are compared by address elsewhere in these tests, so each
      // class needs one lasting object.
      static const auto type = DataSourceType::Of<PreloadedDataSource>("Tests.PreloadedDataSource",
                                                                       {{"X", &PreloadedDataSource::X}});
      return type;
    }
    const DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };
  IDataSource::RegisterDataSourceType(PreloadedDataSource::StaticType());
  // Makes sure the wallet exists before listening starts, so an announcement of it could only mean
  // that preloading had made it again.
  IDataSource* wallet = IDataSource::GetDataSource("Wallet");
  std::vector<std::string> announced;
  auto handle = IDataSource::OnDataSourceAdded().Add(
      [&](IDataSource& source) { announced.push_back(source.GetDataSourceType().ShortName()); });
  IDataSource::PreloadDataSources();
  // The second call finds every source already present, which is why "Preloaded" is counted once
  // and not twice.
  IDataSource::PreloadDataSources();
  IDataSource::OnDataSourceAdded().Remove(handle);
  EXPECT_EQ(std::count(announced.begin(), announced.end(), "Preloaded"), 1);
  EXPECT_EQ(std::count(announced.begin(), announced.end(), "Wallet"), 0);
  EXPECT_EQ(IDataSource::GetDataSource("Wallet"), wallet);
  EXPECT_NE(IDataSource::GetDataSource("Preloaded"), nullptr);
}

TEST(DataSourceNames, ShortNamesAndTypePaths) {
  struct Case {
    std::string_view fullName;
    std::string_view shortName;
  };
  // The short name starts after the last dot or plus and ends where "DataSource" begins, so
  // "SeasonPassDataSourceV2" loses its suffix too. "Ns.DataSource" has nothing before that word
  // and gives an empty name.
  const Case cases[] = {
      {"Quillarc.DataSources.WalletDataSource", "Wallet"},
      {"ProfilesDataSource", "Profiles"},
      {"Tests.Scoreboard", "Scoreboard"},
      {"Ns.SeasonPassDataSourceV2", "SeasonPass"},
      {"Ns.DataSource", ""},
      {"Ns.WalletDataSource+CurrencyDetails", "CurrencyDetails"},
  };
  for (const auto& c : cases) EXPECT_EQ(IDataSource::GetTypenameShortString(c.fullName), c.shortName) << c.fullName;

  EXPECT_EQ(IDataSource::GetTypenamePath(WalletDataSource::StaticType()), "Wallet");
  // The path puts the enclosing source's short name in front of a nested type's.
  EXPECT_EQ(IDataSource::GetTypenamePath(WalletDataSource::CurrencyDetails::StaticType()), "Wallet/CurrencyDetails");
  EXPECT_TRUE(WalletDataSource::CurrencyDetails::StaticType().IsNested());
  EXPECT_FALSE(WalletDataSource::StaticType().IsNested());
}

TEST(DataSourceUtils, TypesInheritedFromASourceClass) {
  // The flag decides whether nested classes are included. PremiumCurrency is nested itself, so it
  // appears with true and the list is empty with false. The class asked about is not part of its
  // own result.
  auto nested = DataSourceUtils::GetTypesInheritedFrom(WalletDataSource::CurrencyDetails::StaticType(), true);
  EXPECT_EQ(nested, (std::vector<const DataSourceType*>{&WalletDataSource::PremiumCurrency::StaticType()}));
  EXPECT_TRUE(DataSourceUtils::GetTypesInheritedFrom(WalletDataSource::CurrencyDetails::StaticType(), false).empty());

  auto topLevel = DataSourceUtils::GetTypesInheritedFrom(IDataSource::StaticType(), false);
  auto has = [&](const DataSourceType& t) { return std::find(topLevel.begin(), topLevel.end(), &t) != topLevel.end(); };
  EXPECT_TRUE(has(WalletDataSource::StaticType()));
  EXPECT_TRUE(has(IndexDataSource::StaticType()));
  EXPECT_FALSE(has(WalletDataSource::CurrencyDetails::StaticType()));

  // Unlike the filtered query above, the full list also contains nested types.
  const auto& all = DataSourceUtils::GetAllDataSourceTypes();
  EXPECT_NE(std::find(all.begin(), all.end(), &WalletDataSource::CurrencyDetails::StaticType()), all.end());
}

}  // namespace
