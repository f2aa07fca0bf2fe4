#pragma once
// The season pass on the road: the experience toast that slides in after each race, as the
// toast itself plays it (the experience, the multiplier, the bar's segments level by level),
// and the hub's season pass card.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/core/GameObject.hpp"

namespace Aerorig {

class SeasonPassNarrator final {
 public:
  explicit SeasonPassNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}

  // Once a frame on the device, with its toast (none before the interface is up).
  void Frame(Platform::GameObject* toastObject);
  // Once a frame while the player is in the hub: the season pass card, when it changed.
  void Hub();

 private:
  std::function<void(const std::string&)> m_say;
  std::int32_t m_toasts = 0;
  std::string m_card;
};

}  // namespace Aerorig
