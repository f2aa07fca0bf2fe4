#pragma once
// Push notifications as the game sees them: the device's push token and what the player has
// allowed, notices sent to other players, and the messages that arrive for this one.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

AERORIG_ENUM(PushPermissionStatus, std::int32_t, (NotDetermined, 0), (Granted, 1), (Denied, 2));

AERORIG_ENUM(PushNotificationError, std::int32_t, (None, 0), (InvalidArgument, 100), (Canceled, 101), (Network, 102),
             (Parse, 103), (Unauthorized, 200), (NotFound, 201), (RateLimited, 202), (BackendInvalidRequest, 203),
             (BackendFailure, 204), (Unknown, 299));

class IPushNotificationSystemListener {
 public:
  // A listener that takes a received message for itself sets IsConsumed; later listeners and
  // the queue of unclaimed messages then do not see it.
  struct MessageReceivedReturnedParams {
    bool IsConsumed = false;
  };

  virtual ~IPushNotificationSystemListener() = default;
  virtual void OnTokenChanged(const std::string& token) {}
  virtual void OnMessageReceived(const std::string& messageId, const std::map<std::string, std::string>& data,
                                 bool opened, MessageReceivedReturnedParams& returned) {}
  virtual void OnSendCompleted(PushNotificationError error, const std::optional<std::string>& message,
                               const std::any& context) {}
  virtual void OnPermissionStatusChanged(PushPermissionStatus status) {}
};

class IPushNotificationSystem : public virtual ISystemWithListeners<IPushNotificationSystemListener> {
 public:
  struct QueuedMessage {
    std::string Id;
    std::map<std::string, std::string> Data;
    bool Opened = false;
  };

  // The device's push token; none before the cloud-messaging client gave one.
  virtual std::optional<std::string> CurrentToken() const = 0;
  virtual PushPermissionStatus PermissionStatus() const = 0;
  // Asks the player after the delay (real seconds); the answer reaches the listeners as
  // OnPermissionStatusChanged.
  virtual void RequestPermission(float delaySeconds, const std::optional<std::string>& prefix) = 0;
  // Starts sending a notice to the user with that back-end id: templates is an object by
  // language code, each with "title", "body" and "data"; data (empty: none) rides along.
  // True at once; the outcome goes to the listeners as OnSendCompleted with the context.
  virtual bool Send(const std::string& targetUser, nlohmann::json templates, std::map<std::string, std::string> data,
                    std::any context) = 0;
  // The oldest message no listener took, or none.
  virtual std::optional<QueuedMessage> TryPopQueuedMessage() = 0;
  virtual void PushQueuedMessage(std::optional<QueuedMessage> message) = 0;
};

}  // namespace Quillarc::Framework::Systems::PushNotifications
