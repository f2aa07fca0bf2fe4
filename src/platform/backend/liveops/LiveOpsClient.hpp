#pragma once
// Makes the live-operations client over the given HTTP transport.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/liveops/ILiveOpsClient.hpp"
#include "platform/net/IHttpTransport.hpp"

namespace Platform::LiveOps {

struct LiveOpsClientOptions {
  std::string scheme = "http";
  std::string host = "127.0.0.1";
  int port = 7450;
  std::string apiKey;  // a secret: never logged
  std::chrono::milliseconds timeout{std::chrono::seconds(15)};
  // The game back-end session's auth token, sent beside the API key when authenticating, so
  // a server that checks it signs in only the player that session belongs to. Empty: none.
  std::function<std::string()> backendToken;
};

// The header that carries it.
inline constexpr const char* kBackendTokenHeader = "X-Backend-Authorization";

std::shared_ptr<ILiveOpsClient> CreateLiveOpsClient(LiveOpsClientOptions options,
                                                    std::shared_ptr<Net::IHttpTransport> http);

}  // namespace Platform::LiveOps
