/*
 * Signs users in over the identity platform's REST API, keeps their tokens fresh and calls the
 * project's cloud functions. Both sign-ins post their proof, then hand the answer to SignedIn,
 * which builds a user from its tokens, looks the account up and only then makes it the current
 * user. Client and users share one constant set of endpoints, so a user can still refresh its
 * token after the client is gone. The client owns its current user, while the user refers back
 * weakly, just to sign out after a deletion. Each has its own mutex, which is not held while a
 * request is awaited.
 */
#include "platform/vendors/identity/IdentityClient.hpp"

#include <atomic>
#include <chrono>
#include <mutex>

#include "platform/net/HttpRequestException.hpp"
#include "platform/net/Jwt.hpp"
#include "platform/net/Url.hpp"

namespace Platform::Identity {

namespace {

using nlohmann::json;

// Unix time in whole seconds, the unit of a JWT's "exp" claim, which it is compared with.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A missing key and a value of another type both give an empty string, so callers test for empty
// alone.
std::string StringField(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// What the client and its users share: the endpoints and the transport.
struct Endpoints {
  IdentityClientOptions options;
  std::shared_ptr<Net::IHttpTransport> http;

  // Posts JSON; answers the parsed 2xx body, throws IdentityException for an error answer.
  Tasks::Task<json> PostAsync(std::string url, json body, Tasks::CancellationToken token) const {
    Net::HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.timeout = options.timeout;
    request.headers.Set("Content-Type", "application/json");
    request.body = body.dump();
    Net::HttpResponse response = co_await http->SendAsync(std::move(request), token).ConfigureAwait(false);
    // Parsing without exceptions lets an error answer with an unreadable body still be reported by
    // its HTTP status.
    auto parsed = json::parse(response.body, nullptr, false);
    if (!response.IsSuccess()) {
      // Without an error object the text stays as, say, "HTTP 503", which AuthErrorFromRestMessage
      // turns into Failure.
      std::string message = "HTTP " + std::to_string(response.status);
      if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_object())
        message = StringField(parsed["error"], "message");
      throw IdentityException(AuthErrorFromRestMessage(message), message);
    }
    if (parsed.is_discarded() || !parsed.is_object())
      throw IdentityException(AuthError::Failure, "The identity platform's answer is not a JSON object.");
    co_return parsed;
  }

  // The method follows a colon, not a slash: "lookup" gives
  // <authUrl>/v1/accounts:lookup?key=<key>.
  std::string AccountsUrl(const std::string& method) const {
    return options.authUrl + "/v1/accounts:" + method + "?key=" + Net::PercentEncode(options.apiKey);
  }
  std::string TokenUrl() const { return options.tokenUrl + "/v1/token?key=" + Net::PercentEncode(options.apiKey); }
};

class IdentityClient;

// Must be owned by a shared_ptr, since its coroutines call shared_from_this. The mutex guards the
// tokens and what was read from them.
class IdentityUser final : public IIdentityUser, public std::enable_shared_from_this<IdentityUser> {
 public:
  IdentityUser(std::shared_ptr<const Endpoints> endpoints, std::weak_ptr<IdentityClient> client, std::string idToken,
               std::string refreshToken)
      : m_endpoints(std::move(endpoints)), m_client(std::move(client)) {
    // Throws when the ID token cannot be read, so no user exists without readable claims.
    SetTokens(std::move(idToken), std::move(refreshToken));
  }

  std::string UserId() const override {
    std::lock_guard lock(m_mutex);
    return m_userId;
  }
  std::optional<std::string> Email() const override {
    std::lock_guard lock(m_mutex);
    return m_email;
  }
  bool IsEmailVerified() const override {
    std::lock_guard lock(m_mutex);
    return m_emailVerified;
  }
  bool IsNewUser() const override { return m_isNewUser; }
  void SetNewUser(bool created) { m_isNewUser = created; }

