#pragma once
// The season pass on the road: the experience toast that slides in after each race, as the
// toast itself plays it (the experience, the multiplier, the bar's segments level by level),
// the hub's season pass card, and the season pass screen, which the player opens from the
// hub once back from racing and closes again: what its bound texts and track show.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Aerorig {

class SeasonPassNarrator final {
 public:
  explicit SeasonPassNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}

  // Once a frame on the device, with its toast (none before the interface is up).
  void Frame(Platform::GameObject* toastObject);
  // Once a frame while the player is in the hub: the season pass card, when it changed.
  void Hub();
  // Once a frame in the hub on the first device: the hub's season pass card, placed on the
  // hub's first visit, and the profile button's breadcrumb, when they change.
  void HubCard();
  // Once a frame in the hub after the races; now in seconds of the road.
  void Screen(double now);
  // The season pass screen is open or about to be: the player does not quit meanwhile.
  bool Busy() const { return m_step == Step::Opening; }

 private:
  enum class Step { Waiting, Opening, Done };
  void Close(const std::string& line);

  std::function<void(const std::string&)> m_say;
  std::int32_t m_toasts = 0;
  std::string m_card;
  Step m_step = Step::Waiting;
  double m_since = 0.0;
  Platform::Ref<Platform::GameObject> m_entry;
  Platform::Ref<Platform::GameObject> m_hubCard;
  std::string m_hubCardLine;
  int m_breadcrumb = -1;
};

}  // namespace Aerorig
