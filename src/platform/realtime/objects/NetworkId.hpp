#pragma once
// The session-wide id of a network object. The spawning player's id is in the high half, so
// every device can number its own objects without asking anyone; 0 is no object.

#include <compare>
#include <cstdint>

namespace Platform::Realtime {

struct NetworkId {
  std::uint32_t raw = 0;

  constexpr bool IsValid() const noexcept { return raw != 0; }
  friend constexpr bool operator==(NetworkId, NetworkId) noexcept = default;
  friend constexpr auto operator<=>(NetworkId, NetworkId) noexcept = default;
};

}  // namespace Platform::Realtime
