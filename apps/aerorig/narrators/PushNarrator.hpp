#pragma once
// Push notifications on the road: the player allows notifications when the game first asks,
// and every notification the device shows is printed as the player sees it, with the sends
// of this device that went wrong. A device given friends to ping sends them the challenge
// system's test push once, when they are known.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/services/IPushNotificationSystem.hpp"

namespace Aerorig {

class PushNarrator final : public Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystemListener {
 public:
  using Push = Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystem;

  // friendsToPing: the back-end ids of the players to send a test push to, once all of them
  // can be reached (empty until then); none: this device sends nothing.
  PushNarrator(std::function<void(const std::string&)> say, std::function<std::vector<std::string>()> friendsToPing = {})
      : m_say(std::move(say)), m_friendsToPing(std::move(friendsToPing)) {}
  ~PushNarrator() override;

  // Once a frame on the device.
  void Frame();
  // Notifications shown so far.
  std::size_t Shown() const noexcept { return m_shown; }

  void OnPermissionStatusChanged(Quillarc::Framework::Systems::PushNotifications::PushPermissionStatus status) override;
  void OnTokenChanged(const std::string& token) override;
  void OnSendCompleted(Quillarc::Framework::Systems::PushNotifications::PushNotificationError error,
                       const std::optional<std::string>& message, const std::any& context) override;

 private:
  void Ping();

  std::function<void(const std::string&)> m_say;
  std::function<std::vector<std::string>()> m_friendsToPing;
  bool m_pinged = false;
  std::weak_ptr<Push> m_system;
  bool m_asked = false;
  bool m_registered = false;
  std::size_t m_shown = 0;
};

}  // namespace Aerorig
