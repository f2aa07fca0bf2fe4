#pragma once

#include <optional>
#include <type_traits>

#include "game/core/BoxedEnum.hpp"

namespace SKV {

class EnumUtils {
 public:
  // True when both are null; false when one is, or when their enumerations differ (two
  // enumerations sharing a number are still different values); else the numbers' equality.
  static bool Equals(const std::optional<BoxedEnum>& a, const std::optional<BoxedEnum>& b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return a->type() == b->type() && a->value() == b->value();
  }
};

}  // namespace SKV
