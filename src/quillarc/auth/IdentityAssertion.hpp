#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace Quillarc::Framework::Services::Authentication {

// What an identity sign-in proves: who the identity platform says the player is, with a
// short-lived ID token that the session services present to their servers. Never changes
// once made. The ID token is a secret: it is never logged.
class IdentityAssertion {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // E-mail before subject, as the callers pass them.
  IdentityAssertion(std::string provider, std::optional<std::string> id, std::optional<std::string> email,
                    std::string subject, std::string idToken,
                    std::optional<TimePoint> expiresAtUtc = std::nullopt, bool newAtIdentityPlatform = false)
      : m_provider(std::move(provider)),
        m_id(std::move(id)),
        m_subject(std::move(subject)),
        m_email(std::move(email)),
        m_idToken(std::move(idToken)),
        m_expiresAtUtc(expiresAtUtc),
        m_newAtIdentityPlatform(newAtIdentityPlatform) {}

  const std::string& Provider() const noexcept { return m_provider; }
  // The device account id that was signed in; none after an e-mail code verification.
  const std::optional<std::string>& Id() const noexcept { return m_id; }
  const std::string& Subject() const noexcept { return m_subject; }
  // None for a guest; an empty address is still an address.
  const std::optional<std::string>& Email() const noexcept { return m_email; }
  const std::string& IdToken() const noexcept { return m_idToken; }
  const std::optional<TimePoint>& ExpiresAtUtc() const noexcept { return m_expiresAtUtc; }
  bool IsGuestAccount() const noexcept { return !m_email.has_value(); }
  // The identity platform had no such account before this sign-in made it: whatever the
  // device remembers of it is gone there.
  bool NewAtIdentityPlatform() const noexcept { return m_newAtIdentityPlatform; }

 private:
  std::string m_provider;
  std::optional<std::string> m_id;
  std::string m_subject;
  std::optional<std::string> m_email;
  std::string m_idToken;
  std::optional<TimePoint> m_expiresAtUtc;
  bool m_newAtIdentityPlatform = false;
};

}  // namespace Quillarc::Framework::Services::Authentication