  Tasks::Task<std::string> GetIdTokenAsync(bool forceRefresh, Tasks::CancellationToken token) override {
    // Keeps the user alive until the coroutine ends, even if a sign-out drops the client's
    // reference during the request.
    auto self = shared_from_this();
    std::string refreshToken;
    {
      std::lock_guard lock(m_mutex);
      // A token with 301 seconds left is returned as it is; with 300 left it is refreshed.
      if (!forceRefresh && m_expireTime - Now() > 300) co_return m_idToken;
      refreshToken = m_refreshToken;
    }
    json body{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}};
    json answer = co_await m_endpoints->PostAsync(m_endpoints->TokenUrl(), std::move(body), token);
    std::string idToken = StringField(answer, "id_token");
    if (idToken.empty()) throw IdentityException(AuthError::Failure, "The token answer carried no ID token.");
    std::string newRefresh = StringField(answer, "refresh_token");
    // An answer without a new refresh token keeps the one just used, so later refreshes still have
    // one.
    SetTokens(idToken, newRefresh.empty() ? refreshToken : newRefresh);
    co_return idToken;
  }

  // Defined below IdentityClient, because it calls a method of that class, which is only declared
  // here.
  Tasks::Task<void> DeleteAsync(Tasks::CancellationToken token) override;

  // Reads e-mail and verification from the platform's record of the account.
  Tasks::Task<void> LookUpAsync(Tasks::CancellationToken token) {
    auto self = shared_from_this();
    std::string idToken;
    {
      std::lock_guard lock(m_mutex);
      idToken = m_idToken;
    }
    json body{{"idToken", idToken}};
    json answer = co_await m_endpoints->PostAsync(m_endpoints->AccountsUrl("lookup"), std::move(body), token);
    auto users = answer.find("users");
    // An answer without a usable first record is treated as an account that does not exist, which
    // makes the sign-in fail.
    if (users == answer.end() || !users->is_array() || users->empty() || !(*users)[0].is_object())
      throw IdentityException(AuthError::UserNotFound, "USER_NOT_FOUND");
    const json& user = (*users)[0];
    std::lock_guard lock(m_mutex);
    // A record without an e-mail leaves the address taken from the token's claims.
    if (auto email = StringField(user, "email"); !email.empty()) m_email = email;
    // Unlike the e-mail, a missing flag does overwrite: the account then counts as unverified
    // whatever the token claimed.
    m_emailVerified = user.value("emailVerified", false);
  }

 private:
  // Replaces both tokens and what the claims say in one locked step. The claims are read first, so
  // an unreadable token throws before anything changes and the former tokens stay. An e-mail or
  // verification claim that is absent leaves the earlier value.
  void SetTokens(std::string idToken, std::string refreshToken) {
    auto claims = Net::JwtClaims(idToken);
    if (!claims) throw IdentityException(AuthError::InvalidUserToken, "The ID token cannot be read.");
    std::lock_guard lock(m_mutex);
    m_idToken = std::move(idToken);
    m_refreshToken = std::move(refreshToken);
    m_userId = StringField(*claims, "user_id");
    if (m_userId.empty()) m_userId = StringField(*claims, "sub");
    auto exp = claims->find("exp");
    // Without a numeric expiry the time is 0, long past, so the next GetIdTokenAsync refreshes
    // instead of trusting the token.
    m_expireTime = exp != claims->end() && exp->is_number() ? exp->get<std::int64_t>() : 0;
    if (auto email = StringField(*claims, "email"); !email.empty()) m_email = email;
    if (auto verified = claims->find("email_verified"); verified != claims->end() && verified->is_boolean())
      m_emailVerified = verified->get<bool>();
  }

