// The identity platform's REST API on the paths of its local emulator: custom-token and
// e-mail-link sign-in, account look-up and deletion, and the token refresh. Unlike the
// emulator, only tokens this server signed are taken.

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/identity/IdentityTokens.hpp"
#include "server/http/Routes.hpp"
#include "server/accounts/Users.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

// The router cuts only at slashes, so "accounts:" and the verb added to it form one literal
// segment.
constexpr const char* kAuthPrefix = "/identitytoolkit.googleapis.com/v1/accounts:";

// Thrown by the handlers and their helpers to end a request. The Identity wrapper turns it into a
// 400 answer, so only handlers registered through that wrapper may throw it.
struct IdentityFailure {
  std::string message;
};

// The parser is told not to throw, so malformed JSON comes back as a discarded value. Valid JSON
// that is not an object, such as an array, is refused with the same message.
json IdentityBody(const Request& request) {
  auto body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw IdentityFailure{"INVALID_JSON_PAYLOAD"};
  return body;
}

// Each handler behind the Identity wrapper calls this first, before it reads the body or the
// database. A missing key and a wrong one get the same answer.
void RequireApiKey(const ServerContext& server, const Request& request) {
  auto key = request.Query("key");
  if (!key || !ConstantTimeEquals(*key, server.Options().identityApiKey))
    throw IdentityFailure{"API_KEY_INVALID : API key not valid. Please pass a valid API key."};
}

// The uid of a live ID token, or the platform's own failure.
std::string IdTokenOwner(ServerContext& server, const json& body) {
  std::string token = Json::String(body, "idToken");
  if (token.empty()) throw IdentityFailure{"MISSING_ID_TOKEN"};
  auto claims = server.VerifyIdToken(token);
  if (!claims) throw IdentityFailure{"INVALID_ID_TOKEN"};
  return Json::String(*claims, "user_id");
}

// Makes the identity user on first sign-in; refuses a disabled one.
bool EnsureUser(ServerContext& server, const std::string& uid, const std::string& provider,
                const std::optional<std::string>& email) {
  bool created = false;
  server.Db().Transaction([&] {
    // Three cases come out of this one read: no value means there is no row yet, 0 an enabled
    // user, anything else a disabled one.
    auto disabled = server.Db().QueryInt("SELECT disabled FROM id_users WHERE uid = ?", {uid});
    if (disabled && *disabled != 0) throw IdentityFailure{"USER_DISABLED"};
    std::int64_t now = NowSeconds();
    if (!disabled) {
      // An address given here is stored as verified, so a caller may pass one only after its
      // ownership was proved, as the e-mail link does. Without one the column is NULL and the flag
      // 0.
      server.Db().Execute(
          "INSERT INTO id_users (uid, email, email_verified, provider, create_time, last_login) VALUES (?, ?, ?, ?, ?, ?)",
          {uid, email ? SqlValue(*email) : SqlValue(nullptr), static_cast<std::int64_t>(email ? 1 : 0), provider, now,
           now});
      created = true;
    } else {
      server.Db().Execute("UPDATE id_users SET last_login = ? WHERE uid = ?", {now, uid});
      // A custom-token sign-in passes no address and leaves the stored one alone. The provider
      // column is not updated either: it keeps the value of the first sign-in, which Token later
      // uses for refreshed grants.
      if (email) server.Db().Execute("UPDATE id_users SET email = ?, email_verified = 1 WHERE uid = ?", {*email, uid});
    }
  });
  return created;
}

// Issues a new grant on each call. The lifetime goes out as a decimal string, so 3600 seconds
// becomes "3600". The e-mail-link handler overwrites "kind" afterwards.
json SignInAnswer(ServerContext& server, const std::string& uid, const std::string& provider, bool created) {
  auto grant = IdentityTokens::Issue(server, uid, provider);
  return json{{"kind", "identitytoolkit#VerifyCustomTokenResponse"},
              {"isNewUser", created},
              {"localId", uid},
              {"idToken", grant.idToken},
              {"refreshToken", grant.refreshToken},
              {"expiresIn", std::to_string(grant.expiresIn)}};
}

HttpResponse SignInWithCustomToken(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  json body = IdentityBody(request);
  auto uid = IdentityTokens::VerifyCustomToken(server, Json::String(body, "token"));
  if (!uid) throw IdentityFailure{"INVALID_CUSTOM_TOKEN : The custom token is invalid or was not issued here."};
  bool created = EnsureUser(server, *uid, "custom", std::nullopt);
  return JsonResponse(200, SignInAnswer(server, *uid, "custom", created).dump());
}

