#pragma once
// A list of (id, amount) pairs carried by an analytics event: rewards, costs. Its text form
// is compact JSON, [{"id":"gold","amount":12}], and an empty collection has none.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillarc::Framework::Systems::Analytics {

class EventCollection {
 public:
  struct Entry {
    std::string id;
    std::int32_t amount = 0;
    bool operator==(const Entry&) const = default;
  };

  EventCollection() = default;
  explicit EventCollection(const std::map<std::string, std::int32_t>& amounts);
  // Only the values that read as 32-bit integers are taken.
  explicit EventCollection(const std::map<std::string, std::string>& amounts);

  // A none id adds nothing.
  void Add(const std::optional<std::string>& id, std::int32_t amount);
  const std::vector<Entry>& Entries() const noexcept { return m_entries; }
  std::size_t Count() const noexcept { return m_entries.size(); }
  std::optional<std::string> ToJson() const;

  bool operator==(const EventCollection&) const = default;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace Quillarc::Framework::Systems::Analytics
