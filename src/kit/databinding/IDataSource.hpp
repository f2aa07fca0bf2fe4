#pragma once
// IDataSource: the base of every data source (a class despite its I). A data source is an
// object with named, typed, observable values (DataValue members described by its
// DataSourceType). Top-level sources are singletons that the registry makes on demand,
// found by their short name; element sources are plain objects inside array values.
//
// Bindings never keep a source alive: they hold its LifeToken() and let go silently when
// the source is gone. Top-level sources live until the program ends.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/databinding/BoxedValue.hpp"
#include "kit/databinding/DataSourceType.hpp"
#include "kit/databinding/DataSourceUtils.hpp"
#include "kit/databinding/IDataValue.hpp"
#include "platform/engine/core/Event.hpp"

namespace Tessarine::DataBinding {

class IDataSource {
 public:
  using DataSourceCallback = Platform::Event<IDataSource&>::Handler;

  virtual ~IDataSource();
  IDataSource(const IDataSource&) = delete;
  IDataSource& operator=(const IDataSource&) = delete;

  static const DataSourceType& StaticType();
  // The registration of the concrete class.
  virtual const DataSourceType& GetDataSourceType() const = 0;

  // The value named `key` (exact, case-sensitive), or null when the source has none.
  IDataValue* GetDataValue(std::string_view key);

  // Expires when this source is destroyed.
  std::weak_ptr<const void> LifeToken() const noexcept { return m_life; }

  // --- the registry of top-level sources ------------------------------------------------
  // The classes are the process's; the sources made from them and the announcements belong
  // to the current engine (each simulated device has its own wallet), or to the process
  // when no engine is current.
  // The live source registered under the short name `key`, made (and announced through
  // OnDataSourceAdded) on first use; null when no class carries that short name.
  static IDataSource* GetDataSource(std::string_view key);
  // Makes every registered source that does not exist yet.
  static void PreloadDataSources();
  // Raised each time the registry makes a source.
  static Platform::Event<IDataSource&>& OnDataSourceAdded();
  // Enters a class under its short name, replacing a class registered earlier under the
  // same one. Nested classes and classes that cannot be made are listed (for tools) but
  // not found by name. Registering a class twice changes nothing.
  static void RegisterDataSourceType(const DataSourceType& type);
  // Registers `type` unless it, or another class with its short name, is known already.
  static void EnsureRegistered(const DataSourceType& type);
  // Every registered class, in registration order.
  static const std::vector<const DataSourceType*>& RegisteredTypes();

  // "Wallet" for "Quillarc.DataSources.WalletDataSource": the class's own name (without
  // namespace and enclosing classes) up to its first "DataSource", or whole without one.
  static std::string GetTypenameShortString(std::string_view fullName);
  static std::string GetTypenameShortString(const DataSourceType& type) { return type.ShortName(); }
  // "Wallet/CurrencyDetails" for "...WalletDataSource+CurrencyDetails": the short names of
  // the enclosing classes, outermost first, and of the class, joined by "/".
  static std::string GetTypenamePath(const DataSourceType& type);

  // The conversion every binding applies before writing a value into a member (see
  // DataConversion). Throws FormatException for a text that does not parse or a bad
  // truncating format. The result may borrow `textBuffer`.
  static BoxedValue ConvertFromTo(const BoxedValue& from, const DataType& toType, std::string_view stringFormat,
                                  DataSourceUtils::Operator comparison, int compareTo, std::string& textBuffer);
  // The same, with a result that owns its text.
  static BoxedValue ConvertFromTo(const BoxedValue& from, const DataType& toType, std::string_view stringFormat,
                                  DataSourceUtils::Operator comparison, int compareTo);

 protected:
  IDataSource();

 private:
  static void TriggerDataSourceAdded(IDataSource& source);

  std::shared_ptr<const char> m_life;
};

}  // namespace Tessarine::DataBinding
