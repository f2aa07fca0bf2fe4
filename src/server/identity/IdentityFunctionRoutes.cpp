// The identity project's cloud functions the game calls, under /<project>/<region>/<name>:
// the HTTPS ones that hand out custom tokens and the callable ones of the e-mail code flow.
//
// A custom token is never minted from a bare id or address: a guest account proves itself
// with the device secret made with it (bound by the request that comes before the account
// exists), an e-mail account with an ID token whose address was verified by a mailed code, or,
// on a device where that was done once, with the device's secret for the address that the
// verified request bound. An account that has no secret is never claimed through one.

#include <algorithm>
#include <regex>

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/identity/IdentityTokens.hpp"
#include "server/http/Routes.hpp"
#include "server/accounts/Users.hpp"
#include "server/social/PushRegistrations.hpp"
#include "server/social/PushTemplates.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

// A failure of an HTTPS function: status and body text, as the client's MapHttp reads them.
struct HttpsFailure {
  int status;
  std::string body;
};

// A failure of a callable function, in the callable protocol's form.
struct CallableFailure {
  std::string status;
  std::string message;
};

int CallableHttpStatus(const std::string& status) {
  if (status == "INVALID_ARGUMENT" || status == "FAILED_PRECONDITION") return 400;
  if (status == "UNAUTHENTICATED") return 401;
  if (status == "PERMISSION_DENIED") return 403;
  if (status == "NOT_FOUND") return 404;
  if (status == "RESOURCE_EXHAUSTED") return 429;
  return 500;
}

bool ValidAccountId(const std::string& id) {
  static const std::regex pattern("^[A-Za-z0-9_-]{8,128}$");
  return std::regex_match(id, pattern);
}

