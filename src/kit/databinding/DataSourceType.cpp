/*
 * Describes data-source classes at run time: the constructor derives the short name and an index
 * from value name to position, and FindValue uses that index to reach a member of a given source.
 */
#include "kit/databinding/DataSourceType.hpp"

#include "kit/databinding/IDataSource.hpp"

namespace Tessarine::DataBinding {

namespace Detail {
// Lets the Of template in the header reach IDataSource's description, since the header only
// forward-declares that class.
const DataSourceType& RootDataSourceType() { return IDataSource::StaticType(); }
}  // namespace Detail

DataSourceType::DataSourceType(std::string fullName, const DataSourceType* base, std::vector<Value> values,
                               std::function<std::shared_ptr<IDataSource>()> create)
    : m_fullName(std::move(fullName)),
      m_shortName(IDataSource::GetTypenameShortString(m_fullName)),
      m_base(base),
      m_values(std::move(values)),
      m_create(std::move(create)) {
  // A value redeclared by a derived class hides the base's, as a property would.
  for (std::size_t i = 0; i < m_values.size(); ++i) m_index[m_values[i].name] = i;
}

DataSourceType DataSourceType::Root() { return DataSourceType("IDataSource", nullptr, {}, {}); }

bool DataSourceType::IsNested() const noexcept { return m_fullName.find('+') != std::string::npos; }

// Compares addresses, so each class must have a single description object that its derived classes
// point to.
bool DataSourceType::DerivesFrom(const DataSourceType& other) const noexcept {
  for (const DataSourceType* t = m_base; t; t = t->m_base)
    if (t == &other) return true;
  return false;
}

IDataValue* DataSourceType::FindValue(IDataSource& source, std::string_view name) const {
  auto it = m_index.find(name);
  if (it == m_index.end()) return nullptr;
  // The getter casts without a check, so source must really be of this class.
  return m_values[it->second].get(source);
}

DataSourceRegistrar::DataSourceRegistrar(const DataSourceType& type) { IDataSource::RegisterDataSourceType(type); }

}  // namespace Tessarine::DataBinding
