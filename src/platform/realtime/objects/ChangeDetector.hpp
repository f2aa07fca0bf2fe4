#pragma once
// Tells which networked properties of one behaviour changed: it keeps a copy of the block
// as a reference and, when asked, names the properties whose words differ from it (in the
// order of the layout) and takes the current block as the new reference. Comparing is one
// pass over the block; nothing is allocated once made.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.hpp"

namespace Platform::Realtime {

class NetworkBehaviour;

class ChangeDetector {
 public:
  // Detects nothing.
  ChangeDetector() = default;

  // The names of the properties changed since the last call (or since the detector was
  // made); valid until the next call. Empty when nothing changed or the behaviour despawned.
  std::span<const std::string_view> DetectChanges();
  // The layout indices of the properties the last DetectChanges named, in the same order, for
  // callers that look things up per property: an index costs less to look up than a name.
  std::span<const std::uint16_t> ChangedProperties() const noexcept { return m_changedIndices; }
  // DetectChanges for callers that look things up by index only: the same indices, without
  // gathering the names (DetectChanges' last answer is then empty).
  std::span<const std::uint16_t> DetectChangedProperties();

 private:
  friend class NetworkBehaviour;
  explicit ChangeDetector(NetworkBehaviour& behaviour);
  template <bool kNames>
  void Detect();

  Ref<NetworkBehaviour> m_behaviour;
  std::vector<std::uint32_t> m_reference;
  std::vector<std::string_view> m_changed;
  std::vector<std::uint16_t> m_changedIndices;
};

}  // namespace Platform::Realtime
