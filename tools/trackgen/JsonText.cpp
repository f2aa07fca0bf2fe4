/*
 * Writes a JSON value by recursion and picks one of two layouts for each container: indented lines
 * when it holds anything besides numbers, a single line when it holds only numbers or is empty.
 * Padding before an item is written by the level that holds it, so a nested call adds only its own
 * inner lines and closing bracket.
 */
#include "JsonText.hpp"

#include <algorithm>

namespace TrackGen {

namespace {

bool AllNumbers(const nlohmann::json& array) {
  // Iterating over an object visits its values, so {"x": 1, "y": 2} counts as numbers too. An
  // empty container gives true.
  return std::all_of(array.begin(), array.end(), [](const nlohmann::json& v) { return v.is_number(); });
}

void Write(const nlohmann::json& value, int depth, std::string& out) {
  const std::string pad(static_cast<std::size_t>(depth + 1) * 2, ' ');
  const std::string close(static_cast<std::size_t>(depth) * 2, ' ');
  if (value.is_object() && !value.empty() && !AllNumbers(value)) {
    out += "{\n";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ",\n";
      first = false;
      out += pad + nlohmann::json(key).dump() + ": ";
      Write(item, depth + 1, out);
    }
    out += "\n" + close + "}";
  } else if (value.is_array() && !value.empty() && !AllNumbers(value)) {
    // In [[1, 2], [3, 4]] the items are arrays, not numbers, so the outer list is broken over
    // lines and each point lands on its own.
    out += "[\n";
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ",\n";
      out += pad;
      Write(value[i], depth + 1, out);
    }
    out += "\n" + close + "]";
  } else if (value.is_object()) {
    out += "{";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      out += (first ? "" : ", ") + nlohmann::json(key).dump() + ": " + item.dump();
      first = false;
    }
    out += "}";
  } else if (value.is_array()) {
    out += "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
    out += "]";
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string JsonText(const nlohmann::json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace TrackGen
