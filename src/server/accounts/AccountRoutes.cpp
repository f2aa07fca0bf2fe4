// Sign-in, sessions and the account itself (the game back-end's /v2/account surface).
//
// No identity is taken on the caller's word: a custom-id sign-in needs an ID token of this
// back-end's identity service for that account (vars.firebase_token), an e-mail sign-in or
// link a token whose address is verified. The shared legacy password is accepted only where
// the server was started with it.

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/accounts/Auth.hpp"
#include "server/store/Crypto.hpp"
#include "server/http/Routes.hpp"
#include "server/accounts/Users.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

// Keeps only the string entries of the body's vars, so {"a":"x","b":1} becomes {"a":"x"}, and
// anything but an object gives an empty result. The sign-in calls look for the identity token here
// and issue the session with the same set.
json Vars(const json& body) {
  json vars = json::object();
  const auto& given = Json::Member(body, "vars");
  if (given.is_object())
    for (const auto& [key, value] : given.items())
      if (value.is_string()) vars[key] = value;
  return vars;
}

// Creating is the default: only the exact text "false" turns it off, so create=0 or create=False
// still creates.
bool CreateFlag(const Request& request) {
  auto create = request.Query("create");
  return !create || *create != "false";
}

// With no token the result is empty and the verifier is not asked. The custom-id sign-in refuses
// an empty result outright, while the e-mail calls can still fall back on the legacy password.
std::optional<json> IdentityOf(ServerContext& server, const json& vars) {
  std::string token = Json::String(vars, "firebase_token");
  if (token.empty()) return std::nullopt;
  return server.VerifyIdToken(token);
}

// An unverified address reads as an empty string, the same as none. A caller must therefore test
// for empty or compare with an address that has passed CheckEmail, which is never empty.
std::string VerifiedEmail(const json& identity) {
  return Json::Bool(identity, "email_verified") ? Json::String(identity, "email") : std::string{};
}

// The vars go into the session with the user, which is how LinkEmail can later find the identity
// token in session.vars.
HttpResponse SessionAnswer(ServerContext& server, const UserRecord& user, const json& vars, bool created) {
  TokenPair pair = server.Sessions().Issue(user.id, user.username, vars);
  return JsonResponse(200, json{{"created", created}, {"token", pair.token}, {"refresh_token", pair.refreshToken}}.dump());
}

