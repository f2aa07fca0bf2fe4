#pragma once
// The cloud-messaging stand-in. `CloudMessagingService` is the push service every simulated
// device of the process reaches (as the real one is reached over the network): it hands a
// device its token and delivers a message sent to a token to the device holding it.
// `CloudMessaging` is one device's client, kept in its engine: a message arrives on the thread
// that delivers it (the service's caller, often not the main thread) and its handlers hear it
// on the device's main thread, on a later drain of its queue, those subscribed by then. Once
// the device's engine is torn down nothing more is delivered. The device's tray keeps the
// notifications it was shown, the newest 50 as the platform keeps per app.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform::Messaging {

struct RemoteMessage {
  std::string messageId;
  std::map<std::string, std::string> data;
  std::string title;  // the notification's texts; empty for a data-only message
  std::string body;
  std::string from;
  bool notificationOpened = false;  // the player opened it from the tray
};

class CloudMessaging;

class CloudMessagingService {
 public:
  static CloudMessagingService& Shared();

  // Hands the message to the device that holds the token, on the calling thread; false when
  // no device holds it.
  bool Deliver(const std::string& token, RemoteMessage message);
  // Messages delivered so far, over all devices.
  std::int64_t Delivered() const;

 private:
  friend class CloudMessaging;
  std::string Register(const std::shared_ptr<CloudMessaging>& client);
  void Unregister(const std::string& token);

  mutable std::mutex m_lock;
  std::map<std::string, std::weak_ptr<CloudMessaging>> m_clients;
  std::int64_t m_delivered = 0;
};

class CloudMessaging : public std::enable_shared_from_this<CloudMessaging> {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const RemoteMessage& message)>;
  using Handle = std::uint64_t;
  static constexpr std::size_t kMaxTrayNotifications = 50;

  // The current engine's client, made on first use; throws without a current engine.
  static std::shared_ptr<CloudMessaging> Current();
  ~CloudMessaging();

  // The first subscription registers the device with the service; every token handler
  // hears the device's token once at subscription.
  Handle AddTokenHandler(TokenHandler handler);
  Handle AddMessageHandler(MessageHandler handler);
  void RemoveHandler(Handle handle);
  // Empty before the device registered.
  std::string Token() const;

  // What the tray shows, oldest first, and the player tapping the notification at `index`:
  // the message is delivered again, opened (on a later drain, as every message).
  std::vector<RemoteMessage> Tray() const;
  bool OpenFromTray(std::size_t index);

 private:
  friend class CloudMessagingService;
  explicit CloudMessaging(SynchronizationContext* main) : m_main(main) {}
  void EnsureRegistered();
  // Any thread: the message goes to the main thread's queue.
  void Receive(RemoteMessage message);
  // The main thread: the handlers subscribed now hear it.
  void Dispatch(const RemoteMessage& message);
  // The engine is going: its queue with it.
  static void CloseCurrent();

  mutable std::mutex m_lock;
  SynchronizationContext* m_main;  // none once the engine is torn down
  std::string m_token;
  Handle m_next = 0;
  std::map<Handle, TokenHandler> m_tokenHandlers;
  std::map<Handle, MessageHandler> m_messageHandlers;
  std::vector<RemoteMessage> m_tray;
};

}  // namespace Platform::Messaging
