/*
 * Describes the test data sources to the binding layer: each StaticType pairs value names with
 * member pointers. Each description is a function-local static, built on the first call and
 * returned by reference afterwards, so the registrars at the end can ask for them during static
 * initialization without relying on any earlier setup. Three sources have a description here but
 * no registrar, because their tests depend on when registration or creation happens.
 */
#include "TestSources.hpp"

namespace DataBindingTests {

const DataSourceType& WalletDataSource::StaticType() {
  static const auto type = DataSourceType::Of<WalletDataSource>(
      "Tests.DataSources.WalletDataSource",
      {{"IsDataLoading", &WalletDataSource::IsDataLoading},
       {"Coins", &WalletDataSource::Coins},
       {"Ratio", &WalletDataSource::Ratio},
       {"Label", &WalletDataSource::Label},
       {"Membership", &WalletDataSource::Membership},
       {"FreeCurrency", &WalletDataSource::FreeCurrency},
       {"Order", &WalletDataSource::Order}});
  return type;
}

const DataSourceType& WalletDataSource::CurrencyDetails::StaticType() {
  // The "+" in the name marks a class nested in another, here CurrencyDetails inside the wallet.
  static const auto type = DataSourceType::Of<CurrencyDetails>(
      "Tests.DataSources.WalletDataSource+CurrencyDetails",
      {{"Id", &CurrencyDetails::Id}, {"Amount", &CurrencyDetails::Amount}, {"History", &CurrencyDetails::History}});
  return type;
}

const DataSourceType& WalletDataSource::PremiumCurrency::StaticType() {
  // Only Sparkles is listed here. The last argument links to the description of CurrencyDetails,
  // which supplies Id, Amount and History; asking for it here also builds it first if nobody has
  // yet.
  static const auto type = DataSourceType::Of<PremiumCurrency>("Tests.DataSources.WalletDataSource+PremiumCurrency",
                                                               {{"Sparkles", &PremiumCurrency::Sparkles}},
                                                               &CurrencyDetails::StaticType());
  return type;
}

// Member values are constructed before this body runs, so it sees what they hold on their own. The
// recording fields start as true, -1, false and false, so a later reading of false, 0, true and
// true can only come from here.
ProbeDataSource::ProbeDataSource() {
  flagAtStart = Flag.GetTypedValue();
  countAtStart = Count.GetTypedValue();
  textWasNone = Text.IsNull();
  itemsWereNone = Items.GetTypedValue().IsNull();
}

const DataSourceType& ProbeDataSource::StaticType() {
  static const auto type = DataSourceType::Of<ProbeDataSource>(
      "Tests.DataSources.ProbeDataSource",
      {{"Flag", &ProbeDataSource::Flag},
       {"Count", &ProbeDataSource::Count},
       {"Text", &ProbeDataSource::Text},
       {"Items", &ProbeDataSource::Items},
       {"Level", &ProbeDataSource::Level},
       {"Image", &ProbeDataSource::Image},
       {"Medal", &ProbeDataSource::Medal}});
  return type;
}

const DataSourceType& Scoreboard::StaticType() {
  static const auto type = DataSourceType::Of<Scoreboard>("Tests.Scoreboard", {{"Points", &Scoreboard::Points}});
  return type;
}

const DataSourceType& CountedDataSource::StaticType() {
  // This type has no registrar below; registering it at startup would take that step away from the
  // test that counts creations.
  static const auto type =
      DataSourceType::Of<CountedDataSource>("Tests.CountedDataSource", {{"Value", &CountedDataSource::Value}});
  return type;
}

const DataSourceType& LateDataSource::StaticType() {
  // Left out of the registrars below too, since its test needs a binding to ask for the source
  // before it is known.
  static const auto type = DataSourceType::Of<LateDataSource>("Tests.LateDataSource", {{"Score", &LateDataSource::Score}});
  return type;
}

const DataSourceType& LateListDataSource::StaticType() {
  static const auto type =
      DataSourceType::Of<LateListDataSource>("Tests.LateListDataSource", {{"Items", &LateListDataSource::Items}});
  return type;
}

const DataSourceType& First::TwinDataSource::StaticType() {
  static const auto type = DataSourceType::Of<TwinDataSource>("Tests.First.TwinDataSource", {{"A", &TwinDataSource::A}});
  return type;
}

const DataSourceType& Second::TwinDataSource::StaticType() {
  static const auto type = DataSourceType::Of<TwinDataSource>("Tests.Second.TwinDataSource", {{"B", &TwinDataSource::B}});
  return type;
}

namespace {
const DataSourceRegistrar s_wallet(WalletDataSource::StaticType());
const DataSourceRegistrar s_currency(WalletDataSource::CurrencyDetails::StaticType());
const DataSourceRegistrar s_premium(WalletDataSource::PremiumCurrency::StaticType());
const DataSourceRegistrar s_probe(ProbeDataSource::StaticType());
const DataSourceRegistrar s_scoreboard(Scoreboard::StaticType());
// Objects in one source file are initialized from top to bottom, so the second twin registers
// after the first and wins the short name "Twin". Swapping these two lines would swap the winner.
const DataSourceRegistrar s_first(First::TwinDataSource::StaticType());
const DataSourceRegistrar s_second(Second::TwinDataSource::StaticType());
}  // namespace

}  // namespace DataBindingTests
