#pragma once
// The client's session: decodes the claims of its JSON web tokens (uid, usn, vrs, exp, iat)
// without checking their signature, which only the server can.

#include <mutex>

#include "platform/backend/ISession.hpp"

namespace Platform::Backend {

class Session final : public ISession {
 public:
  // Throws std::invalid_argument when either token is not a readable session token.
  Session(const std::string& authToken, const std::string& refreshToken, bool created);

  // None when the auth token is empty; throws std::invalid_argument when a token cannot be read.
  static std::shared_ptr<Session> Restore(const std::string& authToken, const std::string& refreshToken);

  std::string AuthToken() const override;
  std::string RefreshToken() const override;
  bool Created() const override { return m_created; }
  std::string UserId() const override;
  std::string Username() const override;
  std::map<std::string, std::string> Vars() const override;
  std::int64_t CreateTime() const override { return m_createTime; }
  std::int64_t ExpireTime() const override;
  std::int64_t RefreshExpireTime() const override;
  bool IsExpired() const override;
  bool IsRefreshExpired() const override;
  bool HasExpired(std::int64_t unixSeconds) const override;
  bool HasRefreshExpired(std::int64_t unixSeconds) const override;
  void Update(const std::string& authToken, const std::string& refreshToken) override;

 private:
  struct Claims {
    std::string userId;
    std::string username;
    std::map<std::string, std::string> vars;
    std::int64_t expireTime = 0;
  };
  static Claims Decode(const std::string& token, const char* which);

  mutable std::mutex m_mutex;
  std::string m_authToken;
  std::string m_refreshToken;
  Claims m_claims;
  std::int64_t m_refreshExpireTime = 0;
  std::int64_t m_createTime = 0;
  bool m_created = false;
};

}  // namespace Platform::Backend