  std::shared_ptr<const Endpoints> m_endpoints;
  // Weak because the client holds the user in m_user; a strong pointer back would keep both alive
  // forever.
  std::weak_ptr<IdentityClient> m_client;
  mutable std::mutex m_mutex;
  std::string m_idToken;
  std::string m_refreshToken;
  std::string m_userId;
  std::optional<std::string> m_email;
  bool m_emailVerified = false;
  std::int64_t m_expireTime = 0;
  // Atomic because it is read and set without the mutex.
  std::atomic<bool> m_isNewUser{false};
};

class IdentityClient final : public IIdentityClient, public std::enable_shared_from_this<IdentityClient> {
 public:
  IdentityClient(IdentityClientOptions options, std::shared_ptr<Net::IHttpTransport> http)
      : m_endpoints(std::make_shared<Endpoints>(Endpoints{std::move(options), std::move(http)})) {}

  std::shared_ptr<IIdentityUser> CurrentUser() const override {
    std::lock_guard lock(m_mutex);
    return m_user;
  }

  Tasks::Task<std::shared_ptr<IIdentityUser>> SignInWithCustomTokenAsync(std::string customToken,
                                                                         Tasks::CancellationToken token) override {
    // The client must outlive the awaits below, since SignedIn stores the user in it.
    auto self = shared_from_this();
    if (customToken.empty()) throw IdentityException(AuthError::InvalidCustomToken, "MISSING_CUSTOM_TOKEN");
    json body{{"token", customToken}, {"returnSecureToken", true}};
    json answer = co_await m_endpoints->PostAsync(m_endpoints->AccountsUrl("signInWithCustomToken"),
                                                  std::move(body), token);
    co_return co_await SignedIn(std::move(answer), token);
  }

  Tasks::Task<std::shared_ptr<IIdentityUser>> SignInWithEmailLinkAsync(std::string email, std::string emailLink,
                                                                       Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    std::string oobCode;
    // The loop does not stop at a match, so if the link repeats the parameter the last value
    // counts.
    for (const auto& [name, value] : Net::ParseQuery(emailLink))
      if (name == "oobCode") oobCode = value;
    // A link without a code fails here, before any request, with the same error the platform's
    // INVALID_OOB_CODE maps to.
    if (oobCode.empty()) throw IdentityException(AuthError::InvalidActionCode, "INVALID_OOB_CODE");
    json body{{"email", email}, {"oobCode", oobCode}};
    // With a user signed in, the address is linked to that user, as the identity SDK links an
    // e-mail credential: a guest upgraded to an e-mail account keeps its id.
    if (auto user = CurrentUser()) body["idToken"] = co_await user->GetIdTokenAsync(false, token);
    json answer = co_await m_endpoints->PostAsync(m_endpoints->AccountsUrl("signInWithEmailLink"),
                                                  std::move(body), token);
    co_return co_await SignedIn(std::move(answer), token);
  }

  // Only drops the client's reference: no request is sent, and a user object held by a caller
  // lives on.
  void SignOut() override {
    std::lock_guard lock(m_mutex);
    m_user.reset();
  }

  // Clears the current user only if it is still the one given, so deleting an earlier user does
  // not sign out someone who signed in meanwhile.
  void SignedOut(const IdentityUser* user) {
    std::lock_guard lock(m_mutex);
    if (m_user.get() == user) m_user.reset();
  }

  std::string FunctionUrl(const std::string& name) const override {
    return m_endpoints->options.functionsUrl + "/" + name;
  }

