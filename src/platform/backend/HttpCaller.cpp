/*
 * Sends REST requests for one server as a coroutine and turns what comes back into a body string
 * or an exception. SendAsync builds the request once, then loops: an error status becomes an
 * ApiResponseException through ErrorFromAnswer, IsTransient decides whether the failure is worth
 * another try, and JitteredDelay sets the wait before it. ParseAnswer is a separate step that
 * callers run on the returned body. The random generator is the one member that changes after
 * construction, and it has its own mutex.
 */
#include "platform/backend/HttpCaller.hpp"

#include "platform/net/JsonRead.hpp"
#include "platform/net/Base64.hpp"
#include "platform/net/HttpRequestException.hpp"

namespace Platform::Backend {

namespace Json = Net::Json;

HttpCaller::HttpCaller(std::string baseUrl, std::chrono::milliseconds timeout,
                       std::shared_ptr<Net::IHttpTransport> transport)
    : m_baseUrl(std::move(baseUrl)), m_timeout(timeout), m_transport(std::move(transport)) {
  while (!m_baseUrl.empty() && m_baseUrl.back() == '/') m_baseUrl.pop_back();
}

// The key stands as the user name with an empty password, hence the colon: key "k" gives "Basic
// azo=".
std::string HttpCaller::BasicAuthorization(const std::string& key) { return "Basic " + Net::Base64Encode(key + ":"); }

std::string HttpCaller::BearerAuthorization(const std::string& token) { return "Bearer " + token; }

ApiResponseException HttpCaller::ErrorFromAnswer(int status, const std::string& body) {
  auto json = nlohmann::json::parse(body, nullptr, false);
  // A body that is no JSON object, such as a proxy's HTML page, becomes the message as it stands;
  // code -1 means the answer carried none.
  if (json.is_discarded() || !json.is_object()) return ApiResponseException(status, -1, body);
  std::string message = Json::String(json, "message");
  if (message.empty()) {
    const auto& error = Json::Member(json, "error");
    if (error.is_string()) message = error.get<std::string>();
    else if (error.is_object()) message = Json::String(error, "message");
  }
  int code = json.contains("code") ? static_cast<int>(Json::Int(json, "code")) : -1;
  return ApiResponseException(status, code, message);
}

bool HttpCaller::IsTransient(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ApiResponseException& e) {
    int s = e.StatusCode();
    return s == 500 || s == 502 || s == 503 || s == 504;
  } catch (const Net::HttpRequestException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// attempt counts from 1, as the shift is by attempt - 1. With a base of 500 ms, attempt 3 draws
// from 0 to 500 << 2 = 2000 ms. The shift stops at 20 so that a high retry count cannot overflow
// the cap.
std::chrono::milliseconds HttpCaller::JitteredDelay(const RetryConfiguration& retry, int attempt) {
  auto cap = retry.baseDelay.count() << std::min(attempt - 1, 20);
  // Drawing a number changes the generator, and several sends may be waiting to retry at once.
  std::lock_guard lock(m_randomMutex);
  return std::chrono::milliseconds(std::uniform_int_distribution<std::int64_t>(0, cap)(m_random));
}

Tasks::Task<std::string> HttpCaller::SendAsync(std::string method, std::string pathAndQuery,
                                               std::string authorization, std::optional<std::string> body,
                                               RetryConfiguration retry, Tasks::CancellationToken token,
                                               Net::HttpHeaders extraHeaders) {
  Net::HttpRequest request;
  request.headers = std::move(extraHeaders);
  request.method = std::move(method);
  request.url = m_baseUrl + pathAndQuery;
  request.timeout = m_timeout;
  request.headers.Set("Accept", "application/json");
  if (!authorization.empty()) request.headers.Set("Authorization", std::move(authorization));
  if (body) {
    request.headers.Set("Content-Type", "application/json");
    request.body = std::move(*body);
  }
  for (int attempt = 0;; ++attempt) {
    std::exception_ptr failure;
    try {
      Net::HttpResponse response = co_await m_transport->SendAsync(request, token).ConfigureAwait(false);
      if (response.IsSuccess()) co_return std::move(response.body);
      // Thrown inside the try so that error statuses and transport failures reach the same retry
      // decision below.
      throw ErrorFromAnswer(response.status, response.body);
    } catch (const Tasks::OperationCanceledException&) {
      throw;
    } catch (...) {
      // Only kept here, since a coroutine cannot co_await inside a catch handler; the wait comes
      // after it.
      failure = std::current_exception();
    }
    // attempt counts from 0, so maxRetries 4 allows five sends in all. The last failure reaches
    // the caller unchanged.
    if (attempt >= retry.maxRetries || !IsTransient(failure)) std::rethrow_exception(failure);
    if (retry.listener) retry.listener(attempt + 1, failure);
    co_await Tasks::Task<>::Delay(JitteredDelay(retry, attempt + 1), token).ConfigureAwait(false);
  }
}

nlohmann::json ParseAnswer(const std::string& body) {
  if (body.empty()) return nlohmann::json::object();
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    throw ApiResponseException(0, -1, "The server's answer is not a JSON object.");
  return json;
}

}  // namespace Platform::Backend
