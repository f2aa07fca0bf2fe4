#pragma once

#include <string>
#include <utility>

namespace Quillarc::Framework::Systems::Authentication {

// The signed-in (or signing-in) account as the authentication system shows it. Never changes
// once made.
class AccountView {
 public:
  AccountView(std::string id, std::string backendUserId) : m_id(std::move(id)), m_backendUserId(std::move(backendUserId)) {}

  // The services layer's account id: the user id of profiles and the key of per-account data.
  const std::string& Id() const noexcept { return m_id; }
  const std::string& BackendUserId() const noexcept { return m_backendUserId; }

 private:
  std::string m_id;
  std::string m_backendUserId;
};

}  // namespace Quillarc::Framework::Systems::Authentication
