#pragma once
// Shrinking and expanding the service's short links through the identity platform's callable
// functions "shrinkUrl" and "expandUrl". Each function takes a shared access password
// ("pwd"), a setting of the deployment that never reaches a log line. Neither operation
// watches its cancellation: the call runs to its end; only a cancellation the identity client
// reports gives Cancelled.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "quillarc/connection/identity/FirebaseIdentitySettings.hpp"
#include "quillarc/framework/shorturl/ShortUrlContracts.hpp"

namespace Quillarc::Providers::Firebase::Services::ShortUrl {

class FirebaseShortUrlExpandOperationCancellable final
    : public Framework::Services::ShortUrl::ShortUrlExpandOperationCancellable {
 public:
  static constexpr const char* SHORT_URL_DEBUG_PREFIX = "debug_";

  FirebaseShortUrlExpandOperationCancellable(std::shared_ptr<const FirebaseIdentitySettings> settings,
                                             const std::string& shortUrl);
  const std::string& Key() const noexcept { return _key; }

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<const FirebaseIdentitySettings> m_settings;
  std::string _key;
};

class FirebaseShortUrlShrinkOperationCancellable final
    : public Framework::Services::ShortUrl::ShortUrlShrinkOperationCancellable {
 public:
  FirebaseShortUrlShrinkOperationCancellable(std::shared_ptr<const FirebaseIdentitySettings> settings,
                                             std::optional<std::string> url,
                                             std::optional<std::map<std::string, std::string>> meta);
  // The request as it will be sent, password included.
  const nlohmann::ordered_json& Data() const noexcept { return _data; }

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<const FirebaseIdentitySettings> m_settings;
  nlohmann::ordered_json _data;
};

}  // namespace Quillarc::Providers::Firebase::Services::ShortUrl
