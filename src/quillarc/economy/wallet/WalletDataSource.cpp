/*
 * Describes the wallet's fields to the data binding by name, and sets entries up or back to empty.
 * Each StaticType builds its description once, on the first call, and returns that same object
 * afterwards; the registrar makes this call for the wallet during static initialisation. Resetting
 * the wallet drops its entries, while resetting an entry keeps it and zeroes its amounts.
 */
#include "quillarc/economy/wallet/WalletDataSource.hpp"

#include "kit/databinding/DataSourceType.hpp"

namespace Quillarc::DataSources {

using Tessarine::DataBinding::DataArray;
using Tessarine::DataBinding::DataSourceType;

const DataSourceType& WalletDataSource::CurrencyDetails::StaticType() {
  // The strings are separate from the members they are paired with: renaming a member leaves the
  // field's name as it was, and a new member is not described until it has a row here.
  static const auto type = DataSourceType::Of<CurrencyDetails>(
      "Quillarc.DataSources.WalletDataSource+CurrencyDetails",
      {{"Identifier", &CurrencyDetails::Identifier},
       {"Amount", &CurrencyDetails::Amount},
       {"PreviousAmount", &CurrencyDetails::PreviousAmount},
       {"IconUrlAsset", &CurrencyDetails::IconUrlAsset},
       {"Title_Singular", &CurrencyDetails::Title_Singular},
       {"Title_Plural", &CurrencyDetails::Title_Plural}});
  return type;
}

const DataSourceType& WalletDataSource::StaticType() {
  static const auto type = DataSourceType::Of<WalletDataSource>("Quillarc.DataSources.WalletDataSource",
                                                                {{"FreeCurrency", &WalletDataSource::FreeCurrency},
                                                                 {"PremiumCurrency", &WalletDataSource::PremiumCurrency},
                                                                 {"GemSummary", &WalletDataSource::GemSummary},
                                                                 {"Gems", &WalletDataSource::Gems},
                                                                 {"IsDataLoading", &WalletDataSource::IsDataLoading}});
  return type;
}

static const Tessarine::DataBinding::DataSourceRegistrar s_wallet(WalletDataSource::StaticType());

// The identifier stays, so the entry can still be matched to its currency by the next update.
void WalletDataSource::CurrencyDetails::Reset() {
  Amount.SetValue(0);
  PreviousAmount.SetValue(0);
}

void WalletDataSource::CurrencyDetails::SetupFromData(const ::Quillarc::Economy::CurrencyData& data) {
  Identifier.SetValue(data.Identifier);
  Amount.SetValue(0);
  PreviousAmount.SetValue(0);
  IconUrlAsset.SetValue(data.GetIconURL(1, true));
  // Titles become plain text here, so a later change in the data shows only after another setup.
  Title_Singular.SetValue(data.TitleSingular.ToString());
  Title_Plural.SetValue(data.TitlePlural.ToString());
}

void WalletDataSource::Reset() {
  // The arrays are replaced by empty ones, so the entries must be built again before amounts can
  // be shown.
  FreeCurrency.SetValue(DataArray<CurrencyDetails>(std::vector<std::shared_ptr<CurrencyDetails>>{}));
  PremiumCurrency.SetValue(DataArray<CurrencyDetails>(std::vector<std::shared_ptr<CurrencyDetails>>{}));
  GemSummary.SetValue(DataArray<CurrencyDetails>(std::vector<std::shared_ptr<CurrencyDetails>>{}));
  Gems.SetValue(DataArray<CurrencyDetails>(std::vector<std::shared_ptr<CurrencyDetails>>{}));
  IsDataLoading.SetValue(true);
}

}  // namespace Quillarc::DataSources
