#pragma once
// Readers of the maps the meta-game services answer with. Numbers travel as decimal text or
// bare numbers; a member of another type is skipped rather than failing the whole answer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::MetaGame::Json {

// Values as text: strings as they are, numbers written in decimal.
std::map<std::string, std::string> TextMap(const nlohmann::json& j, const char* key);
std::map<std::string, std::int64_t> IntMap(const nlohmann::json& j, const char* key);
std::map<std::string, double> DoubleMap(const nlohmann::json& j, const char* key);
double Double(const nlohmann::json& j, const char* key);
std::vector<std::string> Strings(const nlohmann::json& j, const char* key);

// A member that is an object read as T; none when absent or of another type.
template <typename T>
std::optional<T> Optional(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return std::nullopt;
  return it->template get<T>();
}

// An object of objects read as a map of T.
template <typename T>
std::map<std::string, T> ObjectMap(const nlohmann::json& j, const char* key) {
  std::map<std::string, T> out;
  if (!j.is_object()) return out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return out;
  for (const auto& [name, value] : it->items())
    if (value.is_object()) out.emplace(name, value.template get<T>());
  return out;
}

// An array of objects; none when the member is absent.
template <typename T>
std::optional<std::vector<T>> OptionalList(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return std::nullopt;
  std::vector<T> out;
  for (const auto& value : *it)
    if (value.is_object()) out.push_back(value.template get<T>());
  return out;
}

}  // namespace Platform::MetaGame::Json
