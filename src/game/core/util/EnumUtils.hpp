#pragma once

#include "game/core/util/EnumValue.hpp"

namespace SKV {

class EnumUtils {
 public:
  // True when both are null; false when one is, or when their enumerations differ (two
  // enumerations sharing a number are still different values); else the numbers' equality.
  static bool Equals(const EnumValue& a, const EnumValue& b) noexcept { return a == b; }
};

}  // namespace SKV
