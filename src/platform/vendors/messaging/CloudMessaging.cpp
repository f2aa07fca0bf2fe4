/*
 * Routes push messages from a process-wide service to per-engine clients. Deliver finds the client
 * by its token and passes the message to Receive, which updates the tray and posts to the main
 * thread's queue; Dispatch then calls the handlers there. Service and client have separate
 * mutexes, and handlers are called with neither held, so they may call back into the client.
 */
#include "platform/vendors/messaging/CloudMessaging.hpp"

#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"

namespace Platform::Messaging {

namespace {

const EngineLocal<std::shared_ptr<CloudMessaging>> s_client;

// Each of the 24 random bytes becomes two hex digits, so a token is "fcm-" plus 48 digits, 52
// characters.
std::string NewToken() {
  unsigned char bytes[24];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no randomness for a push token");
  std::string token = "fcm-";
  // Two digits and the terminating zero that snprintf writes.
  char hex[3];
  for (unsigned char byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    token += hex;
  }
  return token;
}

}  // namespace

// --- the service ---------------------------------------------------------------------------------

CloudMessagingService& CloudMessagingService::Shared() {
  static CloudMessagingService service;
  return service;
}

std::string CloudMessagingService::Register(const std::shared_ptr<CloudMessaging>& client) {
  std::lock_guard lock(m_lock);
  std::string token = NewToken();
  // Stored weakly, so being registered does not keep a device's client alive.
  m_clients[token] = client;
  return token;
}

void CloudMessagingService::Unregister(const std::string& token) {
  std::lock_guard lock(m_lock);
  m_clients.erase(token);
}

bool CloudMessagingService::Deliver(const std::string& token, RemoteMessage message) {
  // Declared outside the locked block: if this becomes the last reference, the client's destructor
  // calls Unregister, which takes the same mutex.
  std::shared_ptr<CloudMessaging> client;
  {
    std::lock_guard lock(m_lock);
    auto found = m_clients.find(token);
    if (found != m_clients.end()) client = found->second.lock();
    if (!client) return false;
    ++m_delivered;
  }
  // Skips the four characters of "fcm-" and keeps 16 hex digits of a fresh token as the id.
  if (message.messageId.empty()) message.messageId = "msg-" + NewToken().substr(4, 16);
  client->Receive(std::move(message));
  return true;
}

std::int64_t CloudMessagingService::Delivered() const {
  std::lock_guard lock(m_lock);
  return m_delivered;
}

// --- one device ----------------------------------------------------------------------------------

std::shared_ptr<CloudMessaging> CloudMessaging::Current() {
  // A static is initialised once, so the hook is registered once however often this is called.
  [[maybe_unused]] static const bool closesAtTeardown = (Engine::RegisterTeardownHook(&CloseCurrent), true);
  std::shared_ptr<CloudMessaging>& client = s_client.Get();
  // The constructor is private, which make_shared could not reach.
  if (!client) client = std::shared_ptr<CloudMessaging>(new CloudMessaging(&Engine::Require().mainThreadQueue()));
  return client;
}

void CloudMessaging::CloseCurrent() {
  const std::shared_ptr<CloudMessaging>* client = s_client.Find();
  if (!client || !*client) return;
  std::lock_guard lock((*client)->m_lock);
  (*client)->m_main = nullptr;
}


CloudMessaging::~CloudMessaging() {
  // A client that never subscribed has no token and nothing to unregister.
  if (!m_token.empty()) CloudMessagingService::Shared().Unregister(m_token);
}

void CloudMessaging::EnsureRegistered() {
  {
    std::lock_guard lock(m_lock);
    if (!m_token.empty()) return;
  }
  std::string token = CloudMessagingService::Shared().Register(shared_from_this());
  std::lock_guard lock(m_lock);
  m_token = std::move(token);
}

CloudMessaging::Handle CloudMessaging::AddTokenHandler(TokenHandler handler) {
  EnsureRegistered();
  Handle handle;
  std::string token;
  {
    std::lock_guard lock(m_lock);
    // Both kinds of handler draw from one counter, so a handle is in one map at most and
    // RemoveHandler can try both. The first is 1.
    handle = ++m_next;
    m_tokenHandlers[handle] = handler;
    token = m_token;
  }
  // Called on the subscribing thread, before the handle is returned, and outside the lock, since
  // the handler may call Token or RemoveHandler.
  if (handler) handler(token);
  return handle;
}

CloudMessaging::Handle CloudMessaging::AddMessageHandler(MessageHandler handler) {
  // Message handlers need the token as well: without it Deliver has no entry to find this device
  // by.
  EnsureRegistered();
  std::lock_guard lock(m_lock);
  Handle handle = ++m_next;
  m_messageHandlers[handle] = std::move(handler);
  return handle;
}

void CloudMessaging::RemoveHandler(Handle handle) {
  std::lock_guard lock(m_lock);
  m_tokenHandlers.erase(handle);
  m_messageHandlers.erase(handle);
}

std::string CloudMessaging::Token() const {
  std::lock_guard lock(m_lock);
  return m_token;
}

std::vector<RemoteMessage> CloudMessaging::Tray() const {
  std::lock_guard lock(m_lock);
  return m_tray;
}

bool CloudMessaging::OpenFromTray(std::size_t index) {
  RemoteMessage opened;
  {
    std::lock_guard lock(m_lock);
    if (index >= m_tray.size()) return false;
    opened = m_tray[index];
    m_tray.erase(m_tray.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // The mark also keeps Receive from putting the message back in the tray.
  opened.notificationOpened = true;
  Receive(std::move(opened));
  return true;
}

void CloudMessaging::Receive(RemoteMessage message) {
  std::lock_guard lock(m_lock);
  if (!m_main) return;
  if (!message.notificationOpened && (!message.title.empty() || !message.body.empty())) {
    m_tray.push_back(message);
    // The 51st notification pushes out the oldest.
    if (m_tray.size() > kMaxTrayNotifications) m_tray.erase(m_tray.begin());
  }
  // Posted under the lock: the engine's teardown closes the client under it too, so the
  // queue is alive while this posts.
  std::weak_ptr<CloudMessaging> weak = weak_from_this();
  m_main->Post([weak, message = std::move(message)] {
    if (auto self = weak.lock()) self->Dispatch(message);
  });
}

// Handles are copied in ascending order, which is the order of subscription. A handler added while
// this runs waits for the next message.
void CloudMessaging::Dispatch(const RemoteMessage& message) {
  std::vector<Handle> handles;
  {
    std::lock_guard lock(m_lock);
    for (const auto& [handle, handler] : m_messageHandlers) handles.push_back(handle);
  }
  // Each looked up again as it comes: a handler one of them removes is not called.
  for (Handle handle : handles) {
    MessageHandler handler;
    {
      std::lock_guard lock(m_lock);
      auto found = m_messageHandlers.find(handle);
      if (found == m_messageHandlers.end()) continue;
      // Copied so that the call runs without the lock and a handler can remove itself while
      // running.
      handler = found->second;
    }
    if (handler) handler(message);
  }
}

}  // namespace Platform::Messaging
