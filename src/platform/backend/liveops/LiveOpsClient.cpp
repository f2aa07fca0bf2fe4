/*
 * Turns each client call into one HTTP request and the JSON answer into a typed record. The public
 * methods build the path and body and choose the authorization: the API key for the two
 * authenticate calls, the session's token for the others. All of them go through Send, which
 * switches retries off and hands the request to HttpCaller. The coroutines take shared_from_this,
 * so the client must be owned by a shared_ptr, as CreateLiveOpsClient arranges.
 */
#include "platform/backend/liveops/LiveOpsClient.hpp"

#include "platform/backend/HttpCaller.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::LiveOps {

namespace {

using nlohmann::json;
using Backend::HttpCaller;

class LiveOpsClient final : public ILiveOpsClient, public std::enable_shared_from_this<LiveOpsClient> {
 public:
  LiveOpsClient(LiveOpsClientOptions options, std::shared_ptr<Net::IHttpTransport> http)
      : m_options(std::move(options)),
        m_http(m_options.scheme + "://" + m_options.host + ":" + std::to_string(m_options.port), m_options.timeout,
               std::move(http)) {}

  Tasks::Task<std::shared_ptr<LiveOpsSession>> AuthenticateAsync(std::string id, PropertyMap defaultProperties,
                                                                 PropertyMap customProperties,
                                                                 Tasks::CancellationToken token) override {
    // Kept in the coroutine frame so the client outlives the suspended request even if the caller
    // drops its last pointer. The other coroutines here do the same.
    auto self = shared_from_this();
    json body{{"id", id}};
    // Empty maps are left out, so the key is missing from the body rather than sent as {}.
    if (!defaultProperties.empty()) body["default"] = defaultProperties;
    if (!customProperties.empty()) body["custom"] = customProperties;
    // The last argument lets Send add the game back-end token; no other call asks for it.
    std::string answer = co_await Send("POST", "/v1/authenticate", Basic(), body.dump(), token, true);
    co_return MakeSession(answer);
  }

  // Gives a new session object and leaves the tokens of the one passed in untouched; a caller
  // sharing that object must call Update on it. The API key authorizes this request, so it does
  // not depend on the old auth token still being valid.
  Tasks::Task<std::shared_ptr<LiveOpsSession>> SessionRefreshAsync(std::shared_ptr<LiveOpsSession> session,
                                                                   Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    json body{{"refresh_token", session->RefreshToken()}};
    std::string answer = co_await Send("POST", "/v1/authenticate/refresh", Basic(), body.dump(), token);
    co_return MakeSession(answer);
  }

  Tasks::Task<Properties> ListPropertiesAsync(std::shared_ptr<LiveOpsSession> session,
                                              Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    std::string answer = co_await Send("GET", "/v1/properties", Bearer(session), std::nullopt, token);
    co_return Backend::ParseAnswer(answer).get<Properties>();
  }

  Tasks::Task<void> UpdatePropertiesAsync(std::shared_ptr<LiveOpsSession> session,
                                          std::optional<PropertyMap> defaultProperties, PropertyMap customProperties,
                                          bool recompute, Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    json body{{"custom", customProperties}, {"recompute", recompute}};
    // None omits the key, while a present but empty map is sent as {}. The custom map is sent in
    // either case, even when empty.
    if (defaultProperties) body["default"] = *defaultProperties;
    co_await Send("PUT", "/v1/properties", Bearer(session), body.dump(), token);
  }

  Tasks::Task<FlagList> GetFlagsAsync(std::shared_ptr<LiveOpsSession> session, std::vector<std::string> names,
                                      std::vector<std::string> labels, Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    Net::QueryParameters query;
    // Each entry becomes its own query pair under a repeated key: names {a, b} and labels {x} make
    // three pairs. With both lists empty the path stays without a "?".
    for (auto& name : names) query.emplace_back("names", name);
    for (auto& label : labels) query.emplace_back("labels", label);
    std::string path = "/v1/flag";
    if (!query.empty()) path += "?" + Net::BuildQuery(query);
    std::string answer = co_await Send("GET", path, Bearer(session), std::nullopt, token);
    co_return Backend::ParseAnswer(answer).get<FlagList>();
  }

