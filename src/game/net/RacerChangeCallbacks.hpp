#pragma once
// The networked racer's change callbacks (NetworkedShip::CheckChangeDetectorCallbacks): one
// table shared by every racer, from a replicated property's name to what a change of it
// does on a device, the owner's included. Built on first use with its 47 entries in a
// fixed order, never changed afterwards. Main thread only.

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace SKV {

class NetworkedShip;

class RacerChangeCallbacks {
 public:
  using Callback = void (*)(NetworkedShip& racer);
  struct Entry {
    std::string_view name;
    Callback callback = nullptr;
  };

  static const RacerChangeCallbacks& Get();

  // The callback of that property, or null when it has none.
  Callback Find(std::string_view name) const;
  // In table order.
  std::span<const Entry> Entries() const noexcept { return m_entries; }
  std::size_t size() const noexcept { return m_entries.size(); }

 private:
  RacerChangeCallbacks();
  void Add(std::string_view name, Callback callback);

  std::vector<Entry> m_entries;
  std::unordered_map<std::string_view, Callback> m_byName;
};

}  // namespace SKV
