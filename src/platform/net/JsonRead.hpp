#pragma once
// Lenient readers for answers of the back-end: an absent or wrongly typed field keeps its
// default instead of throwing, and 64-bit numbers come as decimal strings or bare numbers. A
// number out of the 64-bit range counts as wrongly typed.

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform::Net::Json {

inline std::string String(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return {};
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

inline bool Bool(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

// A value as a 64-bit integer; none when it is no number (or decimal string) or out of range.
// Floats are checked before they are converted: 1e300 is no integer.
inline std::optional<std::int64_t> CheckedInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    double number = value.get<double>();
    // 2^63 is exact as a double; NaN fails both comparisons.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
    if (error == std::errc{} && end == s.data() + s.size()) return number;
  }
  return std::nullopt;
}

// The field as a 64-bit integer; none when it is absent or no integer as above.
inline std::optional<std::int64_t> CheckedInt(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  return CheckedInt(*it);
}

inline std::int64_t Int(const nlohmann::json& j, const char* key) { return CheckedInt(j, key).value_or(0); }

inline const nlohmann::json& Member(const nlohmann::json& j, const char* key) {
  static const nlohmann::json empty;
  if (!j.is_object()) return empty;
  auto it = j.find(key);
  return it != j.end() ? *it : empty;
}

// A field the server sends as a JSON text, or some servers as the object itself.
inline std::string Text(const nlohmann::json& j, const char* key) {
  const auto& value = Member(j, key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

template <typename T>
std::vector<T> List(const nlohmann::json& j, const char* key) {
  std::vector<T> out;
  const auto& value = Member(j, key);
  if (!value.is_array()) return out;
  out.reserve(value.size());
  for (const auto& element : value) out.push_back(element.template get<T>());
  return out;
}

}  // namespace Platform::Net::Json
