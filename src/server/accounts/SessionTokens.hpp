#pragma once
// Game back-end sessions: HS256 tokens whose claims the clients read (tid, uid, usn, vrs, exp,
// iat), and the session table that lets a logout or an account deletion revoke them. A
// refresh issues a new pair under the same session id, so both stay revocable together, and
// older tokens stay good until their own expiry.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "server/store/Database.hpp"
#include "server/store/InstallSecret.hpp"
#include "server/ServerOptions.hpp"

namespace Server {

struct SessionClaims {
  std::string sessionId;
  std::string userId;
  std::string username;
  nlohmann::json vars = nlohmann::json::object();
  std::int64_t expiresAt = 0;
};

struct TokenPair {
  std::string token;
  std::string refreshToken;
};

class SessionTokens {
 public:
  SessionTokens(Database& db, const InstallSecret& secret, const ServerOptions& options);

  TokenPair Issue(const std::string& userId, const std::string& username, const nlohmann::json& vars);
  // A new pair for the session a refresh token belongs to; vars replace the old ones when
  // given. None when the refresh token is bad, expired or revoked.
  std::optional<TokenPair> Refresh(const std::string& refreshToken, const nlohmann::json* vars);

  std::optional<SessionClaims> Verify(const std::string& token) const;
  std::optional<SessionClaims> VerifyRefresh(const std::string& token) const;

  void Revoke(const std::string& sessionId);
  void RevokeUser(const std::string& userId);
  bool IsRevoked(const std::string& sessionId) const;

 private:
  std::optional<SessionClaims> Check(const std::string& token, const std::string& key) const;
  TokenPair Sign(const std::string& sessionId, const std::string& userId, const std::string& username,
                 const nlohmann::json& vars);

  Database& m_db;
  std::string m_sessionKey;
  std::string m_refreshKey;
  std::chrono::seconds m_tokenLifetime;
  std::chrono::seconds m_refreshLifetime;
  mutable std::mutex m_mutex;
  std::unordered_set<std::string> m_revoked;
};

}  // namespace Server
