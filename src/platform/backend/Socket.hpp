#pragma once
// Makes the real-time socket of a game back-end client (IClient::NewSocket calls it).

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend/ISocket.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/net/IWebSocketTransport.hpp"

namespace Platform::Backend {

// baseUrl: "ws://host:port". context: where events are raised, none for the I/O thread.
// requestTimeout: how long a request waits for its answer. sendTimeout: how long a frame may
// take to be written; one that takes longer fails its send with a TimeoutException and ends
// the connection. Frames the server sends over 262,144 bytes are refused the same way.
std::shared_ptr<ISocket> CreateSocket(std::string baseUrl, std::shared_ptr<Net::IWebSocketTransport> transport,
                                      SynchronizationContext* context, std::chrono::milliseconds pingInterval,
                                      std::chrono::milliseconds requestTimeout,
                                      std::chrono::milliseconds sendTimeout = std::chrono::seconds(10));

}  // namespace Platform::Backend
