/*
 * Builds the id and amount list from maps or single calls and writes it as JSON. Both constructors
 * go through Add, and map input arrives sorted by id.
 */
#include "quillarc/services/analytics/EventCollection.hpp"

#include <charconv>

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Systems::Analytics {

EventCollection::EventCollection(const std::map<std::string, std::int32_t>& amounts) {
  for (const auto& [id, amount] : amounts) Add(id, amount);
}

EventCollection::EventCollection(const std::map<std::string, std::string>& amounts) {
  for (const auto& [id, text] : amounts) {
    std::int32_t amount = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, amount);
    // The whole text must be a number in range: "12" and "-3" are taken, while "12x", "1.5" and
    // "3000000000" are skipped silently.
    if (!text.empty() && error == std::errc() && stop == end) Add(id, amount);
  }
}

void EventCollection::Add(const std::optional<std::string>& id, std::int32_t amount) {
  if (id) m_entries.push_back({*id, amount});
}

std::optional<std::string> EventCollection::ToJson() const {
  if (m_entries.empty()) return std::nullopt;
  // The ordered type keeps id before amount; the default json type would sort the keys and put
  // amount first.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& entry : m_entries) list.push_back({{"id", entry.id}, {"amount", entry.amount}});
  return list.dump();
}

}  // namespace Quillarc::Framework::Systems::Analytics
