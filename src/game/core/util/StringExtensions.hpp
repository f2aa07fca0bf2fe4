#pragma once
// Text helpers. A null text is an empty optional (or a null pointer); null and empty differ
// in storage but both mean "no value" here.

#include <optional>
#include <string>
#include <string_view>

namespace SKV {

class StringExtensions {
 public:
  // Neither null nor empty: how every per-user record tells a stored value from none.
  static bool IsValid(const std::optional<std::string>& str) { return str.has_value() && !str->empty(); }
  static bool IsValid(const std::string& str) { return !str.empty(); }
  static bool IsValid(std::string_view str) { return !str.empty(); }
  static bool IsValid(const char* str) { return str != nullptr && *str != '\0'; }
};

}  // namespace SKV
