/*
 * Judges one number against another by a chosen operator, spells an object's place in the scene as
 * text, and filters the registered data-source classes by ancestry. Both PerformOperation
 * overloads run the same templates, in which the NaN tests exist for double alone. The class
 * searches read the registry kept by IDataSource, and the full list is taken from it a single
 * time.
 */
#include "kit/databinding/DataSourceUtils.hpp"

#include <cmath>

#include "kit/databinding/DataSourceType.hpp"
#include "kit/databinding/IDataSource.hpp"
#include "platform/engine/core/Console.hpp"

namespace Tessarine::DataBinding {

namespace {

// CompareTo as the original's numbers define it.
template <typename T>
int CompareTo(T input, T reference) {
  // With a NaN on either side all three comparisons are false, so only such a pair gets past them.
  if (input < reference) return -1;
  if (input > reference) return 1;
  if (input == reference) return 0;
  if constexpr (std::is_floating_point_v<T>) {
    // CompareTo(NaN, 5) gives -1 and (NaN, NaN) gives 0, while (5, NaN) drops to the last return
    // and gives 1.
    if (std::isnan(input)) return std::isnan(reference) ? 0 : -1;
  }
  return 1;
}

template <typename T>
bool Equals(T input, T reference) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(input) && std::isnan(reference)) return true;
  }
  return input == reference;
}

template <typename T>
bool Perform(DataSourceUtils::Operator op, T input, T reference) {
  using Operator = DataSourceUtils::Operator;
  // There is no default case: a number outside the enumeration leaves the switch and reaches the
  // log line.
  switch (op) {
    case Operator::None:
      return true;
    case Operator::EqualTo:
      return Equals(input, reference);
    case Operator::NotEqualTo:
      return !Equals(input, reference);
    case Operator::LessThan:
      return CompareTo(input, reference) < 0;
    case Operator::LessThanOrEqualTo:
      return CompareTo(input, reference) < 1;
    case Operator::GreaterThan:
      return CompareTo(input, reference) > 0;
    case Operator::GreaterThanOrEqualTo:
      return CompareTo(input, reference) >= 0;
  }
  Platform::Console::LogError("Invalid operator reached!");
  return false;
}

}  // namespace

bool DataSourceUtils::PerformOperation(Operator op, std::int32_t input, std::int32_t reference) {
  return Perform(op, input, reference);
}

bool DataSourceUtils::PerformOperation(Operator op, double input, double reference) {
  return Perform(op, input, reference);
}

std::string DataSourceUtils::FullNameAndPath(const Platform::GameObject& object) {
  std::vector<const Platform::Transform*> chain;
  // The chain runs from the object up to its topmost parent, so it is read backwards below to put
  // the outermost name first.
  for (const Platform::Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(t);
  std::string path = "root.";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += (*it)->gameObject().GetName();
    path += '.';
  }
  return path;
}

std::vector<const DataSourceType*> DataSourceUtils::GetTypesInheritedFrom(const DataSourceType& target,
                                                                          bool includeNested) {
  std::vector<const DataSourceType*> found;
  for (const DataSourceType* type : IDataSource::RegisteredTypes())
    if (type->DerivesFrom(target) && (includeNested || !type->IsNested())) found.push_back(type);
  return found;
}

const std::vector<const DataSourceType*>& DataSourceUtils::GetAllDataSourceTypes() {
  // Filled once, so a class registered after the first call does not appear here.
  static const std::vector<const DataSourceType*> m_dataSourceTypes =
      GetTypesInheritedFrom(IDataSource::StaticType(), true);
  return m_dataSourceTypes;
}

}  // namespace Tessarine::DataBinding
