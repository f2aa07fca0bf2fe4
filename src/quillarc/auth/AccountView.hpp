#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Quillarc::Framework::Systems::Authentication {

// The signed-in (or signing-in) account as the authentication system shows it. Never changes
// once made.
class AccountView {
 public:
  AccountView(std::string id, std::string backendUserId) : m_id(std::move(id)), m_backendUserId(std::move(backendUserId)) {}
  AccountView(std::string id, std::string subjectId, std::optional<std::string> email, bool emailVerified,
              std::string backendUserId)
      : m_id(std::move(id)),
        m_subjectId(std::move(subjectId)),
        m_email(std::move(email)),
        m_emailVerified(emailVerified),
        m_backendUserId(std::move(backendUserId)) {}

  // The services layer's account id: the user id of profiles and the key of per-account data.
  const std::string& Id() const noexcept { return m_id; }
  // The identity platform's user id.
  const std::string& SubjectId() const noexcept { return m_subjectId; }
  // None for a guest.
  const std::optional<std::string>& Email() const noexcept { return m_email; }
  bool EmailVerified() const noexcept { return m_emailVerified; }
  bool IsGuest() const noexcept { return !m_email.has_value(); }
  const std::string& BackendUserId() const noexcept { return m_backendUserId; }

 private:
  std::string m_id;
  std::string m_subjectId;
  std::optional<std::string> m_email;
  bool m_emailVerified = false;
  std::string m_backendUserId;
};

}  // namespace Quillarc::Framework::Systems::Authentication
