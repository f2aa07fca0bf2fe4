/*
 * Signs and checks sign-in tokens and stores refresh tokens as hashes. A custom token carries a
 * uid to VerifyCustomToken, and Issue turns a uid into an ID token plus a refresh token, reading
 * the user's row on the way. RefreshOwner later maps the refresh token back to its uid. Nothing is
 * kept in memory between calls: keys come from the server's secret, refresh hashes from the
 * database.
 */
#include "server/identity/IdentityTokens.hpp"

#include "platform/net/JsonRead.hpp"
#include "platform/net/Jwt.hpp"
#include "server/store/Crypto.hpp"

namespace Server::IdentityTokens {

namespace Json = Platform::Net::Json;
using nlohmann::json;

std::string MintCustomToken(const ServerContext& server, const std::string& uid) {
  std::int64_t now = NowSeconds();
  json claims{{"aud", kCustomTokenAudience}, {"uid", uid}, {"iat", now}, {"exp", now + kCustomTokenSeconds}};
  return Platform::Net::JwtSignHs256(claims, server.Secret().Key("custom"));
}

std::optional<std::string> VerifyCustomToken(const ServerContext& server, const std::string& token) {
  auto claims = Platform::Net::JwtVerifyHs256(token, server.Secret().Key("custom"));
  // The signature alone proves neither audience nor lifetime, so both are checked here; a token
  // whose exp equals the current second is already refused.
  if (!claims || Json::String(*claims, "aud") != kCustomTokenAudience || Json::Int(*claims, "exp") <= NowSeconds())
    return std::nullopt;
  std::string uid = Json::String(*claims, "uid");
  if (uid.empty() || uid.size() > 128) return std::nullopt;
  return uid;
}

Grant Issue(ServerContext& server, const std::string& uid, const std::string& provider) {
  Grant grant;
  grant.refreshToken = RandomHex(32);
  // The database gets the hash alone; the plain token leaves in the Grant and cannot be read back
  // from id_refresh.
  const std::string refreshHash = Sha256Hex(grant.refreshToken);
  std::int64_t now = NowSeconds();
  std::optional<std::string> email;
  bool verified = false;
  std::string customText;
  // The store's part in one go; the token is made outside it.
  server.Db().Transaction([&] {
    server.Db().Query("SELECT email, email_verified, claims FROM id_users WHERE uid = ?", {uid}, [&](const Row& row) {
      email = row.OptionalText(0);
      verified = row.Int(1) != 0;
      customText = row.Text(2);
    });
    server.Db().Execute("INSERT INTO id_refresh (token_hash, uid, expires) VALUES (?, ?, ?)",
                        {refreshHash, uid, now + server.Options().refreshLifetime.count()});
  });
  // With exceptions turned off, empty or malformed claims text parses to a discarded value, which
  // the next line turns into an empty object.
  json custom = json::parse(customText, nullptr, false);
  if (!custom.is_object()) custom = json::object();
  std::int64_t lifetime = server.Options().idTokenLifetime.count();
  const std::string& project = server.Options().identityProject;
  json claims = custom;
  // update overwrites equal keys, so a stored custom claim named sub or exp loses to the value set
  // here.
  claims.update(json{{"iss", "https://securetoken.google.com/" + project},
                     {"aud", project},
                     {"auth_time", now},
                     {"user_id", uid},
                     {"sub", uid},
                     {"iat", now},
                     {"exp", now + lifetime},
                     {"firebase", {{"identities", json::object()}, {"sign_in_provider", provider}}}});
  if (email) {
    claims["email"] = *email;
    claims["email_verified"] = verified;
  }
  grant.idToken = Platform::Net::JwtSignHs256(claims, server.Secret().Key("identity"));
  grant.expiresIn = lifetime;
  return grant;
}

std::optional<std::string> RefreshOwner(ServerContext& server, const std::string& refreshToken) {
  return server.Db().QueryText("SELECT uid FROM id_refresh WHERE token_hash = ? AND expires > ?",
                               {Sha256Hex(refreshToken), NowSeconds()});
}

}  // namespace Server::IdentityTokens
