#pragma once
// Makes the game back-end client over the given transports (the network one, or the
// in-process one in tests and for the embedded back-end).

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend/IClient.hpp"
#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"

namespace Platform::Backend {

struct ClientOptions {
  std::string scheme = "http";
  std::string host = "127.0.0.1";
  int port = 7350;
  std::string serverKey;  // a secret: never logged
  std::chrono::milliseconds timeout{std::chrono::seconds(15)};
  // Every socket sends a ping this often and drops the connection when no pong comes back
  // within the same time.
  std::chrono::milliseconds pingInterval{std::chrono::seconds(10)};
  // A socket frame not written within this long gives the connection up.
  std::chrono::milliseconds sendTimeout{std::chrono::seconds(10)};
};

std::shared_ptr<IClient> CreateClient(ClientOptions options, std::shared_ptr<Net::IHttpTransport> http,
                                      std::shared_ptr<Net::IWebSocketTransport> webSockets);

}  // namespace Platform::Backend
