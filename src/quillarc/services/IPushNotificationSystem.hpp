#pragma once
// Push notifications as the game sees them: what the player has allowed.

#include <cstdint>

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
};

}  // namespace Quillarc::Framework::Systems::PushNotifications
