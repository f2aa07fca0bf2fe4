#pragma once
// A game back-end session: the token pair and what the client reads of the auth token's
// claims. Tokens can be replaced in place (the meta-game client keeps its session object
// across refreshes), so every read is of one consistent pair; safe from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Platform::Backend {

class ISession {
 public:
  virtual ~ISession() = default;

  virtual std::string AuthToken() const = 0;
  virtual std::string RefreshToken() const = 0;
  // True when the authentication call made the account.
  virtual bool Created() const = 0;
  virtual std::string UserId() const = 0;
  virtual std::string Username() const = 0;
  virtual std::map<std::string, std::string> Vars() const = 0;
  // Seconds since 1970-01-01 UTC.
  virtual std::int64_t CreateTime() const = 0;
  virtual std::int64_t ExpireTime() const = 0;
  virtual std::int64_t RefreshExpireTime() const = 0;

  // Against the system clock.
  virtual bool IsExpired() const = 0;
  virtual bool IsRefreshExpired() const = 0;
  virtual bool HasExpired(std::int64_t unixSeconds) const = 0;
  virtual bool HasRefreshExpired(std::int64_t unixSeconds) const = 0;

  // Takes a new token pair (an empty refresh token keeps the old one); throws
  // std::invalid_argument when the auth token is no readable session token.
  virtual void Update(const std::string& authToken, const std::string& refreshToken) = 0;
};

}  // namespace Platform::Backend