// The stored address and the one looked up both pass through here, so letter case in a request
// does not matter. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which bytes outside ASCII can be.
std::string NormalisedEmail(std::string email) {
  for (char& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return email;
}

// Checks the shape only: 3 to 255 bytes, with something on both sides of the first '@'. "a@b"
// passes; "@ab" and "ab@" do not.
void CheckEmail(const std::string& email) {
  auto at = email.find('@');
  if (email.size() < 3 || email.size() > 255 || at == std::string::npos || at == 0 || at == email.size() - 1)
    throw ApiError(Grpc::InvalidArgument, "Invalid email address format.");
}

// When the option is not set, no password matches, not even an empty one. The constant-time
// comparison keeps the time taken from telling how much of a guess was right.
bool LegacyPasswordMatches(const ServerContext& server, const std::string& password) {
  const auto& legacy = server.Options().legacyEmailPassword;
  return legacy && ConstantTimeEquals(*legacy, password);
}

// Asked only when no user has the custom id yet. A verified address may claim such an id only if
// neither of these tables knows it.
bool IdHeldElsewhere(ServerContext& server, const std::string& id) {
  return server.Db().QueryInt("SELECT 1 FROM id_users WHERE uid = ?", {id}).has_value() ||
         server.Db().QueryInt("SELECT 1 FROM device_secrets WHERE account_id = ?", {id}).has_value();
}

HttpResponse AuthenticateCustom(ServerContext& server, Request& request) {
  Auth::RequireServerKey(server, request);
  json body = JsonBody(request);
  std::string id = Json::String(body, "id");
  // The limits count bytes, not characters, and apply before any lookup.
  if (id.size() < 6 || id.size() > 128) throw ApiError(Grpc::InvalidArgument, "Custom ID invalid, must be 6-128 bytes.");
  json vars = Vars(body);
  auto identity = IdentityOf(server, vars);
  if (!identity) throw ApiError(Grpc::Unauthenticated, "Identity token invalid");
  auto user = Users::Find(server.Db(), "custom_id", id);
  // The token speaks for this account, or for a verified address that owns it, or will own
  // it while no other identity or device holds the id.
  std::string email = VerifiedEmail(*identity);
  bool vouched = Json::String(*identity, "user_id") == id ||
                 (!email.empty() && (user ? user->email && *user->email == email : !IdHeldElsewhere(server, id)));
  if (!vouched) throw ApiError(Grpc::PermissionDenied, "Identity token does not match the account");
  if (user) return SessionAnswer(server, *user, vars, false);
  // Reached only for a vouched caller with no account yet; an existing account has been answered
  // above without looking at the flag.
  if (!CreateFlag(request)) throw ApiError(Grpc::NotFound, "User account not found.");
  UserRecord created = Users::Create(server.Db(), id, request.Query("username"));
  return SessionAnswer(server, created, vars, true);
}

HttpResponse AuthenticateEmail(ServerContext& server, Request& request) {
  Auth::RequireServerKey(server, request);
  json body = JsonBody(request);
  std::string email = NormalisedEmail(Json::String(body, "email"));
  CheckEmail(email);
  json vars = Vars(body);
  auto identity = IdentityOf(server, vars);
  // Either proof is enough. The result is kept rather than acted on here because a missing account
  // that may not be created is answered NotFound first.
  bool proven = (identity && VerifiedEmail(*identity) == email) ||
                LegacyPasswordMatches(server, Json::String(body, "password"));
  auto user = Users::Find(server.Db(), "email", email);
  if (!user) {
    if (!CreateFlag(request)) throw ApiError(Grpc::NotFound, "User account not found.");
    if (!proven) throw ApiError(Grpc::Unauthenticated, "Invalid credentials.");
    // An account born from an e-mail sign-in has no custom id. The address is written by the
    // update that follows, and the record in memory, made before it, is then brought in line with
    // the row.
    UserRecord created = Users::Create(server.Db(), std::nullopt, request.Query("username"));
    server.Db().Execute("UPDATE users SET email = ?, verify_time = ? WHERE id = ?", {email, NowSeconds(), created.id});
    created.email = email;
    return SessionAnswer(server, created, vars, true);
  }
  if (!proven) throw ApiError(Grpc::Unauthenticated, "Invalid credentials.");
  // Comes after the proof, so only someone who has proven the address learns of the ban.
  if (user->disableTime) throw ApiError(Grpc::PermissionDenied, "User account banned.");
  return SessionAnswer(server, *user, vars, false);
}

HttpResponse LinkEmail(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  json body = JsonBody(request);
  std::string email = NormalisedEmail(Json::String(body, "email"));
  CheckEmail(email);
  // The address must be the one the session's identity token verified.
  auto identity = IdentityOf(server, session.vars);
  // The token comes from the session, not from this request's body; only the legacy password is
  // read from the body.
  bool proven = (identity && VerifiedEmail(*identity) == email) ||
                LegacyPasswordMatches(server, Json::String(body, "password"));
  if (!proven) throw ApiError(Grpc::PermissionDenied, "Email address not verified");
  // The lookup and the update share a transaction so that no other account can take the address
  // between them. Linking an address the caller already has passes the check and only renews the
  // times.
  server.Db().Transaction([&] {
    auto owner = Users::Find(server.Db(), "email", email);
    if (owner && owner->id != session.userId) throw ApiError(Grpc::AlreadyExists, "Email is already in use.");
    server.Db().Execute("UPDATE users SET email = ?, verify_time = ?, update_time = ? WHERE id = ?",
                        {email, NowSeconds(), NowSeconds(), session.userId});
  });
  return JsonResponse(200, "{}");
}

HttpResponse Refresh(ServerContext& server, Request& request) {
  Auth::RequireServerKey(server, request);
  json body = JsonBody(request);
  std::string token = Json::String(body, "token");
  if (token.empty()) throw ApiError(Grpc::InvalidArgument, "Refresh token is required.");
  json vars = Vars(body);
  // Vars replace the session's only if at least one string entry is left after filtering.
  // {"vars":{}} and {"vars":{"n":1}} both come out empty, so nullptr is passed on instead.
  bool replaceVars = body.contains("vars") && body["vars"].is_object() && !vars.empty();
  auto claims = server.Sessions().VerifyRefresh(token);
  // The user is looked up as well, so a refresh token that has outlived its account is refused.
  if (!claims || !Users::Find(server.Db(), "id", claims->userId))
    throw ApiError(Grpc::Unauthenticated, "Refresh token invalid or expired.");
  auto pair = server.Sessions().Refresh(token, replaceVars ? &vars : nullptr);
  // The refresh itself can still refuse a token that verified just above; the answer is the same.
  if (!pair) throw ApiError(Grpc::Unauthenticated, "Refresh token invalid or expired.");
  return JsonResponse(200, json{{"created", false}, {"token", pair->token}, {"refresh_token", pair->refreshToken}}.dump());
}

HttpResponse Logout(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  // JsonBody refuses empty text, so a logout without a body has to be let through here.
  json body = request.body.empty() ? json::object() : JsonBody(request);
  // Tokens named in the body are revoked only when they are the caller's own.
  for (const char* field : {"token", "refresh_token"}) {
    std::string token = Json::String(body, field);
    if (token.empty()) continue;
    // The field name picks the verifier, as access and refresh tokens are checked by different
    // calls. A token that fails is passed over without an error, and the logout goes on.
    auto claims = std::string(field) == "token" ? server.Sessions().Verify(token) : server.Sessions().VerifyRefresh(token);
    if (claims && claims->userId == session.userId) {
      server.Sessions().Revoke(claims->sessionId);
      server.Realtime().CloseSession(claims->sessionId, "logged out");
    }
  }
  // The caller's own session ends whatever the body named, and its realtime connection is closed
  // with it.
  server.Sessions().Revoke(session.sessionId);
  server.Realtime().CloseSession(session.sessionId, "logged out");
  return JsonResponse(200, "{}");
}

HttpResponse GetAccount(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  auto user = Users::Find(server.Db(), "id", session.userId);
  // A token can still verify after its account's row is gone, so the lookup may find nothing.
  if (!user) throw ApiError(Grpc::NotFound, "Account not found.");
  return JsonResponse(200, Users::ApiAccount(*user).dump());
}

HttpResponse DeleteAccount(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  Users::Delete(server, session.userId);
  return JsonResponse(200, "{}");
}

}  // namespace

// Outside the unnamed namespace, so other route files can call it. Parsing with exceptions off
// gives a discarded value for bad or empty text; that, an array or a bare value is answered
// InvalidArgument.
json JsonBody(const Request& request) {
  auto body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw ApiError(Grpc::InvalidArgument, "Malformed JSON body.");
  return body;
}

void RegisterAccountRoutes(Router& router, ServerContext& server) {
  // Adapts a handler to the router's one-argument form. The server is captured by reference, so it
  // must outlive the router's routes.
  auto route = [&server](auto handler) { return [&server, handler](Request& request) { return handler(server, request); }; };
  router.Add("POST", "/v2/account/authenticate/custom", route(AuthenticateCustom));
  router.Add("POST", "/v2/account/authenticate/email", route(AuthenticateEmail));
  router.Add("POST", "/v2/account/link/email", route(LinkEmail));
  router.Add("POST", "/v2/account/session/refresh", route(Refresh));
  router.Add("POST", "/v2/session/logout", route(Logout));
  router.Add("GET", "/v2/account", route(GetAccount));
  router.Add("DELETE", "/v2/account", route(DeleteAccount));
}

}  // namespace Server
