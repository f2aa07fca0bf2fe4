/*
 * Carries an operation's outcome as plain values: a factory fixes the field pattern for success or
 * failure, the constructor moves the parts in, and the accessors only read them. The state is a
 * copy, so a kept result does not follow later changes of the system.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "quillarc/auth/AccountView.hpp"
#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/auth/AuthenticationState.hpp"

namespace Quillarc::Framework::Systems::Authentication {

using Services::Authentication::AuthenticationError;

// The completion record of every authentication-system operation: the system's state when it
// was made, the account concerned (may be none), the error and its message (none on success).
class AuthenticationResult {
 public:
  AuthenticationResult(AuthenticationState state, std::shared_ptr<const AccountView> account,
                       AuthenticationError error, std::optional<std::string> errorMessage)
      : m_state(state), m_account(std::move(account)), m_error(error), m_errorMessage(std::move(errorMessage)) {}

  // Error and message are fixed here, so a result made this way is recognised by Error() being
  // None. A null account is taken as it is.
  static AuthenticationResult Success(AuthenticationState state, std::shared_ptr<const AccountView> account) {
    return {state, std::move(account), AuthenticationError::None, std::nullopt};
  }
  // The account comes last because it may be left out: Failure(state,
  // AuthenticationError::Network, "offline") gives a result whose Account() is null.
  static AuthenticationResult Failure(AuthenticationState state, AuthenticationError error,
                                      std::optional<std::string> errorMessage,
                                      std::shared_ptr<const AccountView> account = nullptr) {
    return {state, std::move(account), error, std::move(errorMessage)};
  }

  AuthenticationState State() const noexcept { return m_state; }
  // The reference lives as long as the result; copy the pointer to keep the account longer.
  const std::shared_ptr<const AccountView>& Account() const noexcept { return m_account; }
  AuthenticationError Error() const noexcept { return m_error; }
  const std::optional<std::string>& ErrorMessage() const noexcept { return m_errorMessage; }

 private:
  AuthenticationState m_state;
  std::shared_ptr<const AccountView> m_account;
  AuthenticationError m_error;
  std::optional<std::string> m_errorMessage;
};

}  // namespace Quillarc::Framework::Systems::Authentication
