/*
 * Implements the game back-end's REST client on top of HttpCaller, and opens real-time sockets to
 * the same host and port. Each public method builds a path, a query or JSON body and an
 * authorization header, then goes through Call, the one place that sends. Authentication and
 * session refresh identify themselves with the server key, while the other requests use the
 * session's bearer token. Answers are parsed into records or a Session, or thrown away by Discard.
 * The options stay fixed after construction, so the global retry configuration is the only state
 * that changes, and a mutex guards it.
 */
#include "platform/backend/Client.hpp"

#include <mutex>

#include "platform/backend/HttpCaller.hpp"
#include "platform/backend/RpcAnswer.hpp"
#include "platform/net/JsonRead.hpp"
#include "platform/backend/Session.hpp"
#include "platform/backend/Socket.hpp"

namespace Platform::Backend {

namespace Json = Net::Json;

namespace {

using nlohmann::json;

// Starting from json::object() makes an empty map come out as {}, where a default-constructed json
// would come out as null.
json VarsJson(const Vars& vars) {
  json out = json::object();
  for (const auto& [key, value] : vars) out[key] = value;
  return out;
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Repeats the key for each value instead of joining the values: ids a and b with username c give
// the pairs ids=a, ids=b and usernames=c, in that order.
std::string IdsQuery(const std::vector<std::string>& ids, const std::vector<std::string>& usernames) {
  Net::QueryParameters query;
  for (const auto& id : ids) query.emplace_back("ids", id);
  for (const auto& name : usernames) query.emplace_back("usernames", name);
  return Net::BuildQuery(query);
}

// Must be owned by a shared_ptr, because the coroutines call shared_from_this to keep the client
// alive while they are suspended. CreateClient sees to that.
class Client final : public IClient, public std::enable_shared_from_this<Client> {
 public:
  // The base address is built from m_options, not from the moved-from parameter. This relies on
  // m_options being declared before m_http, since members are initialised in declaration order.
  Client(ClientOptions options, std::shared_ptr<Net::IHttpTransport> http,
         std::shared_ptr<Net::IWebSocketTransport> webSockets)
      : m_options(std::move(options)),
        m_http(m_options.scheme + "://" + HostPart() + ":" + std::to_string(m_options.port), m_options.timeout,
               std::move(http)),
        m_webSockets(std::move(webSockets)) {}

  std::string Scheme() const override { return m_options.scheme; }
  std::string Host() const override { return m_options.host; }
  int Port() const override { return m_options.port; }

  // Returns a copy made under the lock, so a request keeps the configuration it started with even
  // if another thread sets a new one meanwhile.
  RetryConfiguration GlobalRetryConfiguration() const override {
    std::lock_guard lock(m_mutex);
    return m_retry;
  }
  void SetGlobalRetryConfiguration(RetryConfiguration configuration) override {
    std::lock_guard lock(m_mutex);
    m_retry = std::move(configuration);
  }

  Tasks::Task<std::shared_ptr<ISession>> AuthenticateCustomAsync(std::string id, std::optional<std::string> username,
                                                                 bool create, Vars vars,
                                                                 const RetryConfiguration* retry,
                                                                 Tasks::CancellationToken token) override {
    json body{{"id", std::move(id)}, {"vars", VarsJson(vars)}};
    return Authenticate("/v2/account/authenticate/custom", std::move(body), std::move(username), create,
                        Retry(retry), std::move(token));
  }

  Tasks::Task<std::shared_ptr<ISession>> AuthenticateEmailAsync(std::string email, std::string password,
                                                                std::optional<std::string> username, bool create,
                                                                Vars vars, const RetryConfiguration* retry,
                                                                Tasks::CancellationToken token) override {
    json body{{"email", std::move(email)}, {"password", std::move(password)}, {"vars", VarsJson(vars)}};
    return Authenticate("/v2/account/authenticate/email", std::move(body), std::move(username), create,
                        Retry(retry), std::move(token));
  }

  // Not a coroutine itself: Bearer runs before any task exists, so a null session throws straight
  // out of this call instead of through the returned task. The other methods that return
  // Discard(Call(...)) behave the same way.
  Tasks::Task<void> LinkEmailAsync(std::shared_ptr<ISession> session, std::string email, std::string password,
                                   const RetryConfiguration* retry, Tasks::CancellationToken token) override {
    json body{{"email", std::move(email)}, {"password", std::move(password)}};
    return Discard(Call("POST", "/v2/account/link/email", Bearer(session), body.dump(), Retry(retry), token));
  }

  // Authorised by the server key, not by the session's own token, and the refresh token travels in
  // the body.
  Tasks::Task<std::shared_ptr<ISession>> SessionRefreshAsync(std::shared_ptr<ISession> session, Vars vars,
                                                             const RetryConfiguration* retry,
                                                             Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    json body{{"token", session->RefreshToken()}, {"vars", VarsJson(vars)}};
    std::string answer = co_await Call("POST", "/v2/account/session/refresh",
                                       HttpCaller::BasicAuthorization(m_options.serverKey), body.dump(),
                                       Retry(retry), token);
    // The old refresh token is handed on as a fallback, so a session survives an answer that
    // brings only a new auth token.
    co_return MakeSession(answer, session->RefreshToken());
  }

  // Sends both tokens in the body, besides the bearer header that authorises the request.
  Tasks::Task<void> SessionLogoutAsync(std::shared_ptr<ISession> session, const RetryConfiguration* retry,
                                       Tasks::CancellationToken token) override {
    json body{{"token", session->AuthToken()}, {"refresh_token", session->RefreshToken()}};
    return Discard(Call("POST", "/v2/session/logout", Bearer(session), body.dump(), Retry(retry), token));
  }

  // As this is a coroutine, Bearer's exception for a null session is raised inside its body. The
  // retry pointer is turned into a value before the await, so it is not read again once the
  // request is under way.
  Tasks::Task<ApiAccount> GetAccountAsync(std::shared_ptr<ISession> session, const RetryConfiguration* retry,
                                          Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    std::string answer = co_await Call("GET", "/v2/account", Bearer(session), std::nullopt, Retry(retry), token);
    co_return ParseAnswer(answer).get<ApiAccount>();
  }

  Tasks::Task<void> DeleteAccountAsync(std::shared_ptr<ISession> session, const RetryConfiguration* retry,
                                       Tasks::CancellationToken token) override {
    return Discard(Call("DELETE", "/v2/account", Bearer(session), std::nullopt, Retry(retry), token));
  }

  // The parentheses make a JSON string value, and dump() quotes and escapes it: the payload
  // {"a":1} is sent as "{\"a\":1}". An empty payload still sends a body of two quotes, and so a
  // POST, unlike the overload without a payload.
  Tasks::Task<ApiRpc> RpcAsync(std::shared_ptr<ISession> session, std::string id, std::string payload,
                               const RetryConfiguration* retry, Tasks::CancellationToken token) override {
    // The server reads the body as a JSON string holding the payload.
    return Rpc(session, std::move(id), json(std::move(payload)).dump(), Retry(retry), std::move(token));
  }

  Tasks::Task<ApiRpc> RpcAsync(std::shared_ptr<ISession> session, std::string id, const RetryConfiguration* retry,
                               Tasks::CancellationToken token) override {
    return Rpc(session, std::move(id), std::nullopt, Retry(retry), std::move(token));
  }

  Tasks::Task<ApiFriendList> ListFriendsAsync(std::shared_ptr<ISession> session, std::optional<int> state, int limit,
                                              std::string cursor, const RetryConfiguration* retry,
                                              Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    Net::QueryParameters query{{"limit", std::to_string(limit)}};
    // The test is for presence, not for a non-zero value, so state 0 (friends) still filters. With
    // no state the key is left out.
    if (state) query.emplace_back("state", std::to_string(*state));
    // An empty cursor asks for the first page. Later pages pass on the cursor of the previous
    // ApiFriendList.
    if (!cursor.empty()) query.emplace_back("cursor", cursor);
    std::string answer = co_await Call("GET", "/v2/friend?" + Net::BuildQuery(query), Bearer(session), std::nullopt,
                                       Retry(retry), token);
    co_return ParseAnswer(answer).get<ApiFriendList>();
  }

  // The ids and usernames travel in the query and the request has no body. Deleting and blocking
  // build the same query, and differ only in HTTP method or path.
  Tasks::Task<void> AddFriendsAsync(std::shared_ptr<ISession> session, std::vector<std::string> ids,
                                    std::vector<std::string> usernames, const RetryConfiguration* retry,
                                    Tasks::CancellationToken token) override {
    return Discard(Call("POST", "/v2/friend?" + IdsQuery(ids, usernames), Bearer(session), std::nullopt,
                        Retry(retry), token));
  }

  Tasks::Task<void> DeleteFriendsAsync(std::shared_ptr<ISession> session, std::vector<std::string> ids,
                                       std::vector<std::string> usernames, const RetryConfiguration* retry,
                                       Tasks::CancellationToken token) override {
    return Discard(Call("DELETE", "/v2/friend?" + IdsQuery(ids, usernames), Bearer(session), std::nullopt,
                        Retry(retry), token));
  }

  Tasks::Task<void> BlockFriendsAsync(std::shared_ptr<ISession> session, std::vector<std::string> ids,
                                      std::vector<std::string> usernames, const RetryConfiguration* retry,
                                      Tasks::CancellationToken token) override {
    return Discard(Call("POST", "/v2/friend/block?" + IdsQuery(ids, usernames), Bearer(session), std::nullopt,
                        Retry(retry), token));
  }

  Tasks::Task<std::vector<ApiStorageObject>> ReadStorageObjectsAsync(std::shared_ptr<ISession> session,
                                                                     std::vector<ApiReadStorageObjectId> ids,
                                                                     const RetryConfiguration* retry,
                                                                     Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    // The vector is converted element by element through to_json for ApiReadStorageObjectId, and
    // the array is wrapped in an object under object_ids. The answer is wrapped likewise, under
    // objects.
    json body{{"object_ids", ids}};
    std::string answer = co_await Call("POST", "/v2/storage", Bearer(session), body.dump(), Retry(retry), token);
    co_return Json::List<ApiStorageObject>(ParseAnswer(answer), "objects");
  }

  Tasks::Task<std::vector<ApiStorageObjectAck>> WriteStorageObjectsAsync(std::shared_ptr<ISession> session,
                                                                         std::vector<ApiWriteStorageObject> objects,
                                                                         const RetryConfiguration* retry,
                                                                         Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    // Each object's version and permissions are left out when unset, as its to_json decides. The
    // acks are returned as the server lists them, without being matched to the objects sent.
    json body{{"objects", objects}};
    std::string answer = co_await Call("PUT", "/v2/storage", Bearer(session), body.dump(), Retry(retry), token);
    co_return Json::List<ApiStorageObjectAck>(ParseAnswer(answer), "acks");
  }

  // Only the exact scheme https gives wss; anything else gives ws. With useMainThread the
  // synchronization context is taken from the calling thread at this moment, so call it on the
  // thread whose context is wanted.
  std::shared_ptr<ISocket> NewSocket(bool useMainThread) override {
    std::string scheme = m_options.scheme == "https" ? "wss" : "ws";
    return CreateSocket(scheme + "://" + HostPart() + ":" + std::to_string(m_options.port), m_webSockets,
                        useMainThread ? SynchronizationContext::Current() : nullptr, m_options.pingInterval,
                        m_options.timeout, m_options.sendTimeout);
  }

 private:
  // A colon is taken as the sign of an IPv6 literal, which a URL needs in brackets to tell it from
  // the port. The host option must therefore come bare, without a port or brackets of its own.
  std::string HostPart() const {
    return m_options.host.find(':') != std::string::npos ? "[" + m_options.host + "]" : m_options.host;
  }

  // A configuration given with the call replaces the global one as a whole; the two are not
  // merged.
  RetryConfiguration Retry(const RetryConfiguration* retry) const {
    return retry ? *retry : GlobalRetryConfiguration();
  }

  static std::string Bearer(const std::shared_ptr<ISession>& session) {
    if (!session) throw Tasks::ArgumentNullException("session");
    return HttpCaller::BearerAuthorization(session->AuthToken());
  }

  // The arguments are taken by value so that they live in the coroutine frame across the await.
  // Holding self keeps m_http alive until the answer arrives, even if the caller lets go of the
  // client. ConfigureAwait(false) means the rest need not resume on the caller's context.
  Tasks::Task<std::string> Call(std::string method, std::string path, std::string authorization,
                                std::optional<std::string> body, RetryConfiguration retry,
                                Tasks::CancellationToken token) {
    auto self = shared_from_this();
    co_return co_await m_http.SendAsync(std::move(method), std::move(path), std::move(authorization),
                                        std::move(body), std::move(retry), std::move(token))
        .ConfigureAwait(false);
  }

  // Drops the answer's text but not its failure, which the await rethrows into the returned task.
  // It needs no hold on the client, since the awaited Call has its own.
  static Tasks::Task<void> Discard(Tasks::Task<std::string> call) { co_await call.ConfigureAwait(false); }

  Tasks::Task<std::shared_ptr<ISession>> Authenticate(std::string path, json body, std::optional<std::string> username,
                                                      bool create, RetryConfiguration retry,
                                                      Tasks::CancellationToken token) {
    auto self = shared_from_this();
    Net::QueryParameters query{{"create", BoolText(create)}};
    // A username that is present but empty is still sent; only a missing one leaves the parameter
    // out.
    if (username) query.emplace_back("username", *username);
    std::string answer = co_await Call("POST", path + "?" + Net::BuildQuery(query),
                                       HttpCaller::BasicAuthorization(m_options.serverKey), body.dump(),
                                       std::move(retry), token);
    // A first sign-in has no earlier refresh token to fall back on.
    co_return MakeSession(answer, {});
  }

  // A refresh token in the answer wins over the earlier one: with r1 before, an answer carrying r2
  // gives r2, and an empty one keeps r1. An invalid_argument from building the session is rethrown
  // as ApiResponseException with status 0 and gRPC code -1, so callers handle one error type.
  // ParseAnswer stands outside the try, so its own exceptions pass unchanged.
  static std::shared_ptr<ISession> MakeSession(const std::string& answer, const std::string& previousRefresh) {
    json session = ParseAnswer(answer);
    std::string refresh = Json::String(session, "refresh_token");
    try {
      return std::make_shared<Session>(Json::String(session, "token"), refresh.empty() ? previousRefresh : refresh,
                                       Json::Bool(session, "created"));
    } catch (const std::invalid_argument& e) {
      throw ApiResponseException(0, -1, e.what());
    }
  }

  Tasks::Task<ApiRpc> Rpc(std::shared_ptr<ISession> session, std::string id, std::optional<std::string> body,
                          RetryConfiguration retry, Tasks::CancellationToken token) {
    auto self = shared_from_this();
    // Chosen before body is moved into the call. Whether a body is present decides the method, not
    // whether it has any text.
    std::string method = body ? "POST" : "GET";
    // The id is percent-encoded because it becomes a path segment, where a slash would otherwise
    // split it. It is not moved, as ReadRpcAnswer needs it after the await.
    std::string answer = co_await Call(method, "/v2/rpc/" + Net::PercentEncode(id), Bearer(session), std::move(body),
                                       std::move(retry), token);
    co_return ReadRpcAnswer(answer, id);
  }

  ClientOptions m_options;
  HttpCaller m_http;
  std::shared_ptr<Net::IWebSocketTransport> m_webSockets;
  // Guards m_retry alone. It is mutable so that the const getter can lock it.
  mutable std::mutex m_mutex;
  RetryConfiguration m_retry;
};

}  // namespace

// The way to obtain a client, as the class is local to this source. make_shared is required: on an
// object without a shared owner, shared_from_this throws bad_weak_ptr.
std::shared_ptr<IClient> CreateClient(ClientOptions options, std::shared_ptr<Net::IHttpTransport> http,
                                      std::shared_ptr<Net::IWebSocketTransport> webSockets) {
  return std::make_shared<Client>(std::move(options), std::move(http), std::move(webSockets));
}

}  // namespace Platform::Backend
