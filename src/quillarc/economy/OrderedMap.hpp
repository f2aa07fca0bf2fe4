#pragma once
// A map by text key that enumerates in the order its keys were first added, as the services
// layer's dictionaries do: the wallet in the order the back-end listed it, the store and the
// owned items in the order they arrived. Replacing a value keeps its place; erasing closes
// the gap. Lookups go through a hash index, so a refresh of many items stays linear.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quillarc::Economy {

template <typename V>
class OrderedMap {
 public:
  using mapped_type = V;
  using value_type = std::pair<std::string, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  std::size_t size() const noexcept { return m_entries.size(); }
  bool empty() const noexcept { return m_entries.empty(); }
  const_iterator begin() const noexcept { return m_entries.begin(); }
  const_iterator end() const noexcept { return m_entries.end(); }
  iterator begin() noexcept { return m_entries.begin(); }
  iterator end() noexcept { return m_entries.end(); }

  const_iterator find(const std::string& key) const {
    auto at = m_index.find(key);
    return at == m_index.end() ? m_entries.end() : m_entries.begin() + static_cast<std::ptrdiff_t>(at->second);
  }
  iterator find(const std::string& key) {
    auto at = m_index.find(key);
    return at == m_index.end() ? m_entries.end() : m_entries.begin() + static_cast<std::ptrdiff_t>(at->second);
  }
  bool contains(const std::string& key) const { return m_index.count(key) != 0; }
  // The value under the key, or null.
  const V* Get(const std::string& key) const {
    auto at = m_index.find(key);
    return at == m_index.end() ? nullptr : &m_entries[at->second].second;
  }
  V* Get(const std::string& key) {
    auto at = m_index.find(key);
    return at == m_index.end() ? nullptr : &m_entries[at->second].second;
  }
  // Where the key sits in the enumeration order, or size() when it is absent.
  std::size_t IndexOf(const std::string& key) const {
    auto at = m_index.find(key);
    return at == m_index.end() ? m_entries.size() : at->second;
  }

  // Inserts at the end, or replaces the value in its place.
  V& Set(const std::string& key, V value) {
    auto [at, inserted] = m_index.try_emplace(key, m_entries.size());
    if (inserted) {
      m_entries.emplace_back(key, std::move(value));
      return m_entries.back().second;
    }
    m_entries[at->second].second = std::move(value);
    return m_entries[at->second].second;
  }
  V& operator[](const std::string& key) {
    auto [at, inserted] = m_index.try_emplace(key, m_entries.size());
    if (inserted) m_entries.emplace_back(key, V{});
    return m_entries[at->second].second;
  }

  bool Erase(const std::string& key) {
    auto at = m_index.find(key);
    if (at == m_index.end()) return false;
    const std::size_t index = at->second;
    m_index.erase(at);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
    return true;
  }
  // Erases every entry the predicate holds for (key, value), in one pass.
  template <typename Predicate>
  std::size_t EraseIf(Predicate&& erase) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      if (erase(m_entries[i].first, m_entries[i].second)) {
        m_index.erase(m_entries[i].first);
        continue;
      }
      if (kept != i) {
        m_entries[kept] = std::move(m_entries[i]);
        m_index[m_entries[kept].first] = kept;
      }
      ++kept;
    }
    const std::size_t erased = m_entries.size() - kept;
    m_entries.resize(kept);
    return erased;
  }
  void clear() noexcept {
    m_entries.clear();
    m_index.clear();
  }
  void reserve(std::size_t count) {
    m_entries.reserve(count);
    m_index.reserve(count);
  }

  bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

 private:
  std::vector<value_type> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace Quillarc::Economy
