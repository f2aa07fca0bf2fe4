/*
 * Turns loosely typed JSON members into typed maps, lists and numbers. The three map readers share
 * Object, so a missing or non-object member gives an empty map. Entries are then converted one by
 * one, and those that do not convert are left out.
 */
#include "platform/backend/metagame/JsonMaps.hpp"

#include <charconv>

#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame::Json {

using nlohmann::json;

namespace {

// The pointer leads into j itself, so it holds only while j lives and is not changed.
const json* Object(const json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

std::optional<std::int64_t> ToInt(const json& value) { return Platform::Net::Json::CheckedInt(value); }

std::optional<double> ToDouble(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  double out = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so the end check turns down trailing
  // text: "1.5" gives 1.5, "1.5x" gives none.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return out;
}

}  // namespace

std::map<std::string, std::string> TextMap(const json& j, const char* key) {
  std::map<std::string, std::string> out;
  if (const json* object = Object(j, key))
    for (const auto& [name, value] : object->items()) {
      // Booleans, nulls and nested values match neither branch and are dropped; the number 12
      // becomes the text 12.
      if (value.is_string())
        out.emplace(name, value.get<std::string>());
      else if (value.is_number())
        out.emplace(name, value.dump());
    }
  return out;
}

std::map<std::string, std::int64_t> IntMap(const json& j, const char* key) {
  std::map<std::string, std::int64_t> out;
  if (const json* object = Object(j, key))
    for (const auto& [name, value] : object->items())
      if (auto number = ToInt(value)) out.emplace(name, *number);
  return out;
}

std::map<std::string, double> DoubleMap(const json& j, const char* key) {
  std::map<std::string, double> out;
  if (const json* object = Object(j, key))
    for (const auto& [name, value] : object->items())
      if (auto number = ToDouble(value)) out.emplace(name, *number);
  return out;
}

// An absent member, one of another type and unreadable text all come back as 0.
double Double(const json& j, const char* key) {
  if (!j.is_object()) return 0;
  auto it = j.find(key);
  if (it == j.end()) return 0;
  return ToDouble(*it).value_or(0);
}

std::vector<std::string> Strings(const json& j, const char* key) {
  std::vector<std::string> out;
  if (!j.is_object()) return out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  // Skipped entries leave no gap, so positions may shift: ["a", 1, "b"] gives a, b.
  for (const auto& value : *it)
    if (value.is_string()) out.push_back(value.get<std::string>());
  return out;
}

}  // namespace Platform::MetaGame::Json