  Tasks::Task<json> CallFunctionAsync(std::string name, json data, Tasks::CancellationToken token) override {
    auto self = shared_from_this();
    Net::HttpRequest request;
    request.method = "POST";
    request.url = FunctionUrl(name);
    request.timeout = m_endpoints->options.timeout;
    request.headers.Set("Content-Type", "application/json");
    // Signed out, the call goes without an Authorization header. A token about to expire is
    // refreshed first, and a failed refresh ends the call before it is sent.
    if (auto user = CurrentUser())
      request.headers.Set("Authorization", "Bearer " + co_await user->GetIdTokenAsync(false, token));
    json body{{"data", std::move(data)}};
    request.body = body.dump();
    Net::HttpResponse response = co_await m_endpoints->http->SendAsync(std::move(request), token).ConfigureAwait(false);
    auto parsed = json::parse(response.body, nullptr, false);
    if (parsed.is_object()) {
      // Checked before the status, so an error object inside a 2xx answer throws too.
      if (auto error = parsed.find("error"); error != parsed.end() && error->is_object())
        throw FunctionsException(StringField(*error, "status"), response.status, StringField(*error, "message"),
                                 error->value("details", json()));
      if (response.IsSuccess()) {
        if (auto result = parsed.find("result"); result != parsed.end()) co_return *result;
        // "data" is accepted in place of "result", but only when "result" is absent.
        if (auto result = parsed.find("data"); result != parsed.end()) co_return *result;
      }
    }
    // Reached when the answer held neither an error object nor a usable result: a 200 without
    // "result" or "data" becomes INTERNAL, a 502 with an HTML page UNKNOWN.
    throw FunctionsException(response.IsSuccess() ? "INTERNAL" : "UNKNOWN", response.status,
                             "Response is not valid JSON object.");
  }

  // Not a coroutine: it hands back the transport's own task and touches no member afterwards, so
  // it needs no reference to itself. The user's ID token is not added; a caller that wants one
  // sent puts it in the headers.
  Tasks::Task<Net::HttpResponse> PostFunctionAsync(std::string name, std::string jsonBody, Net::HttpHeaders headers,
                                                   Tasks::CancellationToken token) override {
    Net::HttpRequest request;
    request.method = "POST";
    request.url = FunctionUrl(name);
    request.timeout = m_endpoints->options.timeout;
    request.headers = std::move(headers);
    // A content type given by the caller wins over the JSON default.
    if (!request.headers.Has("Content-Type")) request.headers.Set("Content-Type", "application/json");
    request.body = std::move(jsonBody);
    return m_endpoints->http->SendAsync(std::move(request), std::move(token));
  }

 private:
  // The common end of both sign-ins.
  Tasks::Task<std::shared_ptr<IIdentityUser>> SignedIn(json answer, Tasks::CancellationToken token) {
    auto self = shared_from_this();
    auto user = std::make_shared<IdentityUser>(m_endpoints, weak_from_this(), StringField(answer, "idToken"),
                                               StringField(answer, "refreshToken"));
    // Without the flag the user keeps the default and counts as not new.
    if (auto created = answer.find("isNewUser"); created != answer.end() && created->is_boolean())
      user->SetNewUser(created->get<bool>());
    // Awaited before the user is stored: if the lookup fails, the sign-in throws and whoever was
    // signed in before stays current.
    co_await user->LookUpAsync(token);
    {
      std::lock_guard lock(m_mutex);
      m_user = user;
    }
    co_return user;
  }

  std::shared_ptr<const Endpoints> m_endpoints;
  mutable std::mutex m_mutex;
  std::shared_ptr<IIdentityUser> m_user;
};

// Signs out only after the platform accepted the deletion; a failed request throws first and
// leaves the user signed in. If the client is already gone there is nothing to clear.
Tasks::Task<void> IdentityUser::DeleteAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  std::string idToken = co_await GetIdTokenAsync(false, token);
  json body{{"idToken", idToken}};
  co_await m_endpoints->PostAsync(m_endpoints->AccountsUrl("delete"), std::move(body), token);
  if (auto client = m_client.lock()) client->SignedOut(this);
}

}  // namespace

std::shared_ptr<IIdentityClient> CreateIdentityClient(IdentityClientOptions options,
                                                      std::shared_ptr<Net::IHttpTransport> http) {
  // The client has to be made as a shared_ptr, or shared_from_this in its methods would throw.
  return std::make_shared<IdentityClient>(std::move(options), std::move(http));
}

}  // namespace Platform::Identity
