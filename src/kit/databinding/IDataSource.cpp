/*
 * Keeps one process-wide table of data-source classes and, for each engine, the sources made from
 * them. GetDataSource asks the current engine's cache first, then finds the class by short name,
 * creates the source, caches it and announces it. Registration touches only the class table, so it
 * neither makes nor replaces a source. The naming helpers cut full class names down to the short
 * keys, and the conversions are handed on to DataConversion.
 */
#include "kit/databinding/IDataSource.hpp"

#include <algorithm>
#include <map>

#include "kit/databinding/DataConversion.hpp"
#include "kit/databinding/IndexDataSource.hpp"
#include "platform/engine/core/EngineLocal.hpp"

namespace Tessarine::DataBinding {

namespace {

struct Registry {
  std::vector<const DataSourceType*> types;  // registration order
  std::map<std::string, const DataSourceType*, std::less<>> classes;  // by short name
};

// The sources one engine made, and who hears of new ones.
struct Sources {
  std::map<std::string, std::shared_ptr<IDataSource>, std::less<>> s_dataSourceCache;
  Platform::Event<IDataSource&> added;
};

const Platform::EngineLocal<Sources> s_engineSources;

// The choice is made at each call, so a source made while no engine is current stays in the
// process's set and is not found once an engine is.
Sources& CurrentSources() {
  if (Platform::Engine::Current()) return s_engineSources.Get();
  static Sources processSources;
  return processSources;
}

void Enter(Registry& registry, const DataSourceType& type) {
  // Classes are compared by the address of their descriptor, and that address is kept. Each class
  // therefore needs a single descriptor that lives as long as the registry, as a static local
  // gives.
  if (std::find(registry.types.begin(), registry.types.end(), &type) != registry.types.end()) return;
  registry.types.push_back(&type);
  // Assignment lets a later class take over a short name, while the list above keeps both. A
  // source already cached under that name stays in use.
  if (!type.IsNested() && type.CanCreate()) registry.classes[type.ShortName()] = &type;
}

Registry& TheRegistry() {
  // Enter is given the local registry because RegisterDataSourceType would call TheRegistry again
  // while its static is still being initialised.
  static Registry registry = [] {
    Registry r;
    // The package's own top-level class, found by name as any other.
    Enter(r, IndexDataSource::StaticType());
    return r;
  }();
  return registry;
}

std::string_view OwnName(std::string_view fullName) {
  auto cut = fullName.find_last_of(".+");
  return cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
}

// "IndexDataSource" becomes "Index"; a name that begins with "DataSource" becomes empty.
std::string_view ShortOf(std::string_view ownName) {
  auto end = ownName.find("DataSource");
  return end == std::string_view::npos ? ownName : ownName.substr(0, end);
}

}  // namespace

// The char is never read. It gives the shared pointer something to own, so that the weak tokens
// expire together with this member.
IDataSource::IDataSource() : m_life(std::make_shared<const char>()) {}

IDataSource::~IDataSource() = default;

const DataSourceType& IDataSource::StaticType() {
  static const DataSourceType root = DataSourceType::Root();
  return root;
}

IDataValue* IDataSource::GetDataValue(std::string_view key) { return GetDataSourceType().FindValue(*this, key); }

IDataSource* IDataSource::GetDataSource(std::string_view key) {
  Registry& registry = TheRegistry();
  Sources& sources = CurrentSources();
  if (auto cached = sources.s_dataSourceCache.find(key); cached != sources.s_dataSourceCache.end())
    return cached->second.get();
  auto found = registry.classes.find(key);
  if (found == registry.classes.end()) return nullptr;
  std::shared_ptr<IDataSource> source = found->second->Create();
  if (!source) return nullptr;
  IDataSource* made = source.get();
  // Cached before it is announced, so a handler that asks for the same key gets this source and
  // does not make a second one.
  sources.s_dataSourceCache.emplace(std::string(key), std::move(source));
  TriggerDataSourceAdded(*made);
  return made;
}

void IDataSource::PreloadDataSources() {
  Registry& registry = TheRegistry();
  // The names are copied first because making a source runs constructors and handlers, which may
  // register more classes during the loop.
  std::vector<std::string> names;
  for (const auto& [name, type] : registry.classes) names.push_back(name);
  for (const auto& name : names)
    if (!CurrentSources().s_dataSourceCache.contains(name)) GetDataSource(name);
}

Platform::Event<IDataSource&>& IDataSource::OnDataSourceAdded() { return CurrentSources().added; }

void IDataSource::TriggerDataSourceAdded(IDataSource& source) { OnDataSourceAdded().Invoke(source); }

void IDataSource::RegisterDataSourceType(const DataSourceType& type) { Enter(TheRegistry(), type); }

// Here the first class to hold a short name keeps it, whereas RegisterDataSourceType lets the last
// one win.
void IDataSource::EnsureRegistered(const DataSourceType& type) {
  Registry& registry = TheRegistry();
  if (std::find(registry.types.begin(), registry.types.end(), &type) != registry.types.end()) return;
  if (registry.classes.contains(type.ShortName())) return;
  Enter(registry, type);
}

const std::vector<const DataSourceType*>& IDataSource::RegisteredTypes() { return TheRegistry().types; }

std::string IDataSource::GetTypenameShortString(std::string_view fullName) {
  return std::string(ShortOf(OwnName(fullName)));
}

std::string IDataSource::GetTypenamePath(const DataSourceType& type) {
  std::string_view name = type.FullName();
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  std::string path;
  // Each turn takes one class name up to the next plus sign:
  // "A.ShopDataSource+ItemDataSource+Price" yields "Shop", then "Shop/Item", then
  // "Shop/Item/Price".
  while (true) {
    auto plus = name.find('+');
    if (!path.empty()) path += '/';
    path += ShortOf(name.substr(0, plus));
    if (plus == std::string_view::npos) break;
    name.remove_prefix(plus + 1);
  }
  return path;
}

BoxedValue IDataSource::ConvertFromTo(const BoxedValue& from, const DataType& toType, std::string_view stringFormat,
                                      DataSourceUtils::Operator comparison, int compareTo, std::string& textBuffer) {
  return DataConversion::ConvertFromTo(from, toType, stringFormat, comparison, compareTo, textBuffer);
}

BoxedValue IDataSource::ConvertFromTo(const BoxedValue& from, const DataType& toType, std::string_view stringFormat,
                                      DataSourceUtils::Operator comparison, int compareTo) {
  std::string buffer;
  // The result may borrow the local buffer, so Owned has to run before the buffer is destroyed on
  // return.
  return DataConversion::ConvertFromTo(from, toType, stringFormat, comparison, compareTo, buffer).Owned();
}

}  // namespace Tessarine::DataBinding
