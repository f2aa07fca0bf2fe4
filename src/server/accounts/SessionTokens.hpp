#pragma once
// Game back-end sessions: HS256 tokens whose claims the clients read (tid, uid, usn, vrs, exp,
// iat), and the session table that lets a logout or an account deletion revoke them. A
// refresh issues a new pair under the same session id, so both stay revocable together, and
// older tokens stay good until their own expiry. A session token's signature is checked once:
// every call of a session brings the same token, and its MAC and claims cost more than the
// rest of a small request. Its expiry and its session's revocation are checked at every use.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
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
  // What a well-signed token says, expired or not.
  static std::optional<SessionClaims> Decode(const std::string& token, const std::string& key);
  // Claims still in force: not expired, their session not revoked.
  std::optional<SessionClaims> InForce(const SessionClaims& claims) const;
  TokenPair Sign(const std::string& sessionId, const std::string& userId, const std::string& username,
                 const nlohmann::json& vars);

  Database& m_db;
  std::string m_sessionKey;
  std::string m_refreshKey;
  std::chrono::seconds m_tokenLifetime;
  std::chrono::seconds m_refreshLifetime;
  mutable std::mutex m_mutex;
  std::unordered_set<std::string> m_revoked;
  // Session tokens whose signature was good, with their claims (a few kilobytes each, with
  // the vars); past the cap one goes for each that comes.
  static constexpr std::size_t kMaxCheckedTokens = 1024;
  mutable std::mutex m_checkedMutex;
  mutable std::unordered_map<std::string, std::shared_ptr<const SessionClaims>> m_checked;
};

}  // namespace Server
