#pragma once
// What a feature asks of its catalogue before the server starts serving it: the numbers that
// drive its loops and sums within the bounds the feature can handle. A catalogue is the
// operator's data, but a level costing 0 experience or a pack rolling 2^31 times would stall
// every request that reads it, so the start is refused instead, naming the field.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/JsonRead.hpp"

namespace Server {

// The catalogue's field that is out of bounds, as "passes[0].total_levels: ...".
struct CatalogueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The place of a field inside a catalogue, for the error's text.
inline std::string FieldPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}
inline std::string FieldPath(const std::string& parent, std::size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

// A whole number (bare or as decimal text) in [min, max]; an absent field passes unless
// required.
inline void RequireWhole(const nlohmann::json& holder, const char* key, std::int64_t min, std::int64_t max,
                         const std::string& path, bool required = false) {
  const std::string field = FieldPath(path, key);
  if (!holder.is_object() || !holder.contains(key)) {
    if (required) throw CatalogueError(field + " is required");
    return;
  }
  const auto value = Platform::Net::Json::CheckedInt(holder.at(key));
  if (!value || *value < min || *value > max)
    throw CatalogueError(field + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not " + holder.at(key).dump());
}

// A number (whole or not) in [min, max], when present.
inline void RequireNumber(const nlohmann::json& holder, const char* key, double min, double max, const std::string& path) {
  if (!holder.is_object() || !holder.contains(key)) return;
  const nlohmann::json& value = holder.at(key);
  if (!value.is_number() || !(value.get<double>() >= min && value.get<double>() <= max))
    throw CatalogueError(FieldPath(path, key) + " must be a number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not " + value.dump());
}

}  // namespace Server
