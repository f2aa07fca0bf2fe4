#pragma once
// Data sources of the data-binding tests, shaped as the services layer's: a wallet with an
// array of nested currency sources, and a few one-purpose classes. The registry is global
// and lives as long as the test program, so tests that count creations or rely on fresh
// values use a class of their own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "kit/databinding/IDataSource.hpp"
#include "kit/databinding/IndexDataSource.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace DataBindingTests {

using namespace Tessarine::DataBinding;

AERORIG_ENUM(Tier, std::int32_t, (Base, 0), (Silver, 1), (Gold, 2));

struct Badge {
  int rank = 0;
  int stars = 0;
  friend bool operator==(const Badge&, const Badge&) = default;
};

// A reference of the services layer (an account record, a picture), and a derived one.
struct Picture {
  std::string name;
};
struct AnimatedPicture : Picture {
  int frames = 0;
};

}  // namespace DataBindingTests

template <>
struct Tessarine::DataBinding::BindableBase<DataBindingTests::AnimatedPicture> {
  using type = DataBindingTests::Picture;
};

namespace DataBindingTests {

class WalletDataSource : public DataSource<WalletDataSource> {
 public:
  class CurrencyDetails : public IDataSource {
   public:
    CurrencyDetails() = default;
    CurrencyDetails(std::string id, std::int64_t amount) {
      Id.SetValue(std::move(id));
      Amount.SetValue(amount);
    }
    DataValue<std::string> Id;
    DataValue<std::int64_t> Amount;
    DataValue<DataArray<IndexDataSource>> History;

    static const DataSourceType& StaticType();
    const DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };

  // A currency with a premium look: another element class for template overrides.
  class PremiumCurrency : public CurrencyDetails {
   public:
    using CurrencyDetails::CurrencyDetails;
    DataValue<bool> Sparkles;

    static const DataSourceType& StaticType();
    const DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };

  DataValue<bool> IsDataLoading;
  DataValue<int> Coins;
  DataValue<float> Ratio;
  DataValue<std::string> Label;
  DataValue<Tier> Membership;
  DataValue<DataArray<CurrencyDetails>> FreeCurrency;
  DataValue<DataArray<IndexDataSource>> Order;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

// A source whose constructor body records what its values held when it began.
class ProbeDataSource : public DataSource<ProbeDataSource> {
 public:
  ProbeDataSource();

  DataValue<bool> Flag;
  DataValue<int> Count;
  DataValue<std::string> Text;
  DataValue<DataArray<WalletDataSource::CurrencyDetails>> Items;
  DataValue<Tier> Level;
  DataValue<std::shared_ptr<Picture>> Image;
  DataValue<Badge> Medal;

  bool flagAtStart = true;
  int countAtStart = -1;
  bool textWasNone = false;
  bool itemsWereNone = false;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

// Registered under its whole name: it has no "DataSource" in it.
class Scoreboard : public DataSource<Scoreboard> {
 public:
  DataValue<int> Points;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

// Registered and made only by the test that counts creations.
class CountedDataSource : public DataSource<CountedDataSource> {
 public:
  DataValue<int> Value;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

// Not registered before a binding asks for it: the late-registration test registers it.
class LateDataSource : public DataSource<LateDataSource> {
 public:
  DataValue<int> Score;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

// Made by the array test that waits for its source.
class LateListDataSource : public DataSource<LateListDataSource> {
 public:
  DataValue<DataArray<WalletDataSource::CurrencyDetails>> Items;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

// Two classes under one short name ("Twin"): the one registered later wins.
namespace First {
class TwinDataSource : public DataSource<TwinDataSource> {
 public:
  DataValue<int> A;
  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};
}  // namespace First
namespace Second {
class TwinDataSource : public DataSource<TwinDataSource> {
 public:
  DataValue<int> B;
  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};
}  // namespace Second

}  // namespace DataBindingTests