HttpResponse SignInWithEmailLink(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  json body = IdentityBody(request);
  std::string email = Json::String(body, "email");
  // The codes were stored under a lowered address, so this one is lowered before the comparison.
  // Blanks are not trimmed here. The cast matters because tolower is undefined for negative char
  // values.
  for (char& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string code = Json::String(body, "oobCode");
  if (code.empty()) throw IdentityFailure{"MISSING_OOB_CODE"};
  // A signed-in caller's ID token asks for the address to be linked to that identity, which
  // keeps its id; checked before the code is spent.
  std::optional<std::string> caller;
  if (!Json::String(body, "idToken").empty()) caller = IdTokenOwner(server, body);
  std::optional<std::string> owner;
  std::int64_t expires = 0;
  // The lookup goes by hash, as the code_hash column holds the digest of the code and not its
  // text.
  server.Db().Query("SELECT email, expires FROM oob_codes WHERE code_hash = ?", {Sha256Hex(code)}, [&](const Row& row) {
    owner = row.Text(0);
    expires = row.Int(1);
  });
  if (!owner || *owner != email) throw IdentityFailure{"INVALID_OOB_CODE"};
  // A wrong address was refused above and leaves the code in place. The row goes before the expiry
  // test, so an expired code is also removed by the attempt that presents it.
  server.Db().Execute("DELETE FROM oob_codes WHERE code_hash = ?", {Sha256Hex(code)});
  // The end is exclusive: a code with expires 1000 still works at 999 and is refused at 1000.
  if (expires <= NowSeconds()) throw IdentityFailure{"EXPIRED_OOB_CODE"};
  // The identity of a known address is the account it belongs to.
  std::optional<std::string> uid = server.Db().QueryText("SELECT uid FROM id_users WHERE email = ?", {email});
  // The address may belong to a back-end account that has no identity row yet. Its custom id
  // becomes the uid, and EnsureUser then makes the row under it.
  if (!uid)
    if (auto user = Users::Find(server.Db(), "email", email); user && user->customId) uid = user->customId;
  // An address that is another identity's stays with it.
  if (caller && uid && *uid != *caller) throw IdentityFailure{"EMAIL_EXISTS"};
  // After the check above, uid is either empty or already the caller's, so this only fills in the
  // case of an address nobody owns yet.
  if (caller) uid = caller;
  if (!uid) uid = NewUuid();
  bool created = EnsureUser(server, *uid, "emailLink", email);
  json answer = SignInAnswer(server, *uid, "emailLink", created);
  answer["kind"] = "identitytoolkit#EmailLinkSigninResponse";
  answer["email"] = email;
  return JsonResponse(200, answer.dump());
}

HttpResponse Lookup(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  std::string uid = IdTokenOwner(server, IdentityBody(request));
  json users = json::array();
  server.Db().Query("SELECT email, email_verified, create_time, last_login, provider FROM id_users WHERE uid = ?", {uid},
                    [&](const Row& row) {
                      // Times are stored in seconds and answered as strings of milliseconds:
                      // 1700000000 becomes "1700000000000".
                      json user{{"localId", uid},
                                {"emailVerified", row.Int(1) != 0},
                                {"customAuth", row.Text(4) == "custom"},
                                {"createdAt", std::to_string(row.Int(2) * 1000)},
                                {"lastLoginAt", std::to_string(row.Int(3) * 1000)}};
                      // The field is left out, not sent as null, for an identity without an
                      // address.
                      if (!row.IsNull(0)) user["email"] = row.Text(0);
                      users.push_back(std::move(user));
                    });
  if (users.empty()) throw IdentityFailure{"USER_NOT_FOUND"};
  return JsonResponse(200, json{{"kind", "identitytoolkit#GetAccountInfoResponse"}, {"users", users}}.dump());
}

HttpResponse Delete(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  std::string uid = IdTokenOwner(server, IdentityBody(request));
  server.Db().Transaction([&] {
    // The devices remembered for its address sign nobody in any more.
    if (auto email = server.Db().QueryText("SELECT email FROM id_users WHERE uid = ?", {uid}))
      server.Db().Execute("DELETE FROM email_device_secrets WHERE email = ?", {*email});
    // This must come after the address was read from the same row; otherwise the device secrets
    // kept under that address could not be found.
    server.Db().Execute("DELETE FROM id_users WHERE uid = ?", {uid});
    server.Db().Execute("DELETE FROM id_refresh WHERE uid = ?", {uid});
    server.Db().Execute("DELETE FROM device_secrets WHERE account_id = ?", {uid});
  });
  // Runs after the transaction has returned, so it is skipped when the deletion throws.
  server.AccountGone(uid);
  return JsonResponse(200, json{{"kind", "identitytoolkit#DeleteAccountResponse"}}.dump());
}

// Trades a refresh token for a new grant and drops the old token.
HttpResponse Token(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  // JSON or a form body, as the REST API takes both.
  std::string grantType, refreshToken;
  auto body = json::parse(request.body, nullptr, false);
  if (body.is_object()) {
    grantType = Json::String(body, "grant_type");
    refreshToken = Json::String(body, "refresh_token");
  } else {
    // A form body has no leading question mark, so one is added to make it read like the query
    // part of a URL.
    for (const auto& [name, value] : Platform::Net::ParseQuery("?" + request.body)) {
      if (name == "grant_type") grantType = value;
      if (name == "refresh_token") refreshToken = value;
    }
  }
  if (grantType != "refresh_token") throw IdentityFailure{"INVALID_GRANT_TYPE"};
  if (refreshToken.empty()) throw IdentityFailure{"MISSING_REFRESH_TOKEN"};
  auto uid = IdentityTokens::RefreshOwner(server, refreshToken);
  if (!uid) throw IdentityFailure{"INVALID_REFRESH_TOKEN"};
  // A disabled user yields no row here and so gets the same answer as a deleted one.
  auto provider = server.Db().QueryText("SELECT provider FROM id_users WHERE uid = ? AND disabled = 0", {*uid});
  if (!provider) throw IdentityFailure{"USER_NOT_FOUND"};
  // The old token is dropped only after all checks have passed, so a refused refresh does not use
  // it up.
  server.Db().Execute("DELETE FROM id_refresh WHERE token_hash = ?", {Sha256Hex(refreshToken)});
  auto grant = IdentityTokens::Issue(server, *uid, *provider);
  // The ID token also serves as the access token, so both fields carry the same string.
  return JsonResponse(200, json{{"id_token", grant.idToken},
                                {"access_token", grant.idToken},
                                {"expires_in", std::to_string(grant.expiresIn)},
                                {"refresh_token", grant.refreshToken},
                                {"token_type", "Bearer"},
                                {"user_id", *uid},
                                {"project_id", server.Options().identityProject}}
                               .dump());
}

// Lists the pending codes of one table, and only when the server is set to expose them. It refuses
// with ApiError, not IdentityFailure, and so is registered without the Identity wrapper.
HttpResponse Codes(ServerContext& server, Request& request, const char* table, const char* field) {
  if (!server.Options().exposeEmailCodes || request.params.at("project") != server.Options().identityProject)
    throw ApiError(Grpc::NotFound, "Not found");
  json codes = json::array();
  // A table name cannot be a bound SQL parameter, so it is joined into the text. Pass only
  // constants here, never anything taken from a request.
  server.Db().Query(std::string("SELECT email, code FROM ") + table, {}, [&](const Row& row) {
    codes.push_back(json{{"email", row.Text(0)}, {field, row.Text(1)}});
  });
  // The list is named by adding an "s" to the field: "code" gives "codes", "oobCode" gives
  // "oobCodes".
  return JsonResponse(200, json{{std::string(field) + "s", codes}}.dump());
}

// Adapts a handler to the router's signature. The server is captured by reference and must outlive
// the router's routes. Other exceptions, ApiError among them, pass through to the caller of
// Dispatch.
template <typename Handler>
RouteHandler Identity(ServerContext& server, Handler handler) {
  return [&server, handler](Request& request) {
    try {
      return handler(server, request);
    } catch (const IdentityFailure& failure) {
      return IdentityErrorResponse(400, failure.message);
    }
  };
}

}  // namespace

// The sign-in, account and token paths have three segments and use POST, so the
// "/{project}/{region}/{name}" route of RegisterIdentityFunctionRoutes fits them too. The first
// match wins, so these routes must be added before that one.
void RegisterIdentityRoutes(Router& router, ServerContext& server) {
  std::string prefix = kAuthPrefix;
  router.Add("POST", prefix + "signInWithCustomToken", Identity(server, SignInWithCustomToken));
  router.Add("POST", prefix + "signInWithEmailLink", Identity(server, SignInWithEmailLink));
  router.Add("POST", prefix + "lookup", Identity(server, Lookup));
  router.Add("POST", prefix + "delete", Identity(server, Delete));
  router.Add("POST", "/securetoken.googleapis.com/v1/token", Identity(server, Token));
  router.Add("GET", "/emulator/v1/projects/{project}/emailCodes",
             [&server](Request& r) { return Codes(server, r, "email_codes", "code"); });
  router.Add("GET", "/emulator/v1/projects/{project}/oobCodes",
             [&server](Request& r) { return Codes(server, r, "oob_codes", "oobCode"); });
}

}  // namespace Server
