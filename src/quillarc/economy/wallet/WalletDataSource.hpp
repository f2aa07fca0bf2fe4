#pragma once
// What the wallet's views bind to, under the short name "Wallet": one entry each for the
// free currency, the premium currency and the gem total, and one per gem currency, each with
// its amount now, the amount a view counts up from, its picture and titles.

#include <cstdint>
#include <string>

#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"

namespace Quillarc::DataSources {

class WalletDataSource final : public Tessarine::DataBinding::DataSource<WalletDataSource> {
 public:
  struct CurrencyDetails final : public Tessarine::DataBinding::IDataSource {
    Tessarine::DataBinding::DataValue<std::string> Identifier;
    Tessarine::DataBinding::DataValue<std::int64_t> Amount;
    Tessarine::DataBinding::DataValue<std::int64_t> PreviousAmount;
    Tessarine::DataBinding::DataValue<std::string> IconUrlAsset;
    Tessarine::DataBinding::DataValue<std::string> Title_Singular;
    Tessarine::DataBinding::DataValue<std::string> Title_Plural;

    void Reset();
    void SetupFromData(const ::Quillarc::Economy::CurrencyData& data);

    static const Tessarine::DataBinding::DataSourceType& StaticType();
    const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };

  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<CurrencyDetails>> FreeCurrency;
  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<CurrencyDetails>> PremiumCurrency;
  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<CurrencyDetails>> GemSummary;
  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<CurrencyDetails>> Gems;
  Tessarine::DataBinding::DataValue<bool> IsDataLoading;

  // Empty arrays, loading.
  void Reset();

  static const Tessarine::DataBinding::DataSourceType& StaticType();
  const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

}  // namespace Quillarc::DataSources
