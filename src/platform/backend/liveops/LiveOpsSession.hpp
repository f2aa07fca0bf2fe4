#pragma once
// A live-operations session: the token pair and the claims the client reads of them (iid, the
// identity id; exp of both tokens). Tokens can be replaced in place; safe from any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Platform::LiveOps {

class LiveOpsSession {
 public:
  // Throws std::invalid_argument when a token is not readable.
  LiveOpsSession(const std::string& authToken, const std::string& refreshToken);
  // None when the auth token is empty; throws std::invalid_argument when a token is unreadable.
  static std::shared_ptr<LiveOpsSession> Restore(const std::string& authToken, const std::string& refreshToken);

  std::string AuthToken() const;
  std::string RefreshToken() const;
  std::string IdentityId() const;
  std::int64_t ExpireTime() const;
  std::int64_t RefreshExpireTime() const;
  bool IsExpired() const;
  bool HasExpired(std::int64_t unixSeconds) const;
  bool HasRefreshExpired(std::int64_t unixSeconds) const;
  void Update(const std::string& authToken, const std::string& refreshToken);

 private:
  mutable std::mutex m_mutex;
  std::string m_authToken;
  std::string m_refreshToken;
  std::string m_identityId;
  std::int64_t m_expireTime = 0;
  std::int64_t m_refreshExpireTime = 0;
};

}  // namespace Platform::LiveOps
