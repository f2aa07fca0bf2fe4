/*
 * Issues, renews, checks and revokes session tokens. Issue and Refresh record the session's
 * refresh expiry in the sessions table and then have Sign build the pair. Verify and VerifyRefresh
 * decode a token and pass its claims to InForce, without touching the database. That works because
 * m_revoked holds the revoked session ids in memory: the constructor loads them and the revoking
 * methods add to them. The set and the cache of checked tokens have a mutex each, and the two are
 * not held together.
 */
#include "server/accounts/SessionTokens.hpp"

#include "platform/net/JsonRead.hpp"
#include "platform/net/Jwt.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace Json = Platform::Net::Json;

// Session and refresh tokens are signed with separate keys, so one kind doesn't pass verification
// as the other.
SessionTokens::SessionTokens(Database& db, const InstallSecret& secret, const ServerOptions& options)
    : m_db(db),
      m_sessionKey(secret.Key("session")),
      m_refreshKey(secret.Key("refresh")),
      m_tokenLifetime(options.tokenLifetime),
      m_refreshLifetime(options.refreshLifetime) {
  m_db.Script(
      "CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, user_id TEXT NOT NULL, refresh_exp INTEGER NOT NULL,"
      " revoked INTEGER NOT NULL DEFAULT 0);"
      "CREATE INDEX IF NOT EXISTS sessions_user ON sessions(user_id);");
  // Revocations that can still matter: sessions whose refresh token has not run out.
  m_db.Query("SELECT id FROM sessions WHERE revoked = 1 AND refresh_exp > ?", {NowSeconds()},
             [this](const Row& row) { m_revoked.insert(row.Text(0)); });
  // Must use the opposite condition to the query above, so that a row dropped here is one whose
  // revocation was not needed in the set.
  m_db.Execute("DELETE FROM sessions WHERE refresh_exp <= ?", {NowSeconds()});
}

TokenPair SessionTokens::Sign(const std::string& sessionId, const std::string& userId, const std::string& username,
                              const nlohmann::json& vars) {
  std::int64_t now = NowSeconds();
  nlohmann::json claims{{"tid", sessionId}, {"uid", userId}, {"usn", username}, {"vrs", vars}, {"iat", now}};
  // The two tokens differ in expiry and key alone. At time 1000 with lifetimes of 60 and 3600
  // seconds, they expire at 1060 and 4600.
  claims["exp"] = now + m_tokenLifetime.count();
  TokenPair pair;
  pair.token = Platform::Net::JwtSignHs256(claims, m_sessionKey);
  claims["exp"] = now + m_refreshLifetime.count();
  pair.refreshToken = Platform::Net::JwtSignHs256(claims, m_refreshKey);
  return pair;
}

TokenPair SessionTokens::Issue(const std::string& userId, const std::string& username, const nlohmann::json& vars) {
  std::string sessionId = NewUuid();
  m_db.Execute("INSERT INTO sessions (id, user_id, refresh_exp) VALUES (?, ?, ?)",
               {sessionId, userId, NowSeconds() + m_refreshLifetime.count()});
  return Sign(sessionId, userId, username, vars);
}

std::optional<TokenPair> SessionTokens::Refresh(const std::string& refreshToken, const nlohmann::json* vars) {
  auto claims = VerifyRefresh(refreshToken);
  if (!claims) return std::nullopt;
  // Keeps the row as long as the new refresh token. With the old expiry, the cleanup at start
  // could delete the row early, and a revocation recorded in it would be lost.
  m_db.Execute("UPDATE sessions SET refresh_exp = ? WHERE id = ?",
               {NowSeconds() + m_refreshLifetime.count(), claims->sessionId});
  // The user name is carried over from the old token, not read from the users table.
  return Sign(claims->sessionId, claims->userId, claims->username, vars ? *vars : claims->vars);
}

std::optional<SessionClaims> SessionTokens::Decode(const std::string& token, const std::string& key) {
  auto claims = Platform::Net::JwtVerifyHs256(token, key);
  if (!claims) return std::nullopt;
  SessionClaims out;
  out.sessionId = Json::String(*claims, "tid");
  out.userId = Json::String(*claims, "uid");
  out.username = Json::String(*claims, "usn");
  if (claims->contains("vrs") && (*claims)["vrs"].is_object()) out.vars = (*claims)["vrs"];
  out.expiresAt = Json::Int(*claims, "exp");
  // Without a session id a token could not be matched against the revoked set, so it counts as bad
  // even when well signed.
  if (out.sessionId.empty() || out.userId.empty()) return std::nullopt;
  return out;
}

std::optional<SessionClaims> SessionTokens::InForce(const SessionClaims& claims) const {
  // The expiry second itself is already too late: a token with exp 1000 is refused at 1000.
  if (claims.expiresAt <= NowSeconds()) return std::nullopt;
  std::lock_guard lock(m_mutex);
  if (m_revoked.contains(claims.sessionId)) return std::nullopt;
  return claims;
}

std::optional<SessionClaims> SessionTokens::Verify(const std::string& token) const {
  const std::int64_t now = NowSeconds();
  std::shared_ptr<const SessionClaims> checked;
  {
    std::lock_guard lock(m_checkedMutex);
    if (auto it = m_checked.find(token); it != m_checked.end()) {
      // The shared pointer keeps the claims alive after the lock is released, even if this call or
      // another thread erases the entry.
      checked = it->second;
      // Never good again: it goes.
      if (checked->expiresAt <= now) m_checked.erase(it);
    }
  }
  if (!checked) {
    // Decoding runs outside the lock, so other calls aren't held up. Two threads may decode the
    // same new token; the second emplace then changes nothing.
    auto decoded = Decode(token, m_sessionKey);
    if (!decoded) return std::nullopt;
    checked = std::make_shared<const SessionClaims>(std::move(*decoded));
    if (checked->expiresAt > now) {
      std::lock_guard lock(m_checkedMutex);
      // Drops whichever entry the map happens to list first, not the oldest. The token dropped
      // just has its signature checked again at its next use.
      if (m_checked.size() >= kMaxCheckedTokens) m_checked.erase(m_checked.begin());
      m_checked.emplace(token, checked);
    }
  }
  return InForce(*checked);
}

std::optional<SessionClaims> SessionTokens::VerifyRefresh(const std::string& token) const {
  auto claims = Decode(token, m_refreshKey);
  return claims ? InForce(*claims) : std::nullopt;
}

void SessionTokens::Revoke(const std::string& sessionId) {
  // The table comes first: if the write throws, the set is unchanged. Tokens in m_checked can
  // stay, because InForce consults the set at each use.
  m_db.Execute("UPDATE sessions SET revoked = 1 WHERE id = ?", {sessionId});
  std::lock_guard lock(m_mutex);
  m_revoked.insert(sessionId);
}

void SessionTokens::RevokeUser(const std::string& userId) {
  std::vector<std::string> ids;
  // The set is keyed by session id, so the user's ids have to be collected, although the table
  // needs just one statement.
  m_db.Query("SELECT id FROM sessions WHERE user_id = ?", {userId}, [&](const Row& row) { ids.push_back(row.Text(0)); });
  m_db.Execute("UPDATE sessions SET revoked = 1 WHERE user_id = ?", {userId});
  std::lock_guard lock(m_mutex);
  m_revoked.insert(ids.begin(), ids.end());
}

bool SessionTokens::IsRevoked(const std::string& sessionId) const {
  std::lock_guard lock(m_mutex);
  return m_revoked.contains(sessionId);
}

}  // namespace Server
