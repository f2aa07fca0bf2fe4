#pragma once
// Push notifications as the game sees them: what the player has allowed.

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

AERORIG_ENUM(PushPermissionStatus, std::int32_t, (NotDetermined, 0), (Granted, 1), (Denied, 2));

class IPushNotificationSystemListener {
 public:
  virtual ~IPushNotificationSystemListener() = default;
  virtual void OnPermissionStatusChanged(PushPermissionStatus status) {}
};

class IPushNotificationSystem : public virtual ISystemWithListeners<IPushNotificationSystemListener> {
 public:
  virtual PushPermissionStatus PermissionStatus() const = 0;
  // Starts sending a notice to the user with that back-end id: templates is an object by
  // language code, each with "title", "body" and "data"; true at once, the outcome goes to
  // the listeners.
  virtual bool Send(const std::string& targetUser, nlohmann::json templates, std::map<std::string, std::string> data,
                    std::any context) = 0;
};

}  // namespace Quillarc::Framework::Systems::PushNotifications
