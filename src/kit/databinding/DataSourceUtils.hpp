#pragma once
// DataSourceUtils: the comparison that turns a number into a bool for a binding, the
// search for the enclosing array component, and small helpers of the bindings and tools.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Tessarine::DataBinding {

class DataSourceType;

class DataSourceUtils {
 public:
  // The result of comparing an input with a reference.
  AERORIG_NESTED_ENUM(Operator, std::int32_t, (None, 0), (EqualTo, 1), (NotEqualTo, 2), (LessThan, 3),
                      (LessThanOrEqualTo, 4), (GreaterThan, 5), (GreaterThanOrEqualTo, 6));

  // None is always true; the rest compare `input` with `reference` as the original's
  // Equals and CompareTo do (a NaN equals NaN and orders below every number). Any other
  // operator logs "Invalid operator reached!" and gives false.
  static bool PerformOperation(Operator op, std::int32_t input, std::int32_t reference);
  static bool PerformOperation(Operator op, double input, double reference);

  // From `start` up through its parents: the first object that has a T1 or a T2 (asked
  // in that order) sets that one (the other stays null) and gives true; false when no
  // object on the way has either.
  template <typename T1, typename T2>
  static bool GetFirstComponentOfAnyInParent(const Platform::Transform* start, T1*& first, T2*& second) {
    first = nullptr;
    second = nullptr;
    for (const Platform::Transform* t = start; t; t = t->parent()) {
      if ((first = t->gameObject().GetComponent<T1>())) return true;
      if ((second = t->gameObject().GetComponent<T2>())) return true;
    }
    return false;
  }

  // The term unchanged (there is no localisation in this package); "" for an empty one.
  static std::string_view GetTranslationIfAvailable(std::string_view localisationTerm) noexcept {
    return localisationTerm;
  }

  // "root.Canvas.Panel.Label." for Label under Panel under Canvas.
  static std::string FullNameAndPath(const Platform::GameObject& object);

  // Every registered data-source class derived from `target`, leaving out nested classes
  // unless asked for. Abstract classes are kept.
  static std::vector<const DataSourceType*> GetTypesInheritedFrom(const DataSourceType& target,
                                                                  bool includeNested);
  // Every data-source class, nested ones included; computed at the first call and kept.
  static const std::vector<const DataSourceType*>& GetAllDataSourceTypes();
};

}  // namespace Tessarine::DataBinding
