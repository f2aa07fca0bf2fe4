#pragma once
// A player of a session: a small id that the session hands out in join order, never reused
// within it. The default value names no player.

#include <compare>
#include <string>

namespace Platform::Realtime {

class PlayerRef {
 public:
  constexpr PlayerRef() noexcept = default;
  static constexpr PlayerRef None() noexcept { return {}; }
  static constexpr PlayerRef FromId(int id) noexcept { return PlayerRef(id > 0 ? id : 0); }

  constexpr int PlayerId() const noexcept { return m_id; }
  constexpr bool IsRealPlayer() const noexcept { return m_id > 0; }
  constexpr bool IsNone() const noexcept { return m_id == 0; }

  friend constexpr bool operator==(PlayerRef, PlayerRef) noexcept = default;
  friend constexpr auto operator<=>(PlayerRef, PlayerRef) noexcept = default;

  // "[Player:3]", "[Player:None]" for logs.
  std::string ToString() const {
    return IsNone() ? std::string("[Player:None]") : "[Player:" + std::to_string(m_id) + "]";
  }

 private:
  constexpr explicit PlayerRef(int id) noexcept : m_id(id) {}

  int m_id = 0;
};

}  // namespace Platform::Realtime
