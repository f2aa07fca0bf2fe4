#pragma once
// DataSourceType: the registration of a data-source class, in place of the reflection the
// original finds them by: the class's full name, its base, its values by name, and how to
// make one.
//
// Full names are spelled as the original's tools record them (and as the list templates'
// element-class settings hold them): namespaces joined by ".", a nested class after its
// enclosing class and "+", as in "Quillarc.DataSources.WalletDataSource+CurrencyDetails".
// The short name and the type path derive from it; a name with "+" is a nested class.
//
//   class WalletDataSource : public DataSource<WalletDataSource> {
//    public:
//     DataValue<bool> IsDataLoading;
//     DataValue<DataArray<CurrencyDetails>> FreeCurrency;
//     static const DataSourceType& StaticType();
//     const DataSourceType& GetDataSourceType() const override { return StaticType(); }
//   };
//
//   const DataSourceType& WalletDataSource::StaticType() {
//     static const auto type = DataSourceType::Of<WalletDataSource>(
//         "Quillarc.DataSources.WalletDataSource",
//         {{"IsDataLoading", &WalletDataSource::IsDataLoading},
//          {"FreeCurrency", &WalletDataSource::FreeCurrency}});
//     return type;
//   }
//   static const DataSourceRegistrar s_wallet(WalletDataSource::StaticType());

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/databinding/DataType.hpp"
#include "kit/databinding/IDataValue.hpp"

namespace Tessarine::DataBinding {

class IDataSource;

class DataSourceType {
 public:
  // One value of the class: its exact, case-sensitive name and the member that holds it.
  struct Value {
    template <typename C, typename V>
    Value(std::string valueName, V C::*member)
        : name(std::move(valueName)),
          type(ValueTypeOf<V>()),
          get([member](IDataSource& source) -> IDataValue* { return &(static_cast<C&>(source).*member); }) {
      static_assert(std::is_base_of_v<IDataValue, V>, "a bindable value derives from IDataValue");
      static_assert(std::is_base_of_v<IDataSource, C>, "values belong to data sources");
    }

    std::string name;
    const DataType* type;  // null for a value class without value_type
    std::function<IDataValue*(IDataSource&)> get;

   private:
    template <typename V>
    static const DataType* ValueTypeOf() {
      if constexpr (requires { typename V::value_type; })
        return &TypeOf<typename V::value_type>();
      else
        return nullptr;
    }
  };

  // The description of T. Values of `base` (IDataSource's when none is given) come first.
  template <typename T>
  static DataSourceType Of(std::string fullName, std::initializer_list<Value> values,
                           const DataSourceType* base = nullptr);

  DataSourceType(const DataSourceType&) = delete;
  DataSourceType& operator=(const DataSourceType&) = delete;
  DataSourceType(DataSourceType&&) = default;

  const std::string& FullName() const noexcept { return m_fullName; }
  // The class's own name up to its first "DataSource" ("Wallet" for WalletDataSource).
  const std::string& ShortName() const noexcept { return m_shortName; }
  // Declared inside another class ("+" in the full name): never registered by name.
  bool IsNested() const noexcept;
  const DataSourceType* Base() const noexcept { return m_base; }
  // True for a class derived, directly or not, from `other` (not for `other` itself).
  bool DerivesFrom(const DataSourceType& other) const noexcept;

  bool CanCreate() const noexcept { return static_cast<bool>(m_create); }
  std::shared_ptr<IDataSource> Create() const { return m_create ? m_create() : nullptr; }

  // The value named `name` of `source` (an instance of this class), or null.
  IDataValue* FindValue(IDataSource& source, std::string_view name) const;
  const std::vector<Value>& Values() const noexcept { return m_values; }

  // The root of the hierarchy: IDataSource itself, without values.
  static DataSourceType Root();

 private:
  DataSourceType(std::string fullName, const DataSourceType* base, std::vector<Value> values,
                 std::function<std::shared_ptr<IDataSource>()> create);

  std::string m_fullName;
  std::string m_shortName;
  const DataSourceType* m_base;
  std::vector<Value> m_values;
  std::map<std::string, std::size_t, std::less<>> m_index;
  std::function<std::shared_ptr<IDataSource>()> m_create;
};

// Enters a top-level data-source class in the registry from a static object in its source
// file (a registrar in a static library runs only when the linker keeps that file; the
// first DataSource<T>::Instance() registers T as well).
struct DataSourceRegistrar {
  explicit DataSourceRegistrar(const DataSourceType& type);
};

// --- details ---------------------------------------------------------------------------------

namespace Detail {
const DataSourceType& RootDataSourceType();
}

template <typename T>
DataSourceType DataSourceType::Of(std::string fullName, std::initializer_list<Value> values,
                                  const DataSourceType* base) {
  static_assert(std::is_base_of_v<IDataSource, T>, "data-source classes derive from IDataSource");
  if (!base) base = &Detail::RootDataSourceType();
  std::vector<Value> all(base->m_values.begin(), base->m_values.end());
  all.insert(all.end(), values.begin(), values.end());
  std::function<std::shared_ptr<IDataSource>()> create;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    create = [] { return std::shared_ptr<IDataSource>(std::make_shared<T>()); };
  return DataSourceType(std::move(fullName), base, std::move(all), std::move(create));
}

}  // namespace Tessarine::DataBinding
