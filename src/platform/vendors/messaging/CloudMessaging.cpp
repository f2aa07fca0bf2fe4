#include "platform/vendors/messaging/CloudMessaging.hpp"

#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform::Messaging {

namespace {

const EngineLocal<std::shared_ptr<CloudMessaging>> s_client;

std::string NewToken() {
  unsigned char bytes[24];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no randomness for a push token");
  std::string token = "fcm-";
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
  m_clients[token] = client;
  return token;
}

void CloudMessagingService::Unregister(const std::string& token) {
  std::lock_guard lock(m_lock);
  m_clients.erase(token);
}

bool CloudMessagingService::Deliver(const std::string& token, RemoteMessage message) {
  std::shared_ptr<CloudMessaging> client;
  {
    std::lock_guard lock(m_lock);
    auto found = m_clients.find(token);
    if (found != m_clients.end()) client = found->second.lock();
    if (!client) return false;
    ++m_delivered;
  }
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
  std::shared_ptr<CloudMessaging>& client = s_client.Get();
  if (!client) client = std::shared_ptr<CloudMessaging>(new CloudMessaging());
  return client;
}

CloudMessaging::~CloudMessaging() {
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
    handle = ++m_next;
    m_tokenHandlers[handle] = handler;
    token = m_token;
  }
  if (handler) handler(token);
  return handle;
}

CloudMessaging::Handle CloudMessaging::AddMessageHandler(MessageHandler handler) {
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
  opened.notificationOpened = true;
  Receive(std::move(opened));
  return true;
}

void CloudMessaging::Receive(RemoteMessage message) {
  std::vector<MessageHandler> handlers;
  {
    std::lock_guard lock(m_lock);
    if (!message.notificationOpened && (!message.title.empty() || !message.body.empty())) m_tray.push_back(message);
    for (const auto& [handle, handler] : m_messageHandlers) handlers.push_back(handler);
  }
  for (const MessageHandler& handler : handlers)
    if (handler) handler(message);
}

}  // namespace Platform::Messaging