  Tasks::Task<MessageList> GetMessageListAsync(std::shared_ptr<LiveOpsSession> session, int limit, bool forward,
                                               std::string cursor, Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    Net::QueryParameters query{{"limit", std::to_string(limit)}, {"forward", forward ? "true" : "false"}};
    if (!cursor.empty()) query.emplace_back("cursor", cursor);
    std::string answer =
        co_await Send("GET", "/v1/message?" + Net::BuildQuery(query), Bearer(session), std::nullopt, token);
    co_return Backend::ParseAnswer(answer).get<MessageList>();
  }

  Tasks::Task<void> UpdateMessageAsync(std::shared_ptr<LiveOpsSession> session, std::string id,
                                       std::int64_t consumeTime, std::int64_t readTime,
                                       Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    // Starts as an object because a default json value would dump as "null". With consumeTime
    // 1700000000 and readTime 0 the body is {"consume_time":"1700000000"}; with both 0 it is {}.
    json body = json::object();
    if (consumeTime != 0) body["consume_time"] = std::to_string(consumeTime);
    if (readTime != 0) body["read_time"] = std::to_string(readTime);
    co_await Send("PUT", "/v1/message/" + Net::PercentEncode(id), Bearer(session), body.dump(), token);
  }

  Tasks::Task<void> DeleteMessageAsync(std::shared_ptr<LiveOpsSession> session, std::string id,
                                       Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    co_await Send("DELETE", "/v1/message/" + Net::PercentEncode(id), Bearer(session), std::nullopt, token);
  }

 private:
  std::string Basic() const { return HttpCaller::BasicAuthorization(m_options.apiKey); }

  // Reads the token anew for each request, so a session updated in place is used with its new
  // token from the next call on. A null session throws before Send is called.
  static std::string Bearer(const std::shared_ptr<LiveOpsSession>& session) {
    if (!session) throw Tasks::ArgumentNullException("session");
    return HttpCaller::BearerAuthorization(session->AuthToken());
  }

  // The live-operations client does not retry: its callers decide.
  Tasks::Task<std::string> Send(std::string method, std::string path, std::string authorization,
                                std::optional<std::string> body, Tasks::CancellationToken token,
                                bool withBackendToken = false) {
    // The string parameters are taken by value because this coroutine may still be suspended after
    // the caller's temporaries are gone.
    auto self = shared_from_this();
    Backend::RetryConfiguration noRetry;
    noRetry.maxRetries = 0;
    Net::HttpHeaders extra;
    // The callback is asked at every authentication, so it can give a changed token. An unset
    // callback or an empty text adds no header.
    if (withBackendToken && m_options.backendToken)
      if (std::string backend = m_options.backendToken(); !backend.empty())
        extra.Set(kBackendTokenHeader, HttpCaller::BearerAuthorization(backend));
    co_return co_await m_http
        .SendAsync(std::move(method), std::move(path), std::move(authorization), std::move(body), noRetry,
                   std::move(token), std::move(extra))
        .ConfigureAwait(false);
  }

  // The session constructor throws std::invalid_argument for an unreadable token; that is rethrown
  // as ApiResponseException so callers meet the client's usual error form. ParseAnswer stays
  // outside the try, so its own exceptions pass through unchanged.
  static std::shared_ptr<LiveOpsSession> MakeSession(const std::string& answer) {
    json session = Backend::ParseAnswer(answer);
    try {
      return std::make_shared<LiveOpsSession>(Net::Json::String(session, "token"),
                                              Net::Json::String(session, "refresh_token"));
    } catch (const std::invalid_argument& e) {
      throw Backend::ApiResponseException(0, -1, e.what());
    }
  }

  // Must stay declared before m_http: members are initialised in declaration order, and m_http's
  // initialiser reads this one.
  LiveOpsClientOptions m_options;
  HttpCaller m_http;
};

}  // namespace

std::shared_ptr<ILiveOpsClient> CreateLiveOpsClient(LiveOpsClientOptions options,
                                                    std::shared_ptr<Net::IHttpTransport> http) {
  return std::make_shared<LiveOpsClient>(std::move(options), std::move(http));
}

}  // namespace Platform::LiveOps
