#pragma once
// The completion record of every authentication-system operation, and the records the
// system's listeners and callers read.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/auth/AccountView.hpp"
#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/auth/AuthenticationState.hpp"

namespace Quillarc::Framework::Systems::Authentication {

using Services::Authentication::AuthenticationError;

// What an e-mail code is for: signing in to an e-mail account, turning the current account
// into one, or confirming the current account's address.
AERORIG_ENUM(AuthVerificationType, std::int32_t, (Login, 0), (Signup, 1), (Verification, 2));

// One account known on the device.
struct AccountRecord {
  std::string Id;
  std::optional<std::string> Email;  // none for a guest
  bool CreatedOnBackend = false;
};

class AuthenticationResult {
 public:
  AuthenticationResult(AuthenticationState state, std::shared_ptr<const AccountView> account,
                       AuthenticationError error, std::optional<std::string> errorMessage)
      : m_state(state), m_account(std::move(account)), m_error(error), m_errorMessage(std::move(errorMessage)) {}
  static AuthenticationResult Success(AuthenticationState state, std::shared_ptr<const AccountView> account) {
    return {state, std::move(account), AuthenticationError::None, std::nullopt};
  }
  static AuthenticationResult Failure(AuthenticationState state, AuthenticationError error, std::string errorMessage,
                                      std::shared_ptr<const AccountView> account = nullptr) {
    return {state, std::move(account), error, std::move(errorMessage)};
  }

  AuthenticationState State() const noexcept { return m_state; }
  const std::shared_ptr<const AccountView>& Account() const noexcept { return m_account; }
  AuthenticationError Error() const noexcept { return m_error; }
  // None on success.
  const std::optional<std::string>& ErrorMessage() const noexcept { return m_errorMessage; }

 private:
  AuthenticationState m_state;
  std::shared_ptr<const AccountView> m_account;
  AuthenticationError m_error;
  std::optional<std::string> m_errorMessage;
};

}  // namespace Quillarc::Framework::Systems::Authentication
