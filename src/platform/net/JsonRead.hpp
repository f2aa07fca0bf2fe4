#pragma once
// Lenient readers for answers of the back-end: an absent or wrongly typed field keeps its
// default instead of throwing, and 64-bit numbers come as decimal strings or bare numbers.

#include <charconv>
#include <cstdint>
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

inline std::int64_t Int(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return 0;
  auto it = j.find(key);
  if (it == j.end()) return 0;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_number_float()) return static_cast<std::int64_t>(it->get<double>());
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc{} && end == s.data() + s.size()) return value;
  }
  return 0;
}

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
