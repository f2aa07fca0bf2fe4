#pragma once

#include <string>
#include <utility>

namespace Quillarc::Framework::Services::Authentication {

// A signed-in session of a session service. The services' own session classes derive from
// it. The auth token is a secret: log lines name a session by its user id.
class Session {
 public:
  Session(std::string canonicalId, std::string userId, std::string authToken)
      : m_canonicalId(std::move(canonicalId)),
        m_userId(std::move(userId)),
        m_authToken(std::move(authToken)) {}
  virtual ~Session() = default;

  // The account id the service knows the player by; it becomes the signed-in account's id.
  const std::string& CanonicalId() const noexcept { return m_canonicalId; }
  const std::string& UserId() const noexcept { return m_userId; }
  const std::string& AuthToken() const noexcept { return m_authToken; }

 private:
  std::string m_canonicalId;
  std::string m_userId;
  std::string m_authToken;
};

}  // namespace Quillarc::Framework::Services::Authentication
