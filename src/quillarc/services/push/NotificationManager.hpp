#pragma once
// The facade over the device's cloud-messaging client: keeps the push token and the
// permission state in the device's preferences, hands the client's token and message events
// to registered handlers (keeping them while no handler of that kind is registered), runs
// the platform's notification-permission request, and uploads the device's push registration
// to the back-end's push-data store and to the identity platform's "updateFcmToken".
//
// One per device (its engine). The client may raise its events on any thread: they are
// brought to the device's main thread before anything else happens, so every event is
// handled once, there. The handler lists and queues are locked all the same, as handlers may
// be registered from anywhere. Push tokens are never written to the log.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Routine.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/vendors/messaging/CloudMessaging.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"

namespace Platform {
class Behaviour;
}

namespace Quillarc::Framework::Systems::PushNotifications {

class NotificationManager {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler =
      std::function<void(const std::string& messageId, const std::map<std::string, std::string>& data, bool opened)>;
  using HandlerId = std::uint64_t;
  using Completion = std::function<void(PushPermissionStatus)>;

  static constexpr const char* kPrefixKey = "QLSDK_fcm_prefix";
  static constexpr const char* kTokenCurrentKey = "QLSDK_fcm_token_current";
  static constexpr const char* kTokenPreviousKey = "QLSDK_fcm_token_previous";
  static constexpr const char* kTokenUploadedValueKey = "QLSDK_fcm_token_uploaded_value";
  static constexpr const char* kTokenUploadedDateKey = "QLSDK_fcm_token_uploaded_date";
  static constexpr const char* kTokenUploadedUuidKey = "QLSDK_fcm_token_uploaded_uuid";
  static constexpr const char* kPermissionStatusKey = "QLSDK_push_permission_status_v2";
  static constexpr const char* kPermissionAttemptKey = "QLSDK_push_permission_attempt_v2";
  static constexpr std::int64_t kReuploadSeconds = 604800;

  // The current device's manager, made on first use (on its main thread); Reset drops it.
  static NotificationManager& Instance();
  static void Reset();
  ~NotificationManager();

  // --- stored state ---
  std::optional<std::string> GetFirebaseToken() const;
  void SetFirebaseToken(const std::string& token);
  PushPermissionStatus PermissionStatus() const;
  void SetPermissionStatus(PushPermissionStatus status);
  int PermissionAttempts() const;
  // The stored prefix, the services root's game name when none or empty.
  std::string Prefix() const;
  std::optional<std::string> UploadedToken() const;
  std::int32_t UploadedDate() const;

  // --- the client's events ---
  void SetupFirebaseHandlers();
  HandlerId RegisterFirebaseHandler(TokenHandler handler);
  HandlerId RegisterFirebaseHandler(MessageHandler handler);
  void UnregisterFirebaseHandler(HandlerId id);
  // What the client raised: brought to the main thread, then handed on or queued.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const Platform::Messaging::RemoteMessage& message);

  // --- permission and upload ---
  void RequestNotificationPermissions(Platform::Behaviour& owner, float delaySeconds,
                                      const std::optional<std::string>& prefix, Completion completion);
  Platform::Routine RequestAndroidNotificationPermissions(float delaySeconds, Completion completion);
  // True when the token counts as uploaded.
  Task<bool> SaveFirebaseTokenAsync(std::optional<std::string> prefix, std::string token, bool analytic);
  Task<void> SendFirebaseTokenReceivedAnalyticsAsync(std::string token);

  // Nested maps and values; an array becomes {"Array": [...]}.
  static nlohmann::json DeserializeToDictionary(const std::string& json);
  // A token as the log may show it: its length and last four characters.
  static std::string Masked(const std::string& token);

 private:
  NotificationManager();
  Task<bool> SaveFirebaseTokenNakamaAsync(const std::string& prefix, const std::string& token,
                                          const std::string& uuid, const nlohmann::json& facts);
  Task<bool> SaveFirebaseTokenFirestoreAsync(const std::string& prefix, const std::string& token,
                                             const std::string& uuid, const nlohmann::json& facts);
  // Runs the call on this device's main thread: at once when already there.
  void OnMain(std::function<void()> call);
  bool OnMainThread() const;

  struct Events;
  std::shared_ptr<Events> m_events;
  Platform::SynchronizationContext* m_main = nullptr;
  std::vector<Platform::Messaging::CloudMessaging::Handle> m_sdkHandles;
  std::shared_ptr<Platform::Messaging::CloudMessaging> m_sdk;
};

}  // namespace Quillarc::Framework::Systems::PushNotifications
