#pragma once
// What the REST clients share: building a request against one server, sending it through the
// transport with the retry rules, and turning an error answer into ApiResponseException.

#include <memory>
#include <mutex>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/backend/RetryConfiguration.hpp"
#include "platform/net/IHttpTransport.hpp"
#include "platform/net/Url.hpp"

namespace Platform::Backend {

class HttpCaller {
 public:
  HttpCaller(std::string baseUrl, std::chrono::milliseconds timeout, std::shared_ptr<Net::IHttpTransport> transport);

  // "Basic base64(key:)" and "Bearer token".
  static std::string BasicAuthorization(const std::string& key);
  static std::string BearerAuthorization(const std::string& token);

  // Sends once per try; answers the body of a 2xx answer, throws ApiResponseException for any
  // other status. retry may be null (no retries).
  Tasks::Task<std::string> SendAsync(std::string method, std::string pathAndQuery, std::string authorization,
                                     std::optional<std::string> body, RetryConfiguration retry,
                                     Tasks::CancellationToken token, Net::HttpHeaders extraHeaders = {});

  // An error answer as the services write it: {"error"|"message", "code"}.
  static ApiResponseException ErrorFromAnswer(int status, const std::string& body);
  static bool IsTransient(std::exception_ptr failure);

  const std::string& BaseUrl() const noexcept { return m_baseUrl; }

 private:
  std::chrono::milliseconds JitteredDelay(const RetryConfiguration& retry, int attempt);

  std::string m_baseUrl;
  std::chrono::milliseconds m_timeout;
  std::shared_ptr<Net::IHttpTransport> m_transport;
  std::mutex m_randomMutex;
  std::mt19937_64 m_random{std::random_device{}()};
};

// An answer body parsed as a JSON object; an empty body counts as {}. Throws
// ApiResponseException (status 0) for text that is no JSON object.
nlohmann::json ParseAnswer(const std::string& body);

}  // namespace Platform::Backend