std::string Lowered(std::string text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  auto end = text.find_last_not_of(" \t\r\n");
  text = begin == std::string::npos ? std::string{} : text.substr(begin, end - begin + 1);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ValidEmail(const std::string& email) {
  static const std::regex pattern(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
  return email.size() <= 254 && std::regex_match(email, pattern);
}

// A request nonce is spent once, and only by a caller that has proved itself, so nobody can
// fill the table from outside. Old ones are forgotten a few at a time: each spend removes
// more than it adds, and none waits on a sweep of the whole table.
constexpr std::int64_t kNonceSeconds = 86400;
constexpr int kNoncesForgottenPerSpend = 64;

std::string NonceOf(const Request& request) {
  auto nonce = request.headers.Get("X-Request-Nonce");
  static const std::regex pattern("^[0-9a-f]{32}$");
  if (!nonce || !std::regex_match(*nonce, pattern)) throw HttpsFailure{400, "bad_one_time_token"};
  return *nonce;
}

void SpendNonce(ServerContext& server, const std::string& nonce) {
  std::int64_t now = NowSeconds();
  server.Db().Execute(
      "DELETE FROM request_nonces WHERE rowid IN"
      " (SELECT rowid FROM request_nonces WHERE time < ? ORDER BY time LIMIT ?)",
      {now - kNonceSeconds, static_cast<std::int64_t>(kNoncesForgottenPerSpend)});
  try {
    server.Db().Execute("INSERT INTO request_nonces (nonce, time) VALUES (?, ?)", {nonce, now});
  } catch (const DatabaseError&) {
    throw HttpsFailure{409, "replay"};
  }
}

// Whether the id already names an account, on the identity side or the back-end's.
bool AccountExists(ServerContext& server, const std::string& id) {
  return server.Db().QueryInt("SELECT 1 FROM id_users WHERE uid = ?", {id}).has_value() ||
         Users::Find(server.Db(), "custom_id", id).has_value();
}

json TokenAnswer(ServerContext& server, const std::string& uid) {
  return json{{"token", IdentityTokens::MintCustomToken(server, uid)},
              {"expires_in_seconds", IdentityTokens::kCustomTokenSeconds}};
}

json IssueCustomToken(ServerContext& server, const Request& request, const json& body) {
  std::string nonce = NonceOf(request);
  std::string id = Json::String(body, "subscription_uuid");
  if (!ValidAccountId(id)) throw HttpsFailure{400, "bad_subscription_uuid"};
  std::string secret = Json::String(body, "device_secret");
  if (secret.size() < 16 || secret.size() > 256) throw HttpsFailure{400, "bad_device_secret"};
  std::string hash = Sha256Hex(secret);
  server.Db().Transaction([&] {
    auto bound = server.Db().QueryText("SELECT secret_hash FROM device_secrets WHERE account_id = ?", {id});
    if (bound) {
      if (!ConstantTimeEquals(*bound, hash)) throw HttpsFailure{400, "bad_device_secret"};
    } else {
      // Only the device making a new account binds its secret: an e-mail account, or one
      // whose identity was deleted, has none, and offering one must not make it the offerer's.
      if (AccountExists(server, id)) throw HttpsFailure{400, "bad_device_secret"};
      server.Db().Execute("INSERT INTO device_secrets (account_id, secret_hash) VALUES (?, ?)", {id, hash});
    }
    // Spent with the binding: a replayed request binds nothing.
    SpendNonce(server, nonce);
  });
  return TokenAnswer(server, id);
}

json IssueCustomTokenWithEmail(ServerContext& server, const Request& request, const json& body) {
  std::string nonce = NonceOf(request);
  std::string email = Lowered(Json::String(body, "email"));
  if (!ValidEmail(email)) throw HttpsFailure{400, "bad_email"};
  auto bearer = request.Bearer();
  auto claims = bearer ? server.VerifyIdToken(*bearer) : std::nullopt;
  const bool verified = claims && Json::Bool(*claims, "email_verified") && Json::String(*claims, "email") == email;
  std::optional<std::string> secretHash;
  if (const std::string secret = Json::String(body, "device_secret"); !secret.empty()) {
    if (secret.size() < 16 || secret.size() > 256) throw HttpsFailure{400, "bad_device_secret"};
    secretHash = Sha256Hex(secret);
  }
  if (verified && secretHash) {
    server.Db().Execute("INSERT OR IGNORE INTO email_device_secrets (email, secret_hash) VALUES (?, ?)",
                        {email, *secretHash});
  } else if (!verified) {
    const bool known = secretHash && server.Db()
                                         .QueryText("SELECT email FROM email_device_secrets WHERE email = ? AND "
                                                    "secret_hash = ?",
                                                    {email, *secretHash})
                                         .has_value();
    if (!known) throw HttpsFailure{401, "email_not_verified"};
  }
  // The account that owns the address; else the one the caller names, if that one is free.
  std::string uid;
  if (auto user = Users::Find(server.Db(), "email", email); user && user->customId) {
    uid = *user->customId;
  } else if (std::string named = Json::String(body, "subscription_uuid"); !named.empty()) {
    if (!ValidAccountId(named)) throw HttpsFailure{400, "bad_subscription_uuid"};
    if (auto taken = Users::Find(server.Db(), "custom_id", named); taken && taken->email != email)
      throw HttpsFailure{409, "account_taken"};
    // A guest's id stays its device's.
    if (server.Db().QueryInt("SELECT 1 FROM device_secrets WHERE account_id = ?", {named}))
      throw HttpsFailure{409, "account_taken"};
    uid = named;
  } else {
    throw HttpsFailure{404, "no_account"};
  }
  SpendNonce(server, nonce);
  json answer = TokenAnswer(server, uid);
  answer["uid"] = uid;
  return answer;
}

bool EmailInUse(ServerContext& server, const std::string& email) {
  return Users::Find(server.Db(), "email", email).has_value() ||
         server.Db().QueryText("SELECT uid FROM id_users WHERE email = ?", {email}).has_value();
}

// Wrong codes are counted twice. A code takes emailCodeAttempts wrong ones and is burnt then,
// so the owner who asks for a new code can sign in with it whatever others guessed before.
// The address counts them across its codes too: once it has had emailCodeAttempts, it waits,
// twice as long each time, and a code mailed while it waits takes a single try, so guessing
// costs the guesser a mail to the owner per guess.
class EmailCodeGuard {
 public:
  EmailCodeGuard(ServerContext& server, std::string email) : m_server(server), m_email(std::move(email)) {}

  bool Waiting() const {
    return m_server.Db()
        .QueryInt("SELECT 1 FROM email_code_guard WHERE email = ? AND locked_until > ?", {m_email, NowSeconds()})
        .has_value();
  }

  // Counts a wrong code against the address; true when that began a wait.
  bool Failed() {
    Database& db = m_server.Db();
    constexpr std::int64_t kLongestWait = 86400;
    return db.Transaction([&] {
      std::int64_t now = NowSeconds();
      db.Execute("INSERT INTO email_code_guard (email) VALUES (?) ON CONFLICT(email) DO NOTHING", {m_email});
      // A day after the last wait ended, the waits start short again.
      db.Execute("UPDATE email_code_guard SET lockouts = 0 WHERE email = ? AND locked_until > 0 AND locked_until < ?",
                 {m_email, now - kLongestWait});
      db.Execute("UPDATE email_code_guard SET failures = failures + 1 WHERE email = ?", {m_email});
      auto failures = db.QueryInt("SELECT failures FROM email_code_guard WHERE email = ?", {m_email}).value_or(0);
      if (failures < m_server.Options().emailCodeAttempts) return false;
      auto lockouts = db.QueryInt("SELECT lockouts FROM email_code_guard WHERE email = ?", {m_email}).value_or(0);
      std::int64_t wait = m_server.Options().emailCodeCooldown.count();
      for (std::int64_t i = 0; i < lockouts && wait < kLongestWait; ++i) wait *= 2;
      db.Execute(
          "UPDATE email_code_guard SET failures = 0, lockouts = lockouts + 1, locked_until = ? WHERE email = ?",
          {now + std::min(wait, kLongestWait), m_email});
      return true;
    });
  }

  void Passed() { m_server.Db().Execute("DELETE FROM email_code_guard WHERE email = ?", {m_email}); }

 private:
  ServerContext& m_server;
  std::string m_email;
};

std::string NewEmailCode(const ServerOptions& options) {
  int digits = std::clamp(options.emailCodeDigits, 4, 9);
  std::uint32_t bound = 1;
  for (int i = 0; i < digits; ++i) bound *= 10;
  std::string code = std::to_string(RandomBelow(bound));
  return std::string(static_cast<std::size_t>(digits) - code.size(), '0') + code;
}

json SendLinkEmail(ServerContext& server, const json& data) {
  std::string email = Lowered(Json::String(data, "email"));
  if (!ValidEmail(email)) throw CallableFailure{"INVALID_ARGUMENT", "Error: The email address is improperly formatted."};
  if (Json::Bool(data, "checkEmail") && !EmailInUse(server, email))
    throw CallableFailure{"NOT_FOUND", "Error: There is no user record corresponding to the provided identifier."};
  // Never refused: a wait only leaves the new code fewer tries. A code counts the tries it
  // has used, so one mailed during a wait starts with all but one used.
  const int attempts = std::max(1, server.Options().emailCodeAttempts);
  const int used = EmailCodeGuard(server, email).Waiting() ? attempts - 1 : 0;
  // The client still asks for a 4-digit code; the length is the server's to choose.
  std::string code = NewEmailCode(server.Options());
  server.Db().Execute(
      "INSERT INTO email_codes (email, code_hash, expires, attempts, code) VALUES (?, ?, ?, ?, ?)"
      " ON CONFLICT(email) DO UPDATE SET code_hash = excluded.code_hash, expires = excluded.expires,"
      " attempts = excluded.attempts, code = excluded.code",
      {email, Sha256Hex(email + ":" + code), NowSeconds() + server.Options().emailCodeLifetime.count(),
       static_cast<std::int64_t>(used), server.Options().exposeEmailCodes ? code : std::string{}});
  return json{{"response", "ok"}};
}

// Error numbers of the answer, as the client's authentication errors count them.
constexpr int kRateLimited = 4, kInvalidCode = 5, kExpired = 12;

json VerifyEmailCode(ServerContext& server, const json& data) {
  std::string email = Lowered(Json::String(data, "email"));
  std::string code = Json::String(data, "code");
  std::optional<std::string> hash;
  std::int64_t expires = 0;
  server.Db().Query("SELECT code_hash, expires FROM email_codes WHERE email = ?", {email}, [&](const Row& row) {
    hash = row.Text(0);
    expires = row.Int(1);
  });
  if (!hash) return json{{"error", kInvalidCode}, {"message", "Invalid code"}};
  if (expires <= NowSeconds()) {
    server.Db().Execute("DELETE FROM email_codes WHERE email = ?", {email});
    return json{{"error", kExpired}, {"message", "Code expired"}};
  }
  EmailCodeGuard guard(server, email);
  if (!ConstantTimeEquals(*hash, Sha256Hex(email + ":" + code))) {
    // The code that was guessed at goes when its tries are used up, or when the address's
    // wait begins on it; the next code mailed is untouched by these guesses.
    Database& db = server.Db();
    const bool burnt = db.Transaction([&] {
      const bool waitBegan = guard.Failed();
      db.Execute("UPDATE email_codes SET attempts = attempts + 1 WHERE email = ? AND code_hash = ?", {email, *hash});
      auto used = db.QueryInt("SELECT attempts FROM email_codes WHERE email = ? AND code_hash = ?", {email, *hash});
      if (!waitBegan && used && *used < server.Options().emailCodeAttempts) return false;
      db.Execute("DELETE FROM email_codes WHERE email = ? AND code_hash = ?", {email, *hash});
      return true;
    });
    if (burnt) return json{{"error", kRateLimited}, {"message", "Too many attempts"}};
    return json{{"error", kInvalidCode}, {"message", "Invalid code"}};
  }
  // A code burnt or replaced since it was read signs nobody in.
  if (server.Db().Execute("DELETE FROM email_codes WHERE email = ? AND code_hash = ?", {email, *hash}) == 0)
    return json{{"error", kInvalidCode}, {"message", "Invalid code"}};
  guard.Passed();
  std::string oob = RandomHex(24);
  server.Db().Execute("INSERT INTO oob_codes (code_hash, email, expires, code) VALUES (?, ?, ?, ?)",
                      {Sha256Hex(oob), email, NowSeconds() + server.Options().emailLinkLifetime.count(),
                       server.Options().exposeEmailCodes ? oob : std::string{}});
  std::string link = "https://" + server.Options().identityProject + ".firebaseapp.com/__/auth/action?mode=signIn&oobCode=" +
                     oob + "&apiKey=" + Platform::Net::PercentEncode(server.Options().identityApiKey);
  return json{{"linkUrl", link}, {"error", 0}, {"message", ""}};
}

json SetCustomClaims(ServerContext& server, const std::optional<json>& caller, const json& data) {
  if (!caller) throw CallableFailure{"UNAUTHENTICATED", "The function must be called while authenticated."};
  const auto& allowSpam = Json::Member(data, "allow_spam");
  if (!allowSpam.is_boolean()) throw CallableFailure{"INVALID_ARGUMENT", "allow_spam must be a boolean."};
  std::string uid = Json::String(*caller, "user_id");
  server.Db().Transaction([&] {
    auto stored = server.Db().QueryText("SELECT claims FROM id_users WHERE uid = ?", {uid});
    json claims = stored ? json::parse(*stored, nullptr, false) : json::object();
    if (!claims.is_object()) claims = json::object();
    claims["allow_spam"] = allowSpam;
    server.Db().Execute("UPDATE id_users SET claims = ? WHERE uid = ?", {claims.dump(), uid});
  });
  return json{{"response", "ok"}};
}

// A push refusal in the callable protocol's form.
template <typename Call>
auto Registration(Call&& call) {
  try {
    return call();
  } catch (const Push::PushRefusal& refusal) {
    throw CallableFailure{refusal.status, refusal.message};
  }
}

// A push notice from one player to another. The sender is the ID token's account, never a
// payload's id or the shared "pwd", and a notice goes only to a friend or to a rival (someone
// in a challenge the receiver took up), never to one who blocked the sender. Its words are
// the game's (PushTemplates). It is kept, and handed to the push service for each of the
// receiver's devices; a receiver without a device for the game is answered 404.
bool Related(Database& db, const std::string& sender, const std::string& target) {
  if (db.QueryInt("SELECT 1 FROM friends WHERE user_id = ? AND other_id = ? AND state = 3", {target, sender}))
    return false;
  const bool friends =
      db.QueryInt("SELECT COUNT(*) FROM friends WHERE state = 0 AND ((user_id = ? AND other_id = ?) OR (user_id = ? AND other_id = ?))",
                  {sender, target, target, sender})
          .value_or(0) > 0;
  // An invitation alone makes no rival: anyone may invite anyone.
  const bool rivals = db.QueryInt("SELECT 1 FROM challenge_members a JOIN challenge_members b"
                                  " ON a.challenge_id = b.challenge_id WHERE a.user_id = ? AND b.user_id = ?"
                                  " AND b.state = 'joined'",
                                  {sender, target})
                          .has_value();
  return friends || rivals;
}

json SendPushNotification(ServerContext& server, const std::optional<json>& caller, const json& data) {
  if (!caller) throw CallableFailure{"UNAUTHENTICATED", "The function must be called while authenticated."};
  Database& db = server.Db();
  auto sender = Users::Find(db, "custom_id", Json::String(*caller, "user_id"));
  if (!sender) throw CallableFailure{"PERMISSION_DENIED", "No account for the caller."};
  const std::string target = Json::String(data, "uuid");
  auto receiver = target.empty() ? std::nullopt : Users::Find(db, "id", target);
  if (!receiver) throw CallableFailure{"NOT_FOUND", "Target user does not exist."};
  const json& templates = Json::Member(data, "templates");
  if (!templates.is_object() || templates.empty() || templates.dump().size() > 8192)
    throw CallableFailure{"INVALID_ARGUMENT", "templates are invalid"};
  const json& payload = Json::Member(data, "data");
  if (!payload.is_null() && (!payload.is_object() || payload.dump().size() > 8192))
    throw CallableFailure{"INVALID_ARGUMENT", "data is invalid"};
  if (target == sender->id || !Related(db, sender->id, target))
    throw CallableFailure{"PERMISSION_DENIED", "The receiver is neither a friend nor a rival of the sender."};
  const Push::ComposedPush push = Registration([&] { return Push::Compose(server, sender->id, target, templates, payload); });
  db.Execute("INSERT INTO push_notices (id, sender_id, target_id, templates, data, create_time) VALUES (?, ?, ?, ?, ?, ?)",
             {RandomHex(16), sender->id, target, push.templates.dump(), push.data.dump(), NowSeconds()});
  if (!receiver->customId || !Push::Deliver(server, *receiver->customId, Json::String(data, "game"), push.templates, push.data))
    return json{{"response", "error"}, {"code", 404}, {"message", "No destination resolved"}};
  return json{{"response", "ok"}, {"code", 200}};
}

// The caller's account for the device-registration functions.
std::string CallerAccount(const std::optional<json>& caller) {
  if (!caller) throw CallableFailure{"UNAUTHENTICATED", "The function must be called while authenticated."};
  std::string account = Json::String(*caller, "user_id");
  if (account.empty()) throw CallableFailure{"UNAUTHENTICATED", "The function must be called while authenticated."};
  return account;
}

HttpResponse Function(ServerContext& server, Request& request) {
  const std::string& name = request.params.at("name");
  if (request.params.at("project") != server.Options().identityProject) throw ApiError(Grpc::NotFound, "Not found");
  if (name == "issueCustomToken" || name == "issueCustomTokenWithEmail") {
    try {
      auto body = json::parse(request.body, nullptr, false);
      if (!body.is_object()) throw HttpsFailure{400, "bad_request"};
      json answer = name == "issueCustomToken" ? IssueCustomToken(server, request, body)
                                               : IssueCustomTokenWithEmail(server, request, body);
      return JsonResponse(200, answer.dump());
    } catch (const HttpsFailure& failure) {
      Platform::Net::HttpResponse response;
      response.status = failure.status;
      response.headers.Set("Content-Type", "text/plain");
      response.body = failure.body;
      return response;
    }
  }
  try {
    auto body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("data"))
      throw CallableFailure{"INVALID_ARGUMENT", "Bad Request"};
    const json& data = body["data"];
    std::optional<json> caller;
    if (auto bearer = request.Bearer()) {
      caller = server.VerifyIdToken(*bearer);
      if (!caller) throw CallableFailure{"UNAUTHENTICATED", "Unauthenticated"};
    }
    json result;
    if (name == "sendLinkEmailClientNew") result = SendLinkEmail(server, data);
    else if (name == "verifyEmailCode") result = VerifyEmailCode(server, data);
    else if (name == "checkEmailInUse") result = json{{"response", "ok"}, {"emailInUse", EmailInUse(server, Lowered(Json::String(data, "email")))}};
    else if (name == "setCustomClaims") result = SetCustomClaims(server, caller, data);
    else if (name == "sendPushNotification") result = SendPushNotification(server, caller, data);
    else if (name == "updateFcmToken")
      result = Registration([&] { return Push::UpdateToken(server, CallerAccount(caller), data); });
    else if (name == "updateFcmTokenBindings")
      result = Registration([&] { return Push::UpdateBindings(server, CallerAccount(caller), data); });
    else throw CallableFailure{"NOT_FOUND", "Function not found"};
    return JsonResponse(200, json{{"result", result}}.dump());
  } catch (const CallableFailure& failure) {
    return JsonResponse(CallableHttpStatus(failure.status),
                        json{{"error", {{"status", failure.status}, {"message", failure.message}}}}.dump());
  }
}

// The country lookup: only for callers that hold the deployment's lookup secret.
HttpResponse CountryLookup(ServerContext& server, Request& request) {
  if (request.params.at("project") != server.Options().identityProject) throw ApiError(Grpc::NotFound, "Not found");
  auto secret = request.headers.Get("X-Lookup-Secret");
  if (server.Options().countryLookupSecret.empty() || !secret ||
      !ConstantTimeEquals(*secret, server.Options().countryLookupSecret)) {
    Platform::Net::HttpResponse refused;
    refused.status = 403;
    refused.headers.Set("Content-Type", "text/plain");
    refused.body = "forbidden";
    return refused;
  }
  return JsonResponse(200, json{{"country", {{"iso_code", server.Options().lookupCountry}}}}.dump());
}

}  // namespace

void RegisterIdentityFunctionRoutes(Router& router, ServerContext& server) {
  router.Add("POST", "/{project}/{region}/{name}", [&server](Request& r) { return Function(server, r); });
  router.Add("GET", "/{project}/{region}/GeoIPLookup", [&server](Request& r) { return CountryLookup(server, r); });
}

}  // namespace Server
