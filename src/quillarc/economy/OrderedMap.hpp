#pragma once
// A map by text key that enumerates in the order its keys were first added; replacing a value
// keeps its place.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Quillarc::Economy {

template <typename V>
class OrderedMap {
 public:
  using value_type = std::pair<std::string, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  std::size_t size() const noexcept { return m_entries.size(); }
  bool empty() const noexcept { return m_entries.empty(); }
  const_iterator begin() const noexcept { return m_entries.begin(); }
  const_iterator end() const noexcept { return m_entries.end(); }
  // The value under the key, or null.
  const V* Get(const std::string& key) const {
    for (const auto& entry : m_entries)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  // Inserts at the end, or replaces the value in its place.
  V& Set(const std::string& key, V value) {
    for (auto& entry : m_entries)
      if (entry.first == key) return entry.second = std::move(value);
    return m_entries.emplace_back(key, std::move(value)).second;
  }

 private:
  std::vector<value_type> m_entries;
};

}  // namespace Quillarc::Economy
