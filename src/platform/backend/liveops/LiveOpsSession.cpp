/*
 * Decodes the claims of a token pair once, in Update, and answers later reads from stored copies
 * under one mutex. The constructor and Restore both lead to Update, so the same checks apply to
 * first and replaced tokens.
 */
#include "platform/backend/liveops/LiveOpsSession.hpp"

#include <chrono>
#include <stdexcept>

#include "platform/net/JsonRead.hpp"
#include "platform/net/Jwt.hpp"

namespace Platform::LiveOps {

namespace {

nlohmann::json Claims(const std::string& token, const char* which) {
  auto claims = Net::JwtClaims(token);
  if (!claims) throw std::invalid_argument(std::string("The ") + which + " is not a readable session token.");
  return *claims;
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

LiveOpsSession::LiveOpsSession(const std::string& authToken, const std::string& refreshToken) {
  Update(authToken, refreshToken);
}

std::shared_ptr<LiveOpsSession> LiveOpsSession::Restore(const std::string& authToken,
                                                        const std::string& refreshToken) {
  // Only the auth token decides this; an empty refresh token still gives a session.
  if (authToken.empty()) return nullptr;
  return std::make_shared<LiveOpsSession>(authToken, refreshToken);
}

void LiveOpsSession::Update(const std::string& authToken, const std::string& refreshToken) {
  // Both tokens are decoded before the lock and the first assignment, so an unreadable one throws
  // with the old pair still in place.
  auto claims = Claims(authToken, "auth token");
  std::int64_t refreshExpire = 0;
  if (!refreshToken.empty()) refreshExpire = Net::Json::Int(Claims(refreshToken, "refresh token"), "exp");
  std::lock_guard lock(m_mutex);
  m_authToken = authToken;
  m_identityId = Net::Json::String(claims, "iid");
  m_expireTime = Net::Json::Int(claims, "exp");
  // An empty refresh token keeps the earlier one and its expiry. On a new session they stay empty
  // and 0, so HasRefreshExpired is true for the present time.
  if (!refreshToken.empty()) {
    m_refreshToken = refreshToken;
    m_refreshExpireTime = refreshExpire;
  }
}

std::string LiveOpsSession::AuthToken() const {
  std::lock_guard lock(m_mutex);
  return m_authToken;
}
std::string LiveOpsSession::RefreshToken() const {
  std::lock_guard lock(m_mutex);
  return m_refreshToken;
}
std::string LiveOpsSession::IdentityId() const {
  std::lock_guard lock(m_mutex);
  return m_identityId;
}
std::int64_t LiveOpsSession::ExpireTime() const {
  std::lock_guard lock(m_mutex);
  return m_expireTime;
}
std::int64_t LiveOpsSession::RefreshExpireTime() const {
  std::lock_guard lock(m_mutex);
  return m_refreshExpireTime;
}
bool LiveOpsSession::IsExpired() const { return HasExpired(Now()); }
// The expiry second itself counts as expired: with exp 1000, 999 gives false and 1000 gives true.
// ExpireTime takes the lock, so do not call this while holding it.
bool LiveOpsSession::HasExpired(std::int64_t unixSeconds) const { return ExpireTime() <= unixSeconds; }
bool LiveOpsSession::HasRefreshExpired(std::int64_t unixSeconds) const { return RefreshExpireTime() <= unixSeconds; }

}  // namespace Platform::LiveOps
