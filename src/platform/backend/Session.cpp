/*
 * Holds a session's token pair together with the claims decoded from it. Construction, Restore and
 * later refreshes all go through Update, which decodes first and then swaps the values in under
 * the mutex that the getters also take. The expiry checks compare the decoded times with a given
 * or the current time.
 */
#include "platform/backend/Session.hpp"

#include <chrono>
#include <stdexcept>

#include "platform/net/JsonRead.hpp"
#include "platform/net/Jwt.hpp"

namespace Platform::Backend {

namespace {

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A claim that is missing, no number or has no checked integer value reads as 0; for "exp" that
// makes the token count as expired at any present-day time.
std::int64_t NumberClaim(const nlohmann::json& claims, const char* name) {
  auto it = claims.find(name);
  if (it == claims.end()) return 0;
  if (it->is_number()) return Platform::Net::Json::CheckedInt(*it).value_or(0);
  return 0;
}

}  // namespace

// Only an unreadable token throws. Claims that are missing or of the wrong type keep their
// defaults, and "vrs" entries that are not strings are left out. The error text names which token
// failed without quoting it.
Session::Claims Session::Decode(const std::string& token, const char* which) {
  auto claims = Net::JwtClaims(token);
  if (!claims) throw std::invalid_argument(std::string("The ") + which + " is not a readable session token.");
  Claims out;
  out.expireTime = NumberClaim(*claims, "exp");
  if (auto uid = claims->find("uid"); uid != claims->end() && uid->is_string()) out.userId = uid->get<std::string>();
  if (auto usn = claims->find("usn"); usn != claims->end() && usn->is_string())
    out.username = usn->get<std::string>();
  if (auto vrs = claims->find("vrs"); vrs != claims->end() && vrs->is_object())
    for (const auto& [key, value] : vrs->items())
      if (value.is_string()) out.vars[key] = value.get<std::string>();
  return out;
}

Session::Session(const std::string& authToken, const std::string& refreshToken, bool created)
    : m_created(created) {
  // Taken from the local clock when the object is made, not from the token, so a restored session
  // counts from its restoring.
  m_createTime = NowSeconds();
  Update(authToken, refreshToken);
}

// An empty auth token means no session and gives null; an unreadable one throws from Update.
std::shared_ptr<Session> Session::Restore(const std::string& authToken, const std::string& refreshToken) {
  if (authToken.empty()) return nullptr;
  return std::make_shared<Session>(authToken, refreshToken, false);
}

void Session::Update(const std::string& authToken, const std::string& refreshToken) {
  // Both tokens are decoded before any member changes, so a throw for either leaves the old pair
  // whole. It also keeps the parsing outside the lock.
  Claims claims = Decode(authToken, "auth token");
  std::int64_t refreshExpire = 0;
  if (!refreshToken.empty()) refreshExpire = Decode(refreshToken, "refresh token").expireTime;
  std::lock_guard lock(m_mutex);
  m_authToken = authToken;
  m_claims = std::move(claims);
  // Token and expiry change together; otherwise the kept refresh token would get an expiry of 0.
  if (!refreshToken.empty()) {
    m_refreshToken = refreshToken;
    m_refreshExpireTime = refreshExpire;
  }
}

// The getters return copies, since a reference would be read after the lock is gone. Each locks by
// itself, so two calls in a row may fall on either side of an Update.
std::string Session::AuthToken() const {
  std::lock_guard lock(m_mutex);
  return m_authToken;
}
std::string Session::RefreshToken() const {
  std::lock_guard lock(m_mutex);
  return m_refreshToken;
}
std::string Session::UserId() const {
  std::lock_guard lock(m_mutex);
  return m_claims.userId;
}
std::string Session::Username() const {
  std::lock_guard lock(m_mutex);
  return m_claims.username;
}
std::map<std::string, std::string> Session::Vars() const {
  std::lock_guard lock(m_mutex);
  return m_claims.vars;
}
std::int64_t Session::ExpireTime() const {
  std::lock_guard lock(m_mutex);
  return m_claims.expireTime;
}
std::int64_t Session::RefreshExpireTime() const {
  std::lock_guard lock(m_mutex);
  return m_refreshExpireTime;
}
bool Session::IsExpired() const { return HasExpired(NowSeconds()); }
bool Session::IsRefreshExpired() const { return HasRefreshExpired(NowSeconds()); }
// The expiry second itself counts as expired: with an expiry of 1000, 999 is still valid and 1000
// is not.
bool Session::HasExpired(std::int64_t unixSeconds) const { return ExpireTime() <= unixSeconds; }
bool Session::HasRefreshExpired(std::int64_t unixSeconds) const { return RefreshExpireTime() <= unixSeconds; }

}  // namespace Platform::Backend
