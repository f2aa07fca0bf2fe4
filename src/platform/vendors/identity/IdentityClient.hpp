#pragma once
// Makes the identity client over the given HTTP transport. The defaults are the paths of the
// identity platform's local emulator, which the embedded back-end serves too.

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/IHttpTransport.hpp"
#include "platform/vendors/identity/IIdentityClient.hpp"

namespace Platform::Identity {

struct IdentityClientOptions {
  std::string apiKey;  // sent as ?key=, as the platform's REST API wants it
  std::string projectId = "demo-aerorig";
  std::string region = "us-central1";
  std::string authUrl = "http://127.0.0.1:9099/identitytoolkit.googleapis.com";
  std::string tokenUrl = "http://127.0.0.1:9099/securetoken.googleapis.com";
  // Functions are named below it: <functionsUrl>/<name>.
  std::string functionsUrl = "http://127.0.0.1:5001/demo-aerorig/us-central1";
  std::chrono::milliseconds timeout{std::chrono::seconds(15)};
};

std::shared_ptr<IIdentityClient> CreateIdentityClient(IdentityClientOptions options,
                                                      std::shared_ptr<Net::IHttpTransport> http);

}  // namespace Platform::Identity
