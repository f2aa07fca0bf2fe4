#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/auth/SecondarySessionInfo.hpp"
#include "quillarc/auth/Session.hpp"

namespace Quillarc::Framework::Systems::Authentication {

// The signed-in (or signing-in) account as the authentication system shows it. Never changes
// once made.
class AccountView {
 public:
  AccountView(std::string id, std::string subjectId, std::optional<std::string> email, bool emailVerified,
              bool isGuest, std::string backendUserId,
              std::shared_ptr<Services::Authentication::Session> backendSession,
              std::vector<SecondarySessionInfo> secondarySessionInfo)
      : m_id(std::move(id)),
        m_subjectId(std::move(subjectId)),
        m_email(std::move(email)),
        m_emailVerified(emailVerified),
        m_isGuest(isGuest),
        m_backendUserId(std::move(backendUserId)),
        m_session(std::move(backendSession)),
        m_secondarySessionInfo(std::move(secondarySessionInfo)) {}
  // A guest view with only its ids.
  AccountView(std::string id, std::string backendUserId)
      : AccountView(std::move(id), {}, std::nullopt, false, true, std::move(backendUserId), nullptr, {}) {}

  // The services layer's account id: the user id of profiles and the key of per-account data.
  const std::string& Id() const noexcept { return m_id; }
  // The identity platform's user id.
  const std::string& SubjectId() const noexcept { return m_subjectId; }
  // None for a guest.
  const std::optional<std::string>& Email() const noexcept { return m_email; }
  bool EmailVerified() const noexcept { return m_emailVerified; }
  bool IsGuest() const noexcept { return m_isGuest; }
  const std::string& BackendUserId() const noexcept { return m_backendUserId; }
  // The primary (game back-end) session.
  const std::shared_ptr<Services::Authentication::Session>& Session() const noexcept { return m_session; }
  // In the order of the secondary session services.
  const std::vector<Authentication::SecondarySessionInfo>& SecondarySessionInfo() const noexcept {
    return m_secondarySessionInfo;
  }

 private:
  std::string m_id;
  std::string m_subjectId;
  std::optional<std::string> m_email;
  bool m_emailVerified;
  bool m_isGuest;
  std::string m_backendUserId;
  std::shared_ptr<Services::Authentication::Session> m_session;
  std::vector<Authentication::SecondarySessionInfo> m_secondarySessionInfo;
};

}  // namespace Quillarc::Framework::Systems::Authentication
