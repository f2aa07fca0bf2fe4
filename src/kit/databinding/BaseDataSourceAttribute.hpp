#pragma once
// Editor metadata of a data-source path field: the class the picked source must derive from.

namespace Tessarine::DataBinding {

class DataSourceType;

struct BaseDataSourceAttribute {
  explicit BaseDataSourceAttribute(const DataSourceType& baseType) : m_baseType(&baseType) {}
  const DataSourceType* m_baseType;
};

}  // namespace Tessarine::DataBinding
